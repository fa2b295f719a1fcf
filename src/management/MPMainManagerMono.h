#pragma once

#include "core/Event.h"
#include "core/PlayerResources.h"
#include "platform/ui/Component.h"
#include "shell/IManager.h"

#include <vector>

namespace turf {

class Button;
class Character;
class IGameData;
class IManagerSwitcher;
class IResourcesBar;
class Label;
class MissionsGenerator;
class MPCalendarEntryMono;
class MPCalendarManagerMono;
class MPCharactersManagerMono;
class MPMissionInfoManagerMono;
class Node;
class TutorialMissions;

// The planning screen: starts the week (game day, the week's missions, the calendar, the characters
// bar), keeps the week's pending costs on the resources bar while the player staffs missions, and
// hands the week over to its resolution when the player confirms, asking first when some mission
// is short of people while somebody sits idle all week.
//
// Parts: "SubmitButton", "ConfirmWindow" with "YesButton" and "NoButton", optionally "WeekLabel".
class MPMainManagerMono : public Component, public IManager {
public:
    struct Parts {
        MissionsGenerator* missionsGenerator = nullptr;
        std::vector<TutorialMissions>* tutorialMissionsList = nullptr;
        IResourcesBar* resourcesManager = nullptr;
        MPCalendarManagerMono& calendarManager;
        MPCharactersManagerMono& charactersManager;
        MPMissionInfoManagerMono& missionInfoManager;
        IManagerSwitcher& switcher;
    };

    MPMainManagerMono(Node& owner, IGameData& game, IShellGameState& shellGame, Parts parts);

    IShellGameState& GameData() const override { return m_shellGame; }
    void ActivateManager(bool isActive) override;

    void StartManagementPhase();
    void UpdateTurnResources();
    void SetManagersActive(bool areActive);
    bool AllCharactersAssignedCheck() const;

    void OnRowsAnimationCompleted(bool isActive);
    bool OnCharacterAssignedToMission(Character& character, MPCalendarEntryMono* newCalendarEntry,
                                      MPCalendarEntryMono* prevCalendarEntry);
    void OnGameReset();
    void OnConfirmButtonPressed();
    void OnYesButtonPressed();
    void OnNoButtonPressed();

    const PlayerResources& MissionsCosts() const { return _missionsCosts; }
    Button& SubmitButton() const { return *_submitButton; }
    Node& ConfirmWindow() const { return *_confirmWindow; }
    Button& YesButton() const { return *_yesButton; }
    Button& NoButton() const { return *_noButton; }

private:
    // "Week N" in the language of the moment.
    void ShowWeekLabel();
    // The week ends: an open mission window closes first (letting a partial party go).
    void FinishWeek();

    IGameData& m_game;
    IShellGameState& m_shellGame;
    Parts m_parts;
    Button* _submitButton;
    Node* _confirmWindow;
    Button* _yesButton;
    Button* _noButton;
    Label* m_weekLabel;
    PlayerResources _missionsCosts{0, 0, 0};
    Subscription m_missionInfoOpened;
    Subscription m_characterAssigned;
    Subscription m_rowsAnimationCompleted;
    Subscription m_gameReset;
    Subscription m_languageChanged;
};

} // namespace turf
