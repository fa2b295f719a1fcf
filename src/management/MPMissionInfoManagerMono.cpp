/*
 * Drives the mission window around one pointer, _mission, which is null while the window is closed
 * or shrinking. EnableMissionInfoWindow fills the parts from a mission, raises MissionInfoOpened
 * and starts the growth; with false or null it clears the pointer at once, while the node is
 * hidden only when the shrinking ends. Characters arrive through UpdateAssignedCharacters and
 * leave through the row of places, which calls back RemoveAssignedCharacter to change the mission.
 * Until the tutorial has ended, opening, staffing and closing also call numbered tutorial windows,
 * chosen by the day and the mission's position in the week.
 */
#include "management/MPMissionInfoManagerMono.h"

#include "core/Character.h"
#include "core/MissingTextError.h"
#include "core/Mission.h"
#include "game/IGameData.h"
#include "game/TutorialMessageBoard.h"
#include "game/WeekStaffing.h"
#include "management/MPCharacterMono.h"
#include "management/MPMissionCharactersWindowMono.h"
#include "management/MPMissionProbabilityWindowMono.h"
#include "management/MPMissionResourcesWindowMono.h"
#include "management/MPMissionStatsFixedWindowMono.h"
#include "platform/anim/NodeTweens.h"
#include "platform/app/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"
#include "shell/ReadingTextMono.h"

namespace turf {

// One event shared by all instances and created on first use, so listeners can subscribe before a
// window exists.
Event<bool, Mission*>& MPMissionInfoManagerMono::MissionInfoOpened() {
    static Event<bool, Mission*> event;
    return event;
}

MPMissionInfoManagerMono::MPMissionInfoManagerMono(Node& owner, IGameData& game, Animator& animator,
                                                   Look look)
    : Component(owner), m_game(game), m_animator(animator), m_look(std::move(look)),
      _closeButton(&owner.Require<Button>("CloseButton")),
      _resourcesWindow(
          &owner.Require("Resources").Add<MPMissionResourcesWindowMono>(m_look.resourcesSprites)),
      _charactersAssignedManager(
          &owner.Require("Places").Add<MPMissionCharactersWindowMono>(*this, m_look.emptyPlace)),
      m_nameLabel(&owner.Require<Label>("Title")), _trainingImage(&owner.Require<Picture>("TrainingBadge")),
      _statsWindow(&owner.Require("Stats").Add<MPMissionStatsFixedWindowMono>(m_look.statsSprites,
                                                                              m_look.statsGraySprites)),
      _probabilityWindow(
          &owner.Require("Probability").Add<MPMissionProbabilityWindowMono>(m_look.chanceGradient)),
      _missionInfoFrameRect(&owner.Require("Frame")), _maskRect(&owner.Require("Mask")) {
    for (const auto& child : owner.Require("Stars").Children()) {
        if (Picture* star = child->Get<Picture>()) {
            _difficultyStars.push_back(star);
        }
    }
    m_languageChanged = m_game.LanguageChanged().Subscribe([this] { OnLanguageChange(); });
    m_gameReset = m_game.GameReset().Subscribe([this] { OnGameReset(); });
    // The open size is read from the layout before the mask is set to zero below; read later, it
    // would be zero and the window would grow to nothing.
    const Vec2 openSize = _maskRect->Rect().Size();
    _maskWidth = openSize.x;
    _maskHeight = openSize.y;
    // The window grows from nothing the first time too.
    _maskRect->Rect().SetSize({0.0f, 0.0f});
    _missionInfoFrameRect->Rect().SetSize({0.0f, 0.0f});
    _closeButton->AddTapHandler([this] { CloseWindow(); });
    // If the node starts out active, this also runs a resize from zero to zero, whose end switches
    // the node off.
    EnableMissionInfoWindow(false, nullptr);
    m_characterAssigned =
        MPCharacterMono::CharacterAssignedToMission().Subscribe([this](Character* character) {
            if (character) {
                UpdateAssignedCharacters(*character);
            }
        });
    // Read only here and in OnGameReset, so the flag does not follow the day. A game that starts
    // at day -1 still counts as in the tutorial when it reaches day 0, which the day 0 branches
    // below rely on; one loaded at day 0 counts as past it.
    _hasTutorialEnded = m_game.GameDay() >= 0;
}

bool MPMissionInfoManagerMono::IsShown() const {
    return Owner().ActiveSelf();
}

bool MPMissionInfoManagerMono::IsWeekMission(const Mission* mission, std::size_t index) const {
    const auto& missions = m_game.Missions();
    // Compares addresses, so a copy of a week's mission does not match. Null or an index past the
    // end gives false.
    return mission && index < missions.size() && &missions[index] == mission;
}

void MPMissionInfoManagerMono::EnableMissionInfoWindow(bool isActive, Mission* mission) {
    // Must run while _mission still names the old mission, because the release and the callbacks
    // it sets off work on that member. After CloseWindow the party is already gone and this does
    // nothing more. Passing the mission already shown refills the window and keeps its party.
    if (_mission && _mission != mission) {
        ReleasePartialParty();
    }
    // Kept for the end of the shrinking, which picks the tutorial window by the mission that
    // closed; _mission is null by then.
    Mission* closingMission = _mission;
    if (!isActive || !mission) {
        _mission = nullptr;
        MissionInfoOpened().Raise(false, nullptr);
        if (IsShown()) {
            Resize(m_animator, _missionInfoFrameRect->Rect(), {0.0f, 0.0f}, m_look.animationDuration);
            Resize(m_animator, _maskRect->Rect(), {0.0f, 0.0f}, m_look.animationDuration)
                ->OnComplete([this, closingMission] { OnCloseMissionWindow(closingMission); });
        }
        return;
    }

    _mission = mission;
    OnLanguageChange();
    // A window already open shows the new mission's name fitted at the player's text size.
    ReadingTextMono::RefitUnder(Owner());
    for (std::size_t i = 0; i < _difficultyStars.size(); ++i) {
        // Difficulty 2 fills stars 0 and 1 and empties the rest; a difficulty above the number of
        // stars fills them all.
        _difficultyStars[i]->SetSprite(static_cast<int>(i) < mission->Difficulty() ? m_look.starFull
                                                                                   : m_look.starEmpty);
    }
    _trainingImage->Owner().SetActive(mission->IsTraining);
    _resourcesWindow->UpdateResources(mission->Reward(), mission->Cost(), mission->NotIssuedCost());
    // Has to precede the AssignCharacter calls below: it clears the previous mission's list and
    // sets how many characters fit.
    _charactersAssignedManager->InitializeCharacters(mission->MaxCharacters());
    _statsWindow->UpdateStats(*mission);
    _probabilityWindow->UpdateProbability(*mission, m_game.GameTexts(), m_game.Language());
    const auto& assigned = mission->Characters();
    for (int i = 0; i < mission->MaxCharacters() && i < static_cast<int>(assigned.size()); ++i) {
        // The mission holds character data while the places need roster characters, so they are
        // matched by name. A name the roster lacks is skipped and takes up no place, though it
        // still belongs to the mission.
        if (Character* character = WeekStaffing::FindRosterCharacter(
                m_game.Characters(), assigned[static_cast<std::size_t>(i)]->Name())) {
            _charactersAssignedManager->AssignCharacter(*character);
        }
    }
    _charactersAssignedManager->UpdateCharacters();
    MissionInfoOpened().Raise(true, mission);

    // The tutorial's covers: in place while the window grows when a note will explain it, otherwise
    // lifted at once, so a mission window no note explains opens uncovered.
    if (!_hasTutorialEnded && TutorialWindowOnOpening(mission) >= 0) {
        TutorialMessageBoard::CallTutorialWindowClose();
    } else {
        TutorialMessageBoard::CallTutorialWindow(TutorialMessageBoard::LIFT_ALL_MASKS);
    }
    Owner().SetActive(true);
    const Vec2 openSize{_maskWidth, _maskHeight};
    Resize(m_animator, _missionInfoFrameRect->Rect(), openSize, m_look.animationDuration);
    Resize(m_animator, _maskRect->Rect(), openSize, m_look.animationDuration)->OnComplete([this] {
        OnOpenMissionWindow();
    });
}

void MPMissionInfoManagerMono::CloseWindow() {
    // Only this path can refuse to close; EnableMissionInfoWindow(false, nullptr) called directly
    // skips the check.
    if (!_hasTutorialEnded && m_game.GameDay() == 0 && _mission && !WeekStaffing::IsFullyStaffed(*_mission) &&
        (IsWeekMission(_mission, 0) || IsWeekMission(_mission, 1) || IsWeekMission(_mission, 2))) {
        return;
    }
    ReleasePartialParty();
    EnableMissionInfoWindow(false, nullptr);
}

void MPMissionInfoManagerMono::ReleasePartialParty() {
    Mission* mission = _mission;
    if (!mission || WeekStaffing::IsFullyStaffed(*mission) || mission->Characters().empty()) {
        return;
    }
    // Collected first because each RemoveCharacter call below comes back through
    // RemoveAssignedCharacter and takes an entry out of mission->Characters(), which must not
    // happen while that list is being walked.
    std::vector<Character*> charactersToRemove;
    for (const CharacterData* data : mission->Characters()) {
        if (Character* character = WeekStaffing::FindRosterCharacter(m_game.Characters(), data->Name())) {
            charactersToRemove.push_back(character);
        }
    }
    for (Character* character : charactersToRemove) {
        // Each listed character removed raises MissionInfoOpened once. With two of three places
        // taken, there are two events; if one of the two is not listed, there is one here and one
        // from the block below.
        _charactersAssignedManager->RemoveCharacter(*character);
    }
    // Whoever the row of places did not list (a name the roster lacks) leaves the mission as well.
    if (!mission->Characters().empty()) {
        WeekStaffing::ReleaseAll(*mission);
        MissionInfoOpened().Raise(true, mission);
    }
}

// Updates the display only. The chance and the staffing check read the mission, so it must already
// hold the character when this is called. A character already listed, or one too many, leaves the
// row as it was.
void MPMissionInfoManagerMono::UpdateAssignedCharacters(Character& character) {
    if (!_mission) {
        return;
    }
    _charactersAssignedManager->AssignCharacter(character);
    _charactersAssignedManager->UpdateCharacters();
    _probabilityWindow->UpdateProbability(*_mission, m_game.GameTexts(), m_game.Language());
    // Day -1 with the week's first mission: the next tutorial window waits until the last place is
    // taken, so earlier assignments pass by here.
    if (!_hasTutorialEnded && m_game.GameDay() == -1 && IsWeekMission(_mission, 0) &&
        WeekStaffing::IsFullyStaffed(*_mission)) {
        TutorialMessageBoard::CallTutorialWindowClose();
        TutorialMessageBoard::CallTutorialWindow(13);
    }
}

// Second half of a removal: the row of places has unlisted the character and calls this to change
// the mission. The chance is worked out after the change because it is read from the mission, so a
// party that was complete now shows the dash.
void MPMissionInfoManagerMono::RemoveAssignedCharacter(Character& character) {
    if (!_mission) {
        return;
    }
    _mission->RemoveCharacter(character.CharacterData());
    _probabilityWindow->UpdateProbability(*_mission, m_game.GameTexts(), m_game.Language());
    MissionInfoOpened().Raise(true, _mission);
}

void MPMissionInfoManagerMono::OnLanguageChange() {
    if (!_mission) {
        return;
    }
    // Taken before the lookup so that the log can name the mission by its first type, or by an
    // empty string when it has none.
    const std::string typeName =
        _mission->Types().empty() ? std::string() : _mission->Types().front()->Name();
    try {
        // When no text comes back, the title and the chance stay as they were. A MissingTextError
        // from either lookup is logged and the window stays usable.
        if (auto text = m_game.GameTexts().TextFor(_mission->NameTextID(), m_game.Language())) {
            m_nameLabel->SetText(*text);
            _probabilityWindow->UpdateProbability(*_mission, m_game.GameTexts(), m_game.Language());
        }
    } catch (const MissingTextError&) {
        Log::Error("Fail to catch the following mission: " + typeName);
    }
}

void MPMissionInfoManagerMono::OnGameReset() {
    _hasTutorialEnded = m_game.GameDay() >= 0;
}

// Used both before the window grows and when it has grown, so the decision to keep the covers and
// the note shown afterwards agree.
int MPMissionInfoManagerMono::TutorialWindowOnOpening(const Mission* mission) const {
    const int day = m_game.GameDay();
    if (day == -1 && IsWeekMission(mission, 0)) {
        return 8;
    }
    if (day == 0) {
        for (std::size_t i = 0; i < 3; ++i) {
            if (IsWeekMission(mission, i)) {
                return 16 + 3 * static_cast<int>(i); // 16, 19, 22
            }
        }
    }
    return -1;
}

void MPMissionInfoManagerMono::OnOpenMissionWindow() {
    if (_hasTutorialEnded) {
        return;
    }
    const int day = m_game.GameDay();
    // Later days in the same session call no tutorial window, even though the flag is still false.
    if (day == -1 || day == 0) {
        TutorialMessageBoard::CallTutorialWindowClose();
        const int window = TutorialWindowOnOpening(_mission);
        // No note for this mission: the covers the closing put back come off again.
        TutorialMessageBoard::CallTutorialWindow(window >= 0 ? window : TutorialMessageBoard::LIFT_ALL_MASKS);
    }
}

// Runs when the shrinking ends. The mission is only compared by address here and its contents are
// not read; null matches no mission of the week.
void MPMissionInfoManagerMono::OnCloseMissionWindow(Mission* mission) {
    // A window opened again meanwhile stays open.
    if (_mission) {
        return;
    }
    Owner().SetActive(false);
    if (_hasTutorialEnded) {
        return;
    }
    const int day = m_game.GameDay();
    if (day == -1 && !m_game.Missions().empty()) {
        TutorialMessageBoard::CallTutorialWindowClose();
        if (IsWeekMission(mission, 0)) {
            TutorialMessageBoard::CallTutorialWindow(14);
        }
    } else if (day == 0) {
        TutorialMessageBoard::CallTutorialWindowClose();
        // The closing numbers are two above the opening ones: 16 leads to 18, 19 to 21 and 22 to
        // 24.
        if (IsWeekMission(mission, 0)) {
            TutorialMessageBoard::CallTutorialWindow(18);
        } else if (IsWeekMission(mission, 1)) {
            TutorialMessageBoard::CallTutorialWindow(21);
        } else if (IsWeekMission(mission, 2)) {
            TutorialMessageBoard::CallTutorialWindow(24);
        }
    }
}

} // namespace turf
