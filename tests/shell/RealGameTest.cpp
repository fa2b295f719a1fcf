// The shell on the real game state and a small content folder: saves on disk, resuming, wiping.
#include "content/ContentLoader.h"
#include "game/GameManagerMono.h"
#include "game/SaveStateManager.h"
#include "platform/app/Log.h"
#include "shell/GameManagerShellAdapter.h"
#include "shell/MainMenuManagerMono.h"
#include "shell/SaveNoticeMono.h"
#include "support/ShellFixture.h"

#include <fstream>
#include <gtest/gtest.h>

namespace turf::testing {
namespace {

// Puts the real game, its adapter and the shell together over a given data folder. The folder and
// preferences belong to the caller, so a second instance made after the first is destroyed acts as
// a restart that knows only what is on disk.
class RealGame {
public:
    RealGame(const std::filesystem::path& dataFolder, PreferenceStore& prefs) {
        // The music state and the resources event are static and shared by the tests of this
        // process. They are cleared here and again in the destructor, so that no handler of an
        // earlier shell is called.
        MusicChangerMono::ResetForTests();
        PlayerResources::ResourcesUpdated().Clear();
        // A small finished story, so that these tests do not follow the shipped one while it is written.
        ContentLoadResult loaded =
            LoadContent(std::filesystem::path(TURF_SOURCE_DIR) / "tests/content/fixtures/minimal");
        if (!loaded.Ok()) {
            // Fatal GoogleTest assertions cannot be used in a constructor. An exception ends the
            // test and is reported with the loader's problems as its text.
            throw std::runtime_error(loaded.problems.Text());
        }
        // The pointers below are taken after this move, so they lead into the object that this
        // fixture owns for as long as the game exists.
        content = std::move(loaded.content);
        GameAuthoredValues values;
        values.gameTexts = &content->gameTexts;
        values.charactersContainer = &content->characters;
        values.episodesContainer = &content->episodes;
        values.startingCharacters = content->game.startingCharacters;
        values.gameDay = content->game.startingGameDay;
        game = std::make_unique<GameManagerMono>(values, GameServices{files, dataFolder, tracks});
        // The adapter refers to the game and the shell's services refer to the adapter, which
        // fixes the order of these steps.
        adapter = std::make_unique<GameManagerShellAdapter>(*game);
        loader = LayoutLoader::Create();
        ShellScreens::Services services{*adapter, animator, prefs, tracks, tracks, "en", {}, "0.7"};
        shell = std::make_unique<ShellScreens>(
            root, *loader, std::filesystem::path(TURF_SOURCE_DIR) / "content/screens", services);
        // The small content's text table lacks the shell's captions: they stay as keys, quietly.
        Log::Sink previous = Log::SetSink([](std::string_view) {});
        shell->Start();
        Log::SetSink(previous);
    }
    ~RealGame() {
        // The shell goes first, while the adapter, game and tracks it works with still exist. Only
        // then are the shared handlers cleared.
        shell.reset();
        MusicChangerMono::ResetForTests();
        PlayerResources::ResourcesUpdated().Clear();
    }

    // Members are destroyed in reverse order, so what others refer to comes first: the clock
    // before the animator, the content, files and tracks before the game, the game before its
    // adapter.
    Node root{"Root"};
    ManualClock clock;
    Animator animator{clock};
    PosixFileSystem files;
    RecordingTracks tracks;
    std::unique_ptr<LoadedContent> content;
    std::unique_ptr<GameManagerMono> game;
    std::unique_ptr<GameManagerShellAdapter> adapter;
    std::shared_ptr<LayoutLoader> loader;
    std::unique_ptr<ShellScreens> shell;
};

TEST(RealGame, ContinueResumesAtTheSavePointAndTheEndScreenDeletesBothSaves) {
    TempFolder data;
    PosixFileSystem files;
    PreferenceStore prefs(files, data.Path());
    {
        // This block ends the first run. The instance is gone before the second is made, and only
        // the files and the preferences carry over.
        RealGame first(data.Path(), prefs);
        EXPECT_EQ(first.shell->ActiveScreen(), "MainMenu");
        EXPECT_EQ(first.tracks.tracks.at(first.content->game.MMEvent)->playing, true);
        // Set before both saves, so the main file and the backup hold the same day.
        first.game->SetGameDay(3);
        ASSERT_TRUE(first.game->SaveGame(SavingManager::APRecap));
        ASSERT_TRUE(first.game->SaveGame(SavingManager::MPRecap)); // the first save becomes the backup
    }
    RealGame second(data.Path(), prefs);
    MainMenuManagerMono& menu = second.shell->MainMenu();
    ASSERT_TRUE(menu.ContinueGameButton().Owner().ActiveSelf());
    menu.ContinueGameButton().Tap();
    // The later save was made at MPRecap, yet the game continues at APRecap, with day 3 from the
    // file.
    EXPECT_EQ(second.shell->ActiveScreen(), "APRecap");
    EXPECT_EQ(second.game->GameDay(), 3);

    second.game->OnManagerChanged(second.shell->Switcher("EndGame"));
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "SaveGame.json"));
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "BackupSaveGame.json"));
    // Reaching the end screen also puts the running game back to its starting day, besides
    // removing the files.
    EXPECT_EQ(second.game->GameDay(), second.content->game.startingGameDay);
}

TEST(RealGame, ADamagedSaveAndBackupAreKeptAsideAndContinueIsNoLongerOffered) {
    TempFolder data;
    PosixFileSystem files;
    PreferenceStore prefs(files, data.Path());
    // Both files are spoiled, so falling back from the save to the backup cannot help either.
    for (const char* name : {"SaveGame.json", "BackupSaveGame.json"}) {
        std::ofstream(data.Path() / name) << "{ not a saved game";
    }
    // Kept aside before: a second damaged copy goes next to it, the first is not overwritten.
    std::ofstream(data.Path() / "SaveGame.damaged-1.json") << "older";
    RealGame game(data.Path(), prefs);
    MainMenuManagerMono& menu = game.shell->MainMenu();
    std::vector<std::string> logged;
    // Set after the shell was built, so that only lines caused by the tap are counted. The two bad
    // files together give a single line.
    Log::Sink previous = Log::SetSink([&](std::string_view line) { logged.emplace_back(line); });
    menu.ContinueGameButton().Tap();
    Log::SetSink(previous);
    EXPECT_EQ(game.shell->ActiveScreen(), "MainMenu");
    EXPECT_TRUE(game.shell->Notice().IsShown());
    EXPECT_FALSE(menu.ContinueGameButton().Owner().ActiveSelf());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("SaveGame.json"), std::string::npos) << logged[0];
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "SaveGame.json"));
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "BackupSaveGame.json"));
    std::ifstream older(data.Path() / "SaveGame.damaged-1.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(older), {}), "older");
    // Number 1 was taken, so the damaged save gets 2. The backup is numbered separately and starts
    // at 1.
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "SaveGame.damaged-2.json"));
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "BackupSaveGame.damaged-1.json"));
}

TEST(RealGame, AnEmptySaveIsNoGameToContinueAndIsToldAsOne) {
    TempFolder data;
    PosixFileSystem files;
    PreferenceStore prefs(files, data.Path());
    // An empty object is valid JSON, so this case gets past the parser, unlike the damaged text in
    // the test before.
    std::ofstream(data.Path() / "SaveGame.json") << "{}";
    RealGame game(data.Path(), prefs);
    // An earlier game of this run left its save point behind: it must not pass for the empty file's.
    game.game->SetGameDay(5);
    ASSERT_TRUE(game.game->SaveGame(SavingManager::APRecap));
    std::ofstream(data.Path() / "SaveGame.json", std::ios::trunc) << "{}";
    // Without a backup the load has nothing to fall back on, so its result depends on the empty
    // file alone.
    std::filesystem::remove(data.Path() / "BackupSaveGame.json");
    // The menu is made the active screen first, so that the check below can tell a load that
    // switched screens from one that stayed.
    game.game->OnManagerChanged(game.shell->Switcher("MainMenu"));
    Log::Sink previous = Log::SetSink([](std::string_view) {});
    EXPECT_FALSE(game.game->LoadGame());
    Log::SetSink(previous);
    EXPECT_EQ(game.shell->ActiveScreen(), "MainMenu");
    EXPECT_TRUE(game.shell->Notice().IsShown());
    EXPECT_EQ(game.game->GameDay(), 5) << "a load that fails changes nothing";
    // The empty file is moved aside just like one that cannot be parsed.
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "SaveGame.damaged-1.json"));
}

} // namespace
} // namespace turf::testing
