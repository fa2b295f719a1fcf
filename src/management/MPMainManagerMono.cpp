/*
 * Runs the planning phase from the start of a week to its handover. StartManagementPhase either
 * resumes a saved week or advances the day and picks tutorial or generated missions, then fills
 * the calendar and the bar and saves. While the player plans, events from mission windows and
 * portraits recompute the pending costs. Confirming closes any open mission window, checks the
 * staffing and passes control to the switcher, directly or after the question window.
 */
#include "management/MPMainManagerMono.h"

#include "core/Character.h"
#include "core/GameTextConstsContainer.h"
#include "game/IGameData.h"
#include "game/IManagerSwitcher.h"
#include "game/TutorialMessageBoard.h"
#include "game/WeekStaffing.h"
#include "generation/MissionsGenerator.h"
#include "generation/TutorialMissions.h"
#include "management/MPCalendarEntryMono.h"
#include "management/MPCalendarManagerMono.h"
#include "management/MPCharacterMono.h"
#include "management/MPCharactersManagerMono.h"
#include "management/MPIntroMono.h"
#include "management/MPMissionInfoManagerMono.h"
#include "platform/app/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Group.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "shell/IResourcesBar.h"
#include "shell/ScreenDisplay.h"

#include <string>

namespace turf {

// The parts are held by reference or pointer and used long after construction, so they must
// outlive this screen. The week label is looked up with Find because a layout may lack it.
MPMainManagerMono::MPMainManagerMono(Node& owner, IGameData& game, IShellGameState& shellGame, Parts parts)
    : Component(owner), m_game(game), m_shellGame(shellGame), m_parts(parts),
      _submitButton(&owner.Require<Button>("SubmitButton")), _confirmWindow(&owner.Require("ConfirmWindow")),
      _yesButton(&_confirmWindow->Require<Button>("YesButton")),
      _noButton(&_confirmWindow->Require<Button>("NoButton")), m_weekLabel(owner.Find<Label>("WeekLabel")) {
    owner.GetOrAdd<Group>();
    // Opening or closing a window changes the costs even without an assignment, as the open
    // mission is an input to PendingCosts.
    m_missionInfoOpened = MPMissionInfoManagerMono::MissionInfoOpened().Subscribe(
        [this](bool, Mission*) { UpdateTurnResources(); });
    m_characterAssigned = MPCharacterMono::CharacterAssignedToMission().Subscribe(
        [this](Character*) { UpdateTurnResources(); });
    m_rowsAnimationCompleted = MPCalendarManagerMono::RowsAnimationCompleted().Subscribe(
        [this](bool isActive) { OnRowsAnimationCompleted(isActive); });
    m_languageChanged = m_game.LanguageChanged().Subscribe([this] { ShowWeekLabel(); });
    // This is a single slot, not a subscription: assigning it replaces any earlier handler.
    m_parts.charactersManager.CharacterAssignedToMission =
        [this](Character& character, MPCalendarEntryMono* newEntry, MPCalendarEntryMono* prevEntry) {
            return OnCharacterAssignedToMission(character, newEntry, prevEntry);
        };
    m_gameReset = m_game.GameReset().Subscribe([this] { OnGameReset(); });
    _submitButton->AddTapHandler([this] { OnConfirmButtonPressed(); });
    _yesButton->AddTapHandler([this] { OnYesButtonPressed(); });
    _noButton->AddTapHandler([this] { OnNoButtonPressed(); });
}

void MPMainManagerMono::ActivateManager(bool isActive) {
    if (isActive) {
        // The week is prepared before the screen is shown. Deactivation only hides it.
        StartManagementPhase();
    }
    ShowDisplay(Owner(), isActive);
}

void MPMainManagerMono::StartManagementPhase() {
    // Both conditions matter: a game loaded from a save made at another manager still begins a new
    // week here, with the day advanced.
    const bool resumedWeek = m_game.IsGameLoaded() && m_game.SavingManager() == SavingManager::MPMain;
    if (!resumedWeek) {
        m_game.SetGameDay(m_game.GameDay() + 1);
        const int gameDay = m_game.GameDay();
        std::vector<TutorialMissions>* tutorials = m_parts.tutorialMissionsList;
        // Tutorial weeks end on game day 0. With two of them, day -1 gives index 0 and day 0 gives
        // index 1, while day -2 gives -1 and is generated instead. Signed arithmetic lets the
        // range check catch that negative.
        const long long index =
            static_cast<long long>(gameDay) + (tutorials ? static_cast<long long>(tutorials->size()) : 0) - 1;
        if (gameDay <= 0 && tutorials && index >= 0 && index < static_cast<long long>(tutorials->size())) {
            // A tutorial week is planned from scratch: whoever a play of it before left on its jobs
            // (a game started at a later place plays the tutorial weeks to get there) goes, since
            // nobody is booked on their days any more and could be sent on a second job the same day.
            std::vector<Mission>& week = (*tutorials)[static_cast<std::size_t>(index)].Missions();
            // The week is a reference into the tutorial list, so the list's own missions are
            // cleared, and this happens before the game receives them.
            for (Mission& mission : week) {
                mission.ClearCharacters();
                mission.IsAccomplished = false;
            }
            m_game.SetMissions(week);
            TutorialMessageBoard::CallTutorialWindow(gameDay == -1 ? 0 : 15);
        } else {
            // Ordinary weeks come through here too. Only a day of 0 or below, which should have
            // had a tutorial, is logged.
            if (gameDay <= 0) {
                Log::Error("the tutorial has no week for game day " + std::to_string(gameDay) +
                           "; the week is generated instead");
            }
            // Without a generator the game keeps the missions it already had.
            if (m_parts.missionsGenerator) {
                m_parts.missionsGenerator->Execute(gameDay);
                m_game.SetMissions(m_parts.missionsGenerator->Missions());
            }
        }
    }
    ShowWeekLabel();
    if (m_game.GameDay() > 0) {
        // An ordinary week: no tutorial note explains its mission windows, so nothing covers them.
        TutorialMessageBoard::CallTutorialWindow(TutorialMessageBoard::LIFT_ALL_MASKS);
    }
    m_parts.calendarManager.PopulateCalendar(m_game.Missions(), m_game.IsGameLoaded());
    // This resets the characters' statuses, so it has to come before the rebinding below. In the
    // other order the restored bookings would be exposed to that reset.
    m_parts.charactersManager.ResetCharactersAvailability();
    if (resumedWeek) {
        // The saved week's characters come back as the roster's own, booked on their missions again.
        WeekStaffing::RebindToRoster(m_game.Missions(), m_game.Characters());
        // The bar drew its marks before the rebinding, so they are redrawn now. No single
        // character is meant, and the listeners here ignore the argument.
        MPCharacterMono::CharacterAssignedToMission().Raise(nullptr);
    }
    _confirmWindow->SetActive(false);
    SetManagersActive(true);
    UpdateTurnResources();
    // Saved last, once the day and missions are settled, and under the same value the resume check
    // looks for, so reloading does not advance the day a second time.
    m_game.SaveGame(SavingManager::MPMain);
}

void MPMainManagerMono::UpdateTurnResources() {
    // The costs are computed even without a resources bar, so MissionsCosts stays current.
    _missionsCosts = WeekStaffing::PendingCosts(m_game.Missions(), m_parts.missionInfoManager.GetMission());
    if (m_parts.resourcesManager) {
        m_parts.resourcesManager->EnableBackgroundImage(true);
        m_parts.resourcesManager->UpdateCostsDisplay(_missionsCosts);
    }
}

void MPMainManagerMono::SetManagersActive(bool areActive) {
    m_parts.calendarManager.Owner().SetActive(areActive);
    m_parts.charactersManager.Owner().SetActive(areActive);
}

bool MPMainManagerMono::AllCharactersAssignedCheck() const {
    return WeekStaffing::AllCharactersAssignedCheck(m_game.Missions(), m_game.Characters());
}

void MPMainManagerMono::OnRowsAnimationCompleted(bool isActive) {
    Owner().GetOrAdd<Group>().SetInputEnabled(isActive);
}

bool MPMainManagerMono::OnCharacterAssignedToMission(Character& character,
                                                     MPCalendarEntryMono* newCalendarEntry,
                                                     MPCalendarEntryMono* prevCalendarEntry) {
    // A missing calendar entry becomes a null mission on its side of the move.
    const bool result = WeekStaffing::MoveCharacter(
        character.CharacterData(), newCalendarEntry ? newCalendarEntry->GetMission() : nullptr,
        prevCalendarEntry ? prevCalendarEntry->GetMission() : nullptr);
    // Costs are refreshed whether or not the move succeeded.
    UpdateTurnResources();
    return result;
}

void MPMainManagerMono::OnGameReset() {
    if (m_parts.tutorialMissionsList) {
        WeekStaffing::ResetTutorialWeeks(*m_parts.tutorialMissionsList);
    }
}

void MPMainManagerMono::FinishWeek() {
    // With no mission open nothing is called, so repeated calls are harmless.
    if (m_parts.missionInfoManager.GetMission()) {
        m_parts.missionInfoManager.EnableMissionInfoWindow(false, nullptr);
    }
}

void MPMainManagerMono::OnConfirmButtonPressed() {
    // Closing comes before the check because it can release a partial party, which changes who
    // counts as assigned.
    FinishWeek();
    if (AllCharactersAssignedCheck()) {
        SetManagersActive(false);
        m_parts.switcher.ChangeManager();
    } else {
        _confirmWindow->SetActive(true);
    }
}

void MPMainManagerMono::OnYesButtonPressed() {
    _confirmWindow->SetActive(false);
    // The calendar stays active behind the question, so a mission window may have opened since the
    // first close.
    FinishWeek();
    SetManagersActive(false);
    m_parts.switcher.ChangeManager();
}

void MPMainManagerMono::OnNoButtonPressed() {
    // Planning simply continues, though a mission window closed by the confirm button stays
    // closed.
    _confirmWindow->SetActive(false);
}

void MPMainManagerMono::ShowWeekLabel() {
    if (!m_weekLabel) {
        return;
    }
    // The week being planned: the intro announced it with the game day of the week before.
    m_weekLabel->SetText(
        m_game.GameTexts().TextFor(GameTextConstsContainer::WEEK, m_game.Language()).value_or(std::string()) + " " +
        std::to_string(static_cast<long long>(m_game.GameDay()) + 2));
}

} // namespace turf
