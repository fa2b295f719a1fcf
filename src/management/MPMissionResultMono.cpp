/*
 * Fills one result row from a resolved mission. The constructor binds the row's parts once, and
 * each UpdateResultsWindow call then rewrites the row from the mission it is given. Cost and
 * reward each come down to one entry, whose enum value minus 1 picks the picture. The row keeps a
 * pointer to the mission and references to the art and game data, so these must outlive its use;
 * UpdateName relies on that pointer when it runs on its own later.
 */
#include "management/MPMissionResultMono.h"

#include "core/CharactersContainer.h"
#include "core/GameTextConstsContainer.h"
#include "game/IGameData.h"
#include "management/ResultsArt.h"
#include "management/ResultsTexts.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"

#include <string>

namespace turf {

namespace {

constexpr const char* TRAINING_NAME = "MP Category Training";

// The pictures of a row's numbered parts ("Star0", "Star1", ...) in order, as many as the layout has.
std::vector<Picture*> Numbered(Node& parent, const std::string& prefix) {
    // Counting stops at the first missing number, so Star0, Star1 and Star3 give two pictures. A
    // parent without number 0 gives an empty list, not a failure.
    std::vector<Picture*> pictures;
    for (int i = 0;; ++i) {
        Node* node = parent.FindChild(prefix + std::to_string(i));
        if (!node) {
            return pictures;
        }
        pictures.push_back(&parent.Require<Picture>(prefix + std::to_string(i)));
    }
}

// The first entry of `resources` with an amount above 0; none gives a None entry.
ResourceWrapper FirstAboveZero(const PlayerResources& resources) {
    // The order of the wrappers decides, not the size: amounts 0, 5 and 20 give the entry with 5.
    for (const ResourceWrapper& wrapper : resources.ResourceWrappers()) {
        if (wrapper.Amount() > 0) {
            return wrapper;
        }
    }
    return ResourceWrapper(Resource::None, 0);
}

} // namespace

MPMissionResultMono::MPMissionResultMono(Node& row, IGameData& gameData,
                                         const CharactersContainer* charactersContainer, const ResultsArt& art)
    : Component(row), GameData(gameData), _charactersContainer(charactersContainer), m_art(art) {
    if (row.ChildCount() == 0) {
        row.Require("Slide"); // throws, naming the row
    }
    m_slidingPart = &row.Child(0);
    m_nameLabel = &row.Require<Label>("Name");
    _missionResult = &row.Require<Picture>("Result");
    m_costArea = &row.Require("Cost");
    m_costPicture = &row.Require<Picture>("CostIcon");
    m_costLabel = &row.Require<Label>("CostLabel");
    m_rewardArea = &row.Require("Reward");
    m_rewardPicture = &row.Require<Picture>("RewardIcon");
    m_rewardLabel = &row.Require<Label>("RewardLabel");
    m_portraits = Numbered(row.Require("Portraits"), "Portrait");
    m_stars = Numbered(row.Require("Stars"), "Star");
    _emptyResources = &row.Require("EmptyResources");
    // Read before anything has moved the part. Each fill returns to this value, so reading it
    // after a slide would leave a reused row already in view.
    _animationContainerStartingPos = m_slidingPart->Rect().AnchoredPosition();
}

void MPMissionResultMono::UpdateResultsWindow(const Mission& mission) {
    // Set before UpdateName below, which reads the mission through this pointer.
    m_mission = &mission;
    // 1. Back to the layout's place, off to the side, until the slide-in brings it in.
    m_slidingPart->Rect().SetAnchoredPosition(_animationContainerStartingPos);
    // 2. The name.
    UpdateName();
    // 3. Difficulty.
    for (std::size_t i = 0; i < m_stars.size(); ++i) {
        // With five stars, difficulty 2 fills indexes 0 and 1 and empties the rest. A difficulty
        // above the number of stars fills them all.
        m_stars[i]->SetSprite(static_cast<std::int32_t>(i) < mission.Difficulty() ? m_art.starFull
                                                                                  : m_art.starEmpty);
    }
    // 4. Result and cost; 5. the reward of an accomplished mission.
    const bool nobodyWent = mission.Characters().empty();
    // An empty crew is tested first, so IsAccomplished has no say in the picture or the cost of
    // such a mission.
    if (nobodyWent) {
        UpdateResultText(MissionResuls::NotIssued);
        UpdateCost(mission.NotIssuedCost());
    } else {
        UpdateResultText(mission.IsAccomplished ? MissionResuls::Success : MissionResuls::Fail);
        UpdateCost(mission.Cost());
    }
    bool rewardShown = false;
    if (!nobodyWent && mission.IsAccomplished) {
        if (mission.IsTraining) {
            // front() needs a non-empty list, which the nobodyWent test has ensured. A training
            // row shows the first character's raise.
            const Statistic raised = mission.Characters().front()->StatIncreased();
            // The pictures start at enum value 1: value 3 uses index 2, while 0 gives -1 and
            // leaves the reward hidden.
            const int index = static_cast<int>(raised) - 1;
            if (index >= 0 && index < static_cast<int>(m_art.statistics.size())) {
                m_rewardPicture->SetSprite(m_art.statistics[static_cast<std::size_t>(index)]);
                m_rewardLabel->SetText("+1");
                rewardShown = true;
            }
        } else {
            // This overwrites the entry UpdateCost stored, which is harmless because the cost
            // label has already been written.
            _resWrapper = FirstAboveZero(mission.Reward());
            const int index = static_cast<int>(_resWrapper.Type()) - 1;
            if (index >= 0 && index < static_cast<int>(m_art.resources.size())) {
                m_rewardPicture->SetSprite(m_art.resources[static_cast<std::size_t>(index)]);
                m_rewardLabel->SetText("+" + std::to_string(_resWrapper.Amount()));
                rewardShown = true;
            }
        }
    }
    m_rewardArea->SetActive(rewardShown);
    // 7. Who went.
    const auto& characters = mission.Characters();
    // The loop runs over the portraits, so characters beyond the last portrait are not shown and
    // unused portraits from an earlier fill are hidden.
    for (std::size_t i = 0; i < m_portraits.size(); ++i) {
        const bool shown = i < characters.size();
        m_portraits[i]->Owner().SetActive(shown);
        if (!shown) {
            continue;
        }
        const Character* character =
            _charactersContainer ? _charactersContainer->FindByName(characters[i]->Name()) : nullptr;
        // The card portrait: the face reads at the size of a row, the whole information drawing does not.
        m_portraits[i]->SetSprite(character ? character->Portrait() : std::string());
    }
    // 8. The marker of a mission nobody went on.
    _emptyResources->SetActive(nobodyWent);
}

void MPMissionResultMono::UpdateName() {
    if (!m_mission) {
        return;
    }
    // Training missions share one text key; other missions bring their own.
    const std::string key = m_mission->IsTraining ? std::string(TRAINING_NAME) : m_mission->NameTextID();
    m_nameLabel->SetText(ResultsText(GameData, key));
}

void MPMissionResultMono::UpdateResultText(MissionResuls result) {
    // The enum value is the index itself, without the shift by 1 used for resources, so the art
    // must list its result pictures in enum order.
    _missionResult->SetSprite(m_art.results[static_cast<std::size_t>(result)]);
}

void MPMissionResultMono::UpdateCost(const PlayerResources& resources) {
    _resWrapper = FirstAboveZero(resources);
    const int index = static_cast<int>(_resWrapper.Type()) - 1;
    if (index < 0 || index >= static_cast<int>(m_art.resources.size())) {
        m_costArea->SetActive(false);
        return;
    }
    // An earlier fill may have hidden the area, so it is switched on again here.
    m_costArea->SetActive(true);
    m_costPicture->SetSprite(m_art.resources[static_cast<std::size_t>(index)]);
    // Widened so that the lowest amount still negates.
    m_costLabel->SetText(std::to_string(-static_cast<std::int64_t>(_resWrapper.Amount())));
}

} // namespace turf
