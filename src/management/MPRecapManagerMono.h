#pragma once

#include "core/Event.h"
#include "core/Mission.h"
#include "core/PlayerResources.h"
#include "game/WeekResolution.h"
#include "management/ResultsArt.h"
#include "platform/anim/Routine.h"
#include "platform/ui/Component.h"
#include "shell/IManager.h"
#include "shell/ShellScreens.h"

#include <memory>
#include <vector>

namespace turf {

class Animator;
class IGameData;
class IManagerSwitcher;
class Label;
class LayoutGroup;
class MPMissionInfoWindowPoolManagerMono;
class ScrollView;
struct PhaseScreenServices;

// The week's results, on the results screen's root. Activating the screen resolves the week at once
// (costs, rolls, rewards, training, the route to game over), fills the window with what happened,
// slides the rows in and saves the game. A game lost this week is not saved: both saves are deleted,
// so Continue on the main menu can never bring the lost week back, and continuing from here sets up a
// new game before the game-over screen shows.
class MPRecapManagerMono : public Component, public IManager {
public:
    struct Settings {
        // Slide time of one row and the pause before the next one starts (seconds).
        double animationDuration = 0.75;
        double animationDelayBetweenRows = 0.25;
        // Rows made when the screen is built.
        int numberOfWindows = 40;
        // The list's bottom edge in the window without and with the zero warning under it.
        float listBottom = 230.0f;
        float listBottomWithWarning = 420.0f;
    };

    // Binds the screen's parts by name and makes the row pool; a missing part throws std::runtime_error
    // naming the layout file and the part.
    MPRecapManagerMono(Node& screen, const ShellScreens::ScreenContext& context, const PhaseScreenServices& services,
                       Settings settings, ResultsArt art);
    ~MPRecapManagerMono() override;

    // Puts the controller on the screen built from its layout (settings and art from the layout).
    static MPRecapManagerMono& AttachTo(const ShellScreens::ScreenContext& context,
                                        const PhaseScreenServices& services);

    IShellGameState& GameData() const override { return m_shellGame; }
    // True: resolves the week, then shows the screen. False: only hides it.
    void ActivateManager(bool isActive) override;

    // The whole end of the week: costs, rolls, rewards, the results window, the route to game over, the
    // slide-in and the save.
    void ExecuteManagementPhase();
    // Rolls one attempted mission; a success adds its reward to this week's rewards (or trains).
    WeekResolution::MissionOutcome ResolveSingleMission(Mission& mission);
    // Fills the window: the title, one row per mission, jobs done, the net change of each resource.
    void UpdateResultWindow(std::vector<Mission>& missions, const PlayerResources& costs,
                            const PlayerResources& rewards, const PlayerResources& total);
    // One net change: "+5" in the positive colour, "0" in the zero colour, "-30" in the negative one.
    void UpdateResourcesTexts(std::int64_t value, Label& label);
    // Slides the rows in one after another.
    void AnimateRows();

    const PlayerResources& MissionsCosts() const { return _missionsCosts; }
    const PlayerResources& MissionsRewards() const { return _missionsRewards; }
    MPMissionInfoWindowPoolManagerMono& Pool() const { return *_poolManager; }
    // The outcome of the last resolved week, one entry per mission.
    const std::vector<WeekResolution::MissionOutcome>& LastOutcomes() const { return m_outcomes; }
    const WeekResolution::ZeroTest& LastZeroTest() const { return m_zeroTest; }

private:
    void RefreshTexts();
    void ShowZeroWarning();
    void SetListBottom(float bottom);
    Routine SlideRows(std::vector<Node*> rows);

    IGameData& m_game;
    IShellGameState& m_shellGame;
    IManagerSwitcher& _switcher;
    Animator& m_animator;
    Settings m_settings;
    ResultsArt m_art;

    PlayerResources _missionsCosts{0, 0, 0};
    PlayerResources _missionsRewards{0, 0, 0};

    MPMissionInfoWindowPoolManagerMono* _poolManager = nullptr;
    Node* m_content = nullptr;
    LayoutGroup* m_contentLayout = nullptr;
    ScrollView* m_scrollView = nullptr;
    Node* m_list = nullptr;
    Label* m_weekLabel = nullptr;
    Label* m_completedLabel = nullptr;
    Label* m_moneyLabel = nullptr;
    Label* m_thugsLabel = nullptr;
    Label* m_respectLabel = nullptr;
    Node* m_zeroWarning = nullptr;
    Label* m_zeroWarningText = nullptr;
    std::vector<Node*> m_slidingParts;

    std::vector<WeekResolution::MissionOutcome> m_outcomes;
    WeekResolution::ZeroTest m_zeroTest;
    bool m_isGameOver = false;
    Subscription m_languageChanged;
};

} // namespace turf
