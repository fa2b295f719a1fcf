#pragma once

#include "core/Event.h"
#include "platform/ui/Component.h"
#include "platform/ui/Gradient.h"

#include <string>
#include <vector>

namespace turf {

class Animator;
class Button;
class Character;
class IGameData;
class Label;
class Mission;
class MPMissionCharactersWindowMono;
class MPMissionProbabilityWindowMono;
class MPMissionResourcesWindowMono;
class MPMissionStatsFixedWindowMono;
class Node;
class Picture;

// The mission window of the planning screen: title, difficulty, training badge, reward and costs,
// the statistics involved, the success chance and the row of places. It grows open when a calendar
// entry is tapped and shrinks away on its close button. The window is modal: the calendar and the
// confirm button are covered while it is open, and whenever it lets a mission go (closing, or
// opening another) a partly staffed mission releases its whole party, so the week's pending costs
// always match what the week will charge.
//
// Parts under the window's node (stable names, for the tutorial's masks as well): "Frame", "Mask",
// "CloseButton", "Title", "TrainingBadge", "Stars", "Resources", "Stats", "Probability", "Places".
class MPMissionInfoManagerMono : public Component {
public:
    struct Look {
        std::string starEmpty, starFull;
        std::vector<std::string> resourcesSprites;
        std::vector<std::string> statsSprites;
        std::vector<std::string> statsGraySprites;
        std::string emptyPlace;
        Gradient chanceGradient;
        double animationDuration = 1.0;
    };

    MPMissionInfoManagerMono(Node& owner, IGameData& game, Animator& animator, Look look);

    // (true, m) when the window was filled for m and after every removal from m; (false, none) when
    // it starts closing, and once when the window is made.
    static Event<bool, Mission*>& MissionInfoOpened();

    void EnableMissionInfoWindow(bool isActive, Mission* mission);
    // The close button: in the second tutorial week the first three missions must be staffed first.
    void CloseWindow();
    // A portrait was tapped while the window is open.
    void UpdateAssignedCharacters(Character& character);
    // The row of places took the character off.
    void RemoveAssignedCharacter(Character& character);
    void OnLanguageChange();
    void OnGameReset();

    Mission* GetMission() const { return _mission; }
    bool IsShown() const;
    bool HasTutorialEnded() const { return _hasTutorialEnded; }
    Button& CloseButton() const { return *_closeButton; }
    Label& TitleLabel() const { return *m_nameLabel; }
    Picture& TrainingImage() const { return *_trainingImage; }
    const std::vector<Picture*>& DifficultyStars() const { return _difficultyStars; }
    MPMissionResourcesWindowMono& ResourcesWindow() const { return *_resourcesWindow; }
    MPMissionStatsFixedWindowMono& StatsWindow() const { return *_statsWindow; }
    MPMissionProbabilityWindowMono& ProbabilityWindow() const { return *_probabilityWindow; }
    MPMissionCharactersWindowMono& CharactersAssignedManager() const { return *_charactersAssignedManager; }

private:
    void ReleasePartialParty();
    void OnOpenMissionWindow();
    void OnCloseMissionWindow(Mission* mission);
    bool IsWeekMission(const Mission* mission, std::size_t index) const;
    // The tutorial window the opening of this mission's window calls, or -1.
    int TutorialWindowOnOpening(const Mission* mission) const;

    IGameData& m_game;
    Animator& m_animator;
    Look m_look;
    Button* _closeButton;
    MPMissionResourcesWindowMono* _resourcesWindow;
    MPMissionCharactersWindowMono* _charactersAssignedManager;
    Label* m_nameLabel;
    Picture* _trainingImage;
    std::vector<Picture*> _difficultyStars;
    MPMissionStatsFixedWindowMono* _statsWindow;
    MPMissionProbabilityWindowMono* _probabilityWindow;
    Node* _missionInfoFrameRect;
    Node* _maskRect;
    Mission* _mission = nullptr;
    float _maskWidth, _maskHeight;
    bool _hasTutorialEnded = false;
    Subscription m_languageChanged;
    Subscription m_gameReset;
    Subscription m_characterAssigned;
};

} // namespace turf
