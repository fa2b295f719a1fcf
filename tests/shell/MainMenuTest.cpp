/*
 * Drives the main menu through taps on a shell over a fake game, covering new game, continue,
 * quit, the notices about saves and the menu's music request. Tests that depend on a save create
 * the fixture unbuilt, set the fake's fields and then call Build, since the menu settles whether
 * to offer Continue when it is first shown. After that, taps go in by screen and node path, and
 * results are read from the active screen, the windows' active state and the fake's counters.
 */
#include "platform/app/Log.h"
#include "shell/MainMenuManagerMono.h"
#include "shell/SaveNoticeMono.h"
#include "support/ShellFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

namespace turf::testing {
namespace {

// One row of the new game table: the saves on disk before the menu is built, the button pressed in
// the confirmation, and the state expected at each stage.
struct MenuCase {
    const char* what;
    bool save;
    bool backup;
    // Tapped after new game when the confirmation shows: "YesButton", "NoButton" or nothing.
    const char* answer;
    bool continueShown;
    bool confirmationShown;
    int resets;
    const char* screenAfter;
};

// GoogleTest prints a parameter with this operator, so a failing row is reported by its
// description.
std::ostream& operator<<(std::ostream& out, const MenuCase& c) {
    return out << c.what;
}

class MainMenuCases : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MainMenuCases, NewGameAsksOnlyOverASaveAndContinueIsOfferedOnlyWithOne) {
    const MenuCase& c = GetParam();
    ShellFixture f("en", false);
    f.game.hasSave = c.save;
    f.game.hasBackup = c.backup;
    f.Build();
    MainMenuManagerMono& menu = f.shell->MainMenu();
    // A backup alone is enough for Continue: the "only a backup" row expects the button although
    // hasSave is false.
    EXPECT_EQ(menu.ContinueGameButton().Owner().ActiveSelf(), c.continueShown);

    f.Tap("MainMenu", "NewGameButton");
    EXPECT_EQ(menu.NewGameConfirmWindow().ActiveSelf(), c.confirmationShown);
    // Rows without a confirmation have a null answer, which this branch keeps away from Tap.
    if (c.confirmationShown) {
        EXPECT_EQ(f.shell->ActiveScreen(), "MainMenu");
        f.Tap("MainMenu", c.answer);
        EXPECT_FALSE(menu.NewGameConfirmWindow().ActiveSelf());
    }
    // Saying yes resets the game once. With no save there is nothing to wipe, so the intro is
    // reached with no reset at all.
    EXPECT_EQ(f.game.resets, c.resets);
    EXPECT_EQ(f.shell->ActiveScreen(), c.screenAfter);
    // Answering no leaves the saves alone.
    EXPECT_EQ(f.game.DoesAnySaveExists(), (c.save || c.backup) && c.resets == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MainMenuCases,
    ::testing::Values(MenuCase{"no save", false, false, nullptr, false, false, 0, "GameIntro"},
                      MenuCase{"only a backup", false, true, "YesButton", true, true, 1, "GameIntro"},
                      MenuCase{"yes over a save", true, false, "YesButton", true, true, 1, "GameIntro"},
                      MenuCase{"no over a save", true, true, "NoButton", true, true, 0, "MainMenu"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "no save"
        // becomes "no_save". The descriptions also have to differ from each other, as duplicate
        // names are refused.
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(MainMenu, ContinueLoadsTheGameAndQuitClosesTheApplication) {
    ShellFixture f("en", false);
    f.game.hasSave = true;
    f.Build();
    // The target is a switcher owned by the shell, so it can be set only after Build.
    f.game.loadTarget = f.shell->Switcher("APRecap");
    f.Tap("MainMenu", "ContinueGameButton");
    EXPECT_EQ(f.game.loads, 1);
    EXPECT_EQ(f.shell->ActiveScreen(), "APRecap");

    // Continue has left the menu for APRecap; this returns to it before quitting is tried.
    f.game.OnManagerChanged(f.shell->Switcher("MainMenu"));
    MainMenuManagerMono& menu = f.shell->MainMenu();
    ASSERT_NE(menu.QuitConfirmWindow(), nullptr);
    f.Tap("MainMenu", "QuitButton");
    EXPECT_EQ(f.quits, 0) << "leaving asks first";
    EXPECT_TRUE(menu.QuitConfirmWindow()->ActiveSelf());
    f.Tap("MainMenu", "QuitConfirmWindow/Dialog/NoButton");
    EXPECT_FALSE(menu.QuitConfirmWindow()->ActiveSelf());
    // Closing the question with no must leave the counter at zero, so that the single quit counted
    // below can come only from yes.
    EXPECT_EQ(f.quits, 0);
    f.Tap("MainMenu", "QuitButton");
    f.Tap("MainMenu", "QuitConfirmWindow/Dialog/YesButton");
    EXPECT_EQ(f.quits, 1);
}

TEST(MainMenu, ASaveThatCannotBeReadKeepsThePlayerOnTheMenuToldInTheirLanguage) {
    ShellFixture f("it", false);
    f.game.hasSave = true;
    f.game.loadProblem = "/data/SaveGame.json: not a saved game (line 1)";
    f.Build();
    Log::Sink previous = Log::SetSink([&](std::string_view line) { f.logged.emplace_back(line); });
    f.Tap("MainMenu", "Buttons/ContinueGameButton");
    // Restored before the checks, so that later log lines do not reach a sink tied to this
    // fixture.
    Log::SetSink(previous);
    EXPECT_EQ(f.shell->ActiveScreen(), "MainMenu");
    SaveNoticeMono& notice = f.shell->Notice();
    EXPECT_TRUE(notice.IsShown());
    // The fixture's texts are "<key> <language>": the player reads the text of the kind, in Italian.
    EXPECT_EQ(notice.NoticeText().Text(), std::string(SaveNoticeMono::NOTHING_LOADED_KEY) + " IT");
    EXPECT_EQ(f.logged, std::vector<std::string>{f.game.loadProblem}) << "the detail goes to the log";
    EXPECT_FALSE(f.shell->MainMenu().ContinueGameButton().Owner().ActiveSelf())
        << "nothing is left to continue";
    notice.Owner().Require<Button>("Dialog/NoticeOkButton").Tap();
    EXPECT_FALSE(notice.IsShown());
}

TEST(MainMenu, AGameGoingOnFromTheBackupSaysSoAndAFolderThatCannotBeWrittenIsToldOnce) {
    ShellFixture f("it", false);
    f.game.hasSave = true;
    f.game.loadProblem = "/data/SaveGame.json: not a saved game; continued from the backup";
    // With this kind the load still reports a problem, but the game has gone on from the backup.
    // Continue therefore stays offered, unlike in the test before, where nothing could be loaded.
    f.game.loadNotice = SaveNotice::Kind::BackupUsed;
    f.game.loadTarget = nullptr;
    f.Build();
    Log::Sink previous = Log::SetSink([](std::string_view) {});
    f.Tap("MainMenu", "Buttons/ContinueGameButton");
    SaveNoticeMono& notice = f.shell->Notice();
    EXPECT_EQ(notice.NoticeText().Text(), std::string(SaveNoticeMono::BACKUP_USED_KEY) + " IT");
    EXPECT_TRUE(f.shell->MainMenu().ContinueGameButton().Owner().ActiveSelf());
    notice.Close();
    // The first notice is read and closed. The other two raises must not open it again, which is
    // why it is expected to be closed after the loop.
    for (int i = 0; i < 3; ++i) {
        f.game.saveNotices.Raise(SaveNotice{SaveNotice::Kind::CannotWrite, "/data: read-only"});
        if (i == 0) {
            EXPECT_EQ(notice.NoticeText().Text(), std::string(SaveNoticeMono::CANNOT_WRITE_KEY) + " IT");
            notice.Close();
        }
    }
    Log::SetSink(previous);
    EXPECT_FALSE(notice.IsShown()) << "told once in a run";
}

TEST(MainMenu, ContinueIsDecidedOnceWhenTheMenuIsFirstShown) {
    ShellFixture f("en", false);
    f.Build();
    // The save appears only after the menu was built and shown without one. Switching to another
    // screen and back does not look again, so the button stays hidden.
    f.game.hasSave = true;
    f.game.OnManagerChanged(f.shell->Switcher("MPIntro"));
    f.game.OnManagerChanged(f.shell->Switcher("MainMenu"));
    EXPECT_FALSE(f.shell->MainMenu().ContinueGameButton().Owner().ActiveSelf());
}

TEST(MainMenu, ActivationAsksForTheMainMenuTrack) {
    ShellFixture f;
    // The whole list is compared, so a second request during start-up would fail as well as a
    // wrong one.
    EXPECT_EQ(f.musicRequests, (std::vector<int>{static_cast<int>(MusicEvent::MM)}));
}

} // namespace
} // namespace turf::testing
