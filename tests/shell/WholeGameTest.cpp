// The whole game on the shipped content, built as the player gets it.
#include "support/WholeGame.h"

#include "app/ScreensCheck.h"
#include "content/ContentLoader.h"
#include "content/ContentProblems.h"
#include "game/PreferenceStore.h"
#include "platform/app/Log.h"
#include "platform/ui/Label.h"
#include "shell/IResourcesBar.h"
#include "shell/MainMenuManagerMono.h"
#include "shell/OptionsMenuManagerMono.h"
#include "shell/SaveNoticeMono.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace turf::testing {
namespace {

TEST(WholeGame, OpensOnTheMainMenuAndANewGameReachesTheFirstEpisode) {
    WholeGame g;
    EXPECT_EQ(g.Active(), "MainMenu");
    g.Tap("MainMenu", "NewGameButton");
    EXPECT_EQ(g.Active(), "GameIntro");
    g.Run(120.0);
    EXPECT_EQ(g.Active(), "APMain");
    ASSERT_NE(g.State().CurrentEpisode(), nullptr);
}

TEST(WholeGame, ContinuingShowsTheLoadedResourcesOnTheBar) {
    WholeGame g;
    g.State().Resources().UpdateResources(250, 40, 7);
    ASSERT_TRUE(g.State().SaveGame(SavingManager::APRecap));
    g.State().SetupGame(); // back to a new game's 100/100/100, as a fresh start would be
    g.SwitchTo("MainMenu");
    // What the menu's Continue does (the button itself was hidden: there was no save at the start).
    ASSERT_TRUE(g.State().LoadGame());
    EXPECT_EQ(g.Active(), "APRecap");
    Node& bar = g.Shell().ResourcesBar().BarNode();
    EXPECT_EQ(bar.Require<Label>("MoneyAmount").Text(), "250");
    EXPECT_EQ(bar.Require<Label>("ThugsAmount").Text(), "40");
    EXPECT_EQ(bar.Require<Label>("RespectAmount").Text(), "7");
}

TEST(WholeGame, ADamagedSaveGivesWayToTheBackupAndThePlayerIsToldSoInAFewWords) {
    WholeGame g;
    g.State().SetGameDay(4);
    ASSERT_TRUE(g.State().SaveGame(SavingManager::APRecap));
    g.State().SetGameDay(5);
    ASSERT_TRUE(g.State().SaveGame(SavingManager::MPRecap)); // the game day 4 save is now the backup
    std::ofstream(g.data.Path() / "SaveGame.json", std::ios::trunc) << "{ \"_gameDay\": ";
    g.State().SetupGame();
    std::vector<std::string> logged;
    Log::Sink previous = Log::SetSink([&](std::string_view line) { logged.emplace_back(line); });
    ASSERT_TRUE(g.State().LoadGame());
    Log::SetSink(previous);
    EXPECT_EQ(g.Active(), "APRecap");
    EXPECT_EQ(g.State().GameDay(), 4);
    SaveNoticeMono& notice = g.Shell().Notice();
    EXPECT_TRUE(notice.IsShown());
    EXPECT_EQ(notice.NoticeText().Text(),
              "Your saved game could not be read. The game goes on from its backup, one save earlier.");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("SaveGame.json"), std::string::npos) << "the detail is in the log";
    EXPECT_TRUE(std::filesystem::exists(g.data.Path() / "SaveGame.damaged-1.json"));
    // The chapter recap it resumed at saved again at once: the save file is whole once more.
    EXPECT_TRUE(std::filesystem::exists(g.data.Path() / "SaveGame.json"));
}

TEST(WholeGame, AFolderThatCannotBeWrittenIsToldOnceInThePlayersLanguageAndPlayGoesOn) {
    // A folder in the way of every file the game writes stops the writes, whoever runs the test.
    auto blockWrites = [](const std::filesystem::path& data) {
        for (const char* name : {"SaveGame.json.tmp", "BackupSaveGame.json.tmp", "Preferences.json.tmp"}) {
            std::filesystem::create_directories(data / name / "x");
        }
    };
    std::vector<std::string> logged;
    Log::Sink previous = Log::SetSink([&](std::string_view line) { logged.emplace_back(line); });
    {
        WholeGame g("it", std::filesystem::path(TURF_SOURCE_DIR) / "content", blockWrites);
        SaveNoticeMono& notice = g.Shell().Notice();
        EXPECT_TRUE(notice.IsShown()) << "the options could not be stored at the start";
        EXPECT_EQ(notice.NoticeText().Text(),
                  "Il gioco non può scrivere nella sua cartella dei dati: progressi e opzioni non verranno "
                  "salvati. Puoi continuare a giocare.");
        notice.Close();
        g.Shell().Options().OnMusicMuted();
        EXPECT_FALSE(g.State().SaveGame(SavingManager::APRecap));
        EXPECT_FALSE(notice.IsShown()) << "said once in a run";
        g.Tap("MainMenu", "NewGameButton");
        EXPECT_EQ(g.Active(), "GameIntro") << "play goes on";
    }
    Log::SetSink(previous);
    std::sort(logged.begin(), logged.end());
    EXPECT_EQ(std::adjacent_find(logged.begin(), logged.end()), logged.end()) << "no line twice";
}

// The content check builds the screens as the game does: what the game would refuse, it reports.
TEST(ScreensCheck, ReportsABrokenLayoutABrokenFlowAndAMissingPicture) {
    const std::filesystem::path shipped = std::filesystem::path(TURF_SOURCE_DIR) / "content";
    auto problemsWith = [&](const std::function<void(const std::filesystem::path&)>& breakIt) {
        TempFolder copy;
        std::filesystem::copy(shipped, copy.Path() / "content", std::filesystem::copy_options::recursive);
        breakIt(copy.Path() / "content");
        // As `turf check-content` does: the content's own check, then the screens built on it.
        ContentProblems problems;
        problems.Append(LoadContent(copy.Path() / "content").problems);
        CheckScreens(copy.Path() / "content", problems);
        return problems.Text();
    };
    EXPECT_EQ(problemsWith([](const std::filesystem::path&) {}), "") << "the shipped screens build";
    const std::string layout = problemsWith([](const std::filesystem::path& content) {
        std::ofstream(content / "screens/main_menu.json", std::ios::trunc) << "{ \"root\": ";
    });
    EXPECT_NE(layout.find("main_menu.json"), std::string::npos) << layout;
    const std::string flow = problemsWith([](const std::filesystem::path& content) {
        std::ofstream(content / "screens/flow.json", std::ios::trunc)
            << "{ \"start\": \"MainMenu\", \"screens\": [] }";
    });
    EXPECT_NE(flow.find("flow.json"), std::string::npos) << flow;
    // A built folder (it holds rasterised pictures) missing one of them.
    const std::string picture = problemsWith(
        [](const std::filesystem::path& content) { std::ofstream(content / "art/ui/button.png") << "png"; });
    EXPECT_NE(picture.find("art/bg/main_menu.png"), std::string::npos) << picture;
    EXPECT_EQ(picture.find("art/ui/button.png"), std::string::npos) << picture;
}

} // namespace
} // namespace turf::testing

namespace turf::testing {
namespace {

// A script may put another layout on the window, which takes the game's screens down with the old
// one; the game then closes without touching them.
TEST(WholeGame, ClosesCleanlyWhenItsScreensWereTakenDownFirst) {
    WholeGame g;
    g.root.ClearChildren();
    EXPECT_EQ(g.Active(), "");
    g.game.reset();
}

} // namespace
} // namespace turf::testing
