/*
 * Turns one mission into a sized, coloured strip and keeps its name and staffing marks up to date.
 * CreateMissionEntry binds a mission to a reused node, and from then on language changes, closed
 * mission windows and taps act on whichever mission is bound at that moment. An entry without a
 * mission ignores these events, which lets it rest in its pool while still subscribed.
 */
#include "management/MPCalendarEntryMono.h"

#include "core/Mission.h"
#include "game/IGameData.h"
#include "game/WeekStaffing.h"
#include "management/MPMissionInfoManagerMono.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"

namespace turf {
namespace {

// Collects the pictures of the part's direct children in child order and skips children without
// one. The order matters because callers use the index as the star, place or background piece
// number.
std::vector<Picture*> PicturesUnder(Node& owner, const char* part) {
    std::vector<Picture*> pictures;
    Node& holder = owner.Require(part);
    for (const auto& child : holder.Children()) {
        if (Picture* picture = child->Get<Picture>()) {
            pictures.push_back(picture);
        }
    }
    return pictures;
}

} // namespace

// The entry's width and the name's font size are read here, while they still have their authored
// values; CreateMissionEntry later resizes the node and the name may be shrunk. m_nameSize reads
// through m_nameLabel, so the label must stay declared before it.
MPCalendarEntryMono::MPCalendarEntryMono(Node& owner, IGameData& game, Look look)
    : Component(owner), m_game(game), m_look(std::move(look)),
      _difficultyIcons(PicturesUnder(owner, "Stars")), _characterIcons(PicturesUnder(owner, "Places")),
      _overlayMask(PicturesUnder(owner, "Overlay")), _backgroundImages(PicturesUnder(owner, "Background")),
      m_nameLabel(&owner.Require<Label>("Name")), m_nameSize(m_nameLabel->FontSize()),
      _entryWidth(owner.Rect().Size().x) {
    m_missionInfoOpened = MPMissionInfoManagerMono::MissionInfoOpened().Subscribe(
        [this](bool isOpen, Mission* mission) { OnMissionInfoClosed(isOpen, mission); });
    // Added once for the life of the entry: the handler looks up _mission at the time of the tap,
    // so reuse needs no new handler.
    owner.GetOrAdd<Button>().AddTapHandler([this] {
        if (_mission && _infoManager) {
            _infoManager->EnableMissionInfoWindow(true, _mission);
        }
    });
}

void MPCalendarEntryMono::CreateMissionEntry(Mission& mission, int startingDay,
                                             MPMissionInfoManagerMono& infoManager) {
    // Entries are reused week after week, so an active subscription is kept rather than made
    // again.
    if (!m_languageChanged.IsActive()) {
        m_languageChanged = m_game.LanguageChanged().Subscribe([this] { OnLanguageChange(); });
    }
    _mission = &mission;
    _infoManager = &infoManager;

    const int duration = mission.Duration();
    RectTransform& rect = Owner().Rect();
    rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rect.SetPivot({0.0f, 0.5f});
    // A day column is one entry width plus SPACING. With a width of 100, a three-day mission from
    // day 2 starts at 116 * 2 = 232 and is 300 + 2 * 16 = 332 wide, covering the two gaps between
    // its days.
    rect.SetAnchoredPosition({(_entryWidth + SPACING) * static_cast<float>(startingDay), 0.0f});
    rect.SetSize({_entryWidth * static_cast<float>(duration) + static_cast<float>(duration - 1) * SPACING,
                  rect.Size().y});

    // Writes the name at once; it needs _mission, set above.
    OnLanguageChange();

    // Training is tested first, so a training mission keeps its own background whatever its cost.
    if (mission.IsTraining) {
        SetBackground(m_look.trainingBackgroundSprites);
        m_nameLabel->SetColor(m_look.lightLettering);
    } else if (mission.NotIssuedCost().CheckAllResourcesAreZero()) {
        SetBackground(m_look.zeroIssuedCostBackgroundSprites);
        m_nameLabel->SetColor(m_look.lightLettering);
    } else {
        SetBackground(m_look.notZeroIssuedCostBackgroundSprites);
        m_nameLabel->SetColor(m_look.darkLettering);
    }
    for (std::size_t i = 0; i < _difficultyIcons.size(); ++i) {
        // Difficulty 3 fills icons 0 to 2 and leaves the rest empty.
        _difficultyIcons[i]->SetSprite(static_cast<int>(i) < mission.Difficulty() ? m_look.starFull
                                                                                  : m_look.starEmpty);
    }
    ShowStaffing();
}

void MPCalendarEntryMono::ClearMission() {
    _mission = nullptr;
}

void MPCalendarEntryMono::SetMissionOverlay(bool status) {
    for (Picture* picture : _overlayMask) {
        picture->Owner().SetActive(status);
    }
}

void MPCalendarEntryMono::SetBackground(const std::vector<std::string>& sprites) {
    for (std::size_t i = 0; i < _backgroundImages.size() && i < sprites.size(); ++i) {
        _backgroundImages[i]->SetSprite(sprites[i]);
    }
}

void MPCalendarEntryMono::OnLanguageChange() {
    if (!_mission) {
        return;
    }
    m_nameLabel->SetText(
        m_game.GameTexts().TextFor(_mission->CategoryTextID(), m_game.Language()).value_or(std::string()));
    // Fitting starts from the authored size, not the current one, so a long name does not leave
    // the next one small.
    TextFit::FitWords(*m_nameLabel, m_nameSize, m_nameSize * m_look.smallestNameScale, m_look.measureText);
}

// The mission argument is ignored: whichever window closed, an entry with a mission refreshes
// itself.
void MPCalendarEntryMono::OnMissionInfoClosed(bool isInfoWindowOpen, Mission*) {
    if (!isInfoWindowOpen && _mission) {
        ShowStaffing();
    }
}

// Needs a mission; callers check or set _mission first. Markers share one look, so a partly
// staffed mission still shows them empty. With four icons and three places, the fourth is hidden.
void MPCalendarEntryMono::ShowStaffing() {
    const bool full = WeekStaffing::IsFullyStaffed(*_mission);
    const int places = _mission->MaxCharacters();
    for (std::size_t i = 0; i < _characterIcons.size(); ++i) {
        _characterIcons[i]->SetSprite(full ? m_look.characterFull : m_look.characterEmpty);
        _characterIcons[i]->Owner().SetActive(static_cast<int>(i) < places);
    }
    SetMissionOverlay(full);
}

// A week read back from the save file may already be staffed: it shows so at once.
void MPCalendarEntryMono::OnEnable() {
    if (_mission) {
        ShowStaffing();
    } else {
        SetMissionOverlay(false);
    }
}

} // namespace turf
