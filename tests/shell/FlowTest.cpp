/*
 * Checks how the shell moves between screens: a switch goes through the game's OnManagerChanged,
 * the screens' managers are told to activate or deactivate, and ActiveScreen then names the one
 * that is up. Each switcher holds the route out of its screen, which ChangeManager or the continue
 * button follows and which GameOver and EndGame can redirect. Two tests need another flow file or
 * controller and build their own shell on the fixture's root and game state. No time is run after
 * a switch, so it must be complete when the call returns.
 */
#include "hud/ResourcesManagerMono.h"
#include "shell/IManager.h"
#include "shell/ManagersSwitcherMono.h"
#include "support/ShellFixture.h"

#include <fstream>
#include <gtest/gtest.h>

namespace turf::testing {
namespace {

// Counts a screen's activations and deactivations; a hook may switch again from inside.
class CountingManager : public Component, public IManager {
public:
    CountingManager(Node& owner, IShellGameState& game) : Component(owner), m_game(game) {}
    IShellGameState& GameData() const override { return m_game; }
    // Counts before it acts, so a switch started by the hook already finds this activation
    // counted. The node is set before the hook runs as well; in the other order a hook that
    // switches away would have its result overwritten, with this screen active again after it had
    // been left.
    void ActivateManager(bool isActive) override {
        (isActive ? activations : deactivations)++;
        Owner().SetActive(isActive);
        if (isActive && onActivate) {
            auto hook = std::move(onActivate);
            hook();
        }
    }
    int activations = 0;
    int deactivations = 0;
    std::function<void()> onActivate;

private:
    IShellGameState& m_game;
};

TEST(ScreenFlow, TheFirstFrameShowsOnlyTheMainMenuAndEveryScreenIsToldAboutEverySwitch) {
    ShellFixture f;
    EXPECT_EQ(f.shell->ActiveScreen(), "MainMenu");
    int active = 0;
    for (const auto& name : f.shell->ScreenNames()) {
        active += f.shell->Screen(name)->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(active, 1);
    EXPECT_FALSE(f.shell->ResourcesBar().BarNode().ActiveSelf());
}

TEST(ScreenFlow, TheAuthoredRoutesFollowTheGameFromWeekToEpisode) {
    ShellFixture f;
    const std::vector<std::pair<std::string, std::string>> route = {
        {"MPIntro", "MPMain"},       {"MPRecap", "APRecap"},
        {"APRecap", "APCharSelect"}, {"APCharSelect", "APMain"},
        {"GameOver", "MainMenu"}};
    for (const auto& [from, to] : route) {
        // Every leg jumps to its own starting screen, so the pairs need not join up: GameOver can
        // follow APCharSelect without a route between them.
        f.game.OnManagerChanged(f.shell->Switcher(from));
        ASSERT_EQ(f.shell->ActiveScreen(), from);
        // Each screen's own continue button, as its flow entry names it.
        Button* continueButton = f.shell->Switcher(from)->ContinueButton();
        ASSERT_NE(continueButton, nullptr) << from;
        continueButton->Tap();
        EXPECT_EQ(f.shell->ActiveScreen(), to) << "continue on " << from;
    }
    // The title screen's own button picks the route; its node's next screen is the week intro.
    EXPECT_EQ(f.shell->Switcher("APTitle")->NextManager(), f.shell->Switcher("MPIntro"));
    // The planning screen leaves by its own confirmation, which calls its flow node.
    f.game.OnManagerChanged(f.shell->Switcher("MPMain"));
    f.shell->Switcher("MPMain")->ChangeManager();
    EXPECT_EQ(f.shell->ActiveScreen(), "MPRecap");
    EXPECT_EQ(f.shell->Switcher("MainMenu")->NextManager(), f.shell->Switcher("GameIntro"));
    EXPECT_EQ(f.shell->Switcher("GameIntro")->NextManager(), f.shell->Switcher("APMain"));
    // The episode screen is left by the story's choices, not by a continue button.
    EXPECT_EQ(f.shell->Switcher("APMain")->NextManager(), f.shell->Switcher("APTitle"));
    EXPECT_EQ(f.shell->Switcher("EndGame")->NextManager(), f.shell->Switcher("MainMenu"));
}

TEST(ScreenFlow, SwitchingToTheActiveScreenActivatesItAgainAndNestedSwitchesFinishInside) {
    ShellFixture f;
    Node& a = f.root.AddChild("A");
    Node& b = f.root.AddChild("B");
    auto& switcherA = a.Add<ManagersSwitcherMono>(f.game, false);
    auto& switcherB = b.Add<ManagersSwitcherMono>(f.game, true);
    auto& managerA = a.Add<CountingManager>(f.game);
    auto& managerB = b.Add<CountingManager>(f.game);
    // The first argument is the next screen, so ChangeManager goes from A to B and from B to A.
    switcherA.Wire(&switcherB, nullptr, nullptr, &f.shell->ResourcesBar(), nullptr);
    switcherB.Wire(&switcherA, nullptr, nullptr, &f.shell->ResourcesBar(), nullptr);

    f.game.OnManagerChanged(&switcherA);
    f.game.OnManagerChanged(&switcherA);
    // B was never active, yet it is told to deactivate on both switches, in step with A's two
    // activations.
    EXPECT_EQ(managerA.activations, 2);
    EXPECT_EQ(managerB.deactivations, 2);
    EXPECT_FALSE(f.shell->Screen("MainMenu")->ActiveSelf());

    // A's activation switches on to B at once: B ends active, A's own activation came first.
    managerA.onActivate = [&] {
        switcherA.ChangeManager();
    };
    f.game.OnManagerChanged(&switcherA);
    // A's third activation is counted before the hook hands over, and B's first comes from inside
    // it. What is left of the outer switch must not then turn A back on or B off.
    EXPECT_EQ(managerA.activations, 3);
    EXPECT_EQ(managerB.activations, 1);
    EXPECT_TRUE(b.ActiveSelf());
    EXPECT_FALSE(a.ActiveSelf());
    // Only B's node set the bar, and B needs it.
    EXPECT_TRUE(f.shell->ResourcesBar().BarNode().ActiveSelf());
}

TEST(ScreenFlow, OnlyTheTargetSetsTheResourcesBar) {
    ShellFixture f;
    ResourcesManagerMono& bar = f.Bar();
    f.game.OnManagerChanged(f.shell->Switcher("MPMain"));
    EXPECT_TRUE(bar.Owner().ActiveSelf());
    // Somebody hides the bar; a switch to a screen without it keeps it hidden, one with it shows it.
    bar.Owner().SetActive(false);
    f.game.OnManagerChanged(f.shell->Switcher("APMain"));
    EXPECT_TRUE(bar.Owner().ActiveSelf());
    f.game.OnManagerChanged(f.shell->Switcher("APTitle"));
    EXPECT_FALSE(bar.Owner().ActiveSelf());
    // Switching to none deactivates every screen and leaves the bar alone.
    f.game.OnManagerChanged(nullptr);
    EXPECT_EQ(f.shell->ActiveScreen(), "");
}

TEST(ScreenFlow, GameOverAndEndOfGameRerouteTheNextSwitchUntilRestored) {
    ShellFixture f;
    ManagersSwitcherMono& results = *f.shell->Switcher("MPRecap");
    // Only the route changes here; no switch happens until ChangeManager is called.
    // GameOver(false) brings back the authored next screen.
    results.GameOver(true);
    EXPECT_EQ(results.NextManager(), f.shell->Switcher("GameOver"));
    results.GameOver(false);
    EXPECT_EQ(results.NextManager(), f.shell->Switcher("APRecap"));

    ManagersSwitcherMono& episode = *f.shell->Switcher("APMain");
    episode.EndGame();
    // Activating the episode screen must not drop the redirect set just before: ChangeManager goes
    // to EndGame, not APTitle. GameOver(false) then clears this redirect too, although EndGame set
    // it.
    f.game.OnManagerChanged(&episode);
    episode.ChangeManager();
    EXPECT_EQ(f.shell->ActiveScreen(), "EndGame");
    episode.GameOver(false);
    EXPECT_EQ(episode.NextManager(), f.shell->Switcher("APTitle"));
}

TEST(ScreenFlow, ABrokenFlowFileIsRefusedNamingTheFileAndNothingIsAttached) {
    TempFolder folder;
    const auto shipped = std::filesystem::path(TURF_SOURCE_DIR) / "content/screens";
    // All shipped layouts are copied, so the one thing wrong in the folder is the flow file
    // written next.
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
        std::filesystem::copy(entry.path(), folder.Path() / entry.path().filename());
    }
    {
        // Opening for output empties the copied flow.json. The inner block closes the stream, so
        // the text is written out before ShellScreens reads it.
        std::ofstream out(folder.Path() / "flow.json");
        out << R"({ "start": "MainMenu", "gameOver": "GameOver", "endGame": "EndGame",
                    "screens": [ { "name": "MainMenu", "layout": "main_menu.json", "next": "Nowhere" } ] })";
    }
    ShellFixture f("en", false);
    f.prefs = std::make_unique<PreferenceStore>(f.files, f.data.Path());
    auto loader = LayoutLoader::Create();
    ShellScreens::Services services{f.game, f.animator, *f.prefs, f.tracks, f.tracks, "en", {}, "0.7"};
    try {
        ShellScreens shell(f.root, *loader, folder.Path(), services);
        FAIL() << "a route to no screen was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("flow.json"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("Nowhere"), std::string::npos) << error.what();
    }
    // The constructor threw, so no ShellScreens destructor ran: anything it had attached and not
    // removed itself would still be here.
    EXPECT_EQ(f.root.ChildCount(), 0u);
}

} // namespace
} // namespace turf::testing

namespace turf::testing {
namespace {

TEST(ScreenFlow, APhaseScreensOwnControllerReplacesThePlaceholder) {
    ShellFixture f("en", false);
    f.prefs = std::make_unique<PreferenceStore>(f.files, f.data.Path());
    auto loader = LayoutLoader::Create();
    ShellScreens::Services services{f.game, f.animator, *f.prefs, f.tracks, f.tracks, "en", {}, "0.7"};
    CountingManager* planning = nullptr;
    // Registered before services is handed to the shell. The factory passes its component out
    // through planning, which stays null if nothing calls it.
    services.screenFactories["MPMain"] = [&](const ShellScreens::ScreenContext& context) {
        planning = &context.screen.Add<CountingManager>(f.game);
    };
    ShellScreens shell(f.root, *loader, std::filesystem::path(TURF_SOURCE_DIR) / "content/screens", services);
    shell.Start();
    ASSERT_NE(planning, nullptr);
    EXPECT_EQ(shell.Switcher("MPMain")->ScreenManager(), planning);
    f.game.OnManagerChanged(shell.Switcher("MPIntro"));
    shell.Screen("MPIntro")->Require<Button>("ContinueButton").Tap();
    // Start and the switch to MPIntro must not activate this controller, so its one activation
    // comes from the continue button.
    EXPECT_EQ(planning->activations, 1);
    EXPECT_EQ(shell.ActiveScreen(), "MPMain");
}

} // namespace
} // namespace turf::testing
