/*
 * Drives a real GameManagerMono, built and owned by the fixture, through creation, first frame,
 * set-up, reset, saving, music and loading. The tests act on f.game and read the effects from the
 * fixture's records, such as the music log, the screen switches and the tutorial resets, or from
 * counters subscribed to the game's events. NewRun puts a new game in place of the old one, so
 * state that shows up after it and LoadGame must have come from the save file. Subscriptions on
 * the game's own events therefore have to follow NewRun. Music and tutorial requests travel over
 * static events, which is how the game hears a MusicChangerMono it was never given.
 */
#include "game/GameManagerMono.h"
#include "support/GameFixture.h"
#include "support/TextFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace turf {
namespace {

using testing::GameFixture;

using testing::ReadText;
using testing::WriteText;

TEST(GameManagerCreation, MakesTheTracksKeepsTheScreenAwakeAndSetsUpANewGame) {
    GameFixture f;
    // The log is compared as a whole, so the order in which the four tracks are made counts as
    // well as their names.
    EXPECT_EQ(f.music.log, (std::vector<std::string>{"create MM", "create MP", "create AP", "create GI"}));
    EXPECT_EQ(f.device.keepAwakeCalls, 1);
    GameManagerMono& game = *f.game;
    EXPECT_EQ(game.GameDay(), -2);
    EXPECT_EQ(game.StartingGameDay(), -2);
    EXPECT_EQ(game.Language(), Language::IT);
    EXPECT_EQ(game.Resources(), PlayerResources(100, 100, 100));
    EXPECT_EQ(game.Characters(),
              (std::vector<Character*>{&f.CharacterAt(0), &f.CharacterAt(1), &f.CharacterAt(2)}));
    EXPECT_EQ(game.CurrentEpisode(), &f.EpisodeAt(0));
    EXPECT_EQ(game.PreviousEpisode(), nullptr);
    // Compares addresses, not contents: the game must hand out the container's own list rather
    // than a copy of it.
    EXPECT_EQ(&game.EpisodesList(), &f.episodes->Episodes());
    // The size is checked first because the loop below would pass without testing anything on an
    // empty dictionary.
    EXPECT_EQ(game.Tags().Dict().size(), 5u);
    for (const auto& [tag, value] : game.Tags().Dict()) {
        EXPECT_EQ(value, 0) << "tag " << tag;
    }
    EXPECT_EQ(game.Titles(), Titles());
    EXPECT_EQ(game.SavingManager(), SavingManager::None);
    EXPECT_FALSE(game.IsGameLoaded());
    EXPECT_TRUE(game.Missions().empty());
}

TEST(GameManagerCreation, RefusesContentThatCannotStartAGame) {
    GameFixture f;
    auto values = f.Values();
    // An empty container gives the game no first episode to stand on, so construction must throw
    // instead of leaving a null current episode. It is declared before NewRun because the values
    // hold only its address.
    EpisodesContainer none;
    values.episodesContainer = &none;
    EXPECT_THROW(f.NewRun(values), std::invalid_argument);
}

TEST(GameManagerFirstFrame, ShowsTheMenuFillsTheTextsAndSwitchesTheTutorialOffPastTheTutorialWeeks) {
    // Zero is the boundary: day -2 still belongs to the tutorial weeks, while 0 and 3 lie past
    // them.
    for (int gameDay : {-2, 0, 3}) {
        GameFixture f;
        auto values = f.Values();
        values.gameDay = gameDay;
        f.NewRun(values);
        int languageChanges = 0;
        std::vector<int> windows;
        // Subscribed after NewRun, since the event belongs to the new game, and before
        // OnFirstFrame, which raises it.
        auto a = f.game->LanguageChanged().Subscribe([&] { ++languageChanges; });
        auto b =
            TutorialMessageBoard::TutorialWindowCalled().Subscribe([&](int id) { windows.push_back(id); });
        f.game->OnFirstFrame();
        EXPECT_EQ(f.switches, std::vector<std::string>{"MainMenu"});
        EXPECT_EQ(languageChanges, 1);
        // Window id -1 is the request that turns the tutorial off. On day -2 the list must stay
        // empty, so neither that request nor an ordinary window may be raised.
        EXPECT_EQ(windows, gameDay >= 0 ? std::vector<int>{-1} : std::vector<int>{})
            << "game day " << gameDay;
    }
}

TEST(GameManagerSetup, ANewGameKeepsTheResourceRecordAndReplacesTagsTitlesAndRoster) {
    GameFixture f;
    GameManagerMono& game = *f.game;
    // These addresses are taken before the set-up and later only compared, never read through,
    // because the tags, titles and roster they point to are replaced. Code that keeps a reference
    // to one of those three across SetupGame would be left with the old object, whereas a
    // reference to the resources stays good.
    PlayerResources* resources = &game.Resources();
    PlayerTags* tags = &game.Tags();
    Titles* titles = &game.Titles();
    std::vector<Character*>* roster = &game.Characters();
    // From here on each piece of state is moved off its starting value, so that a field SetupGame
    // forgets shows up below. The resources, for instance, go from 100, 100, 100 to 0, 50, 100.
    game.Resources().SubtractResources(100, 50, 0);
    game.Tags().Dict().Set(2, 4);
    game.Titles().AddValues(Titles(1, 2, 3, 4));
    game.Characters().pop_back();
    game.SetGameDay(5);
    game.SetHasAnyResourceReachedZero(true);
    game.SetIsNextMPPhaseActive(true);
    game.SetPreviousEpisode(&f.EpisodeAt(1));
    game.SetCurrentEpisode(&f.EpisodeAt(2));
    // The played flag, the gained titles and the statistics live in the fixture's episodes and
    // characters, not in the game object. They outlast a playthrough, so a new game has to clear
    // them explicitly.
    f.EpisodeAt(1).SetHasBeenPlayed(true);
    f.EpisodeAt(1).GainedTitles().AddValues(Titles(2, 0, 0, 0));
    f.EpisodeAt(1).SetGainedNamedTitle(Title::Bloody);
    f.CharacterAt(0).CharacterData().Stats().UpdateStat(Statistic::Combat, 19);

    game.SetupGame();
    // Same address and fresh amounts: the record is refilled in place.
    EXPECT_EQ(&game.Resources(), resources);
    EXPECT_EQ(game.Resources(), PlayerResources(100, 100, 100));
    EXPECT_NE(&game.Tags(), tags);
    EXPECT_NE(&game.Titles(), titles);
    EXPECT_NE(&game.Characters(), roster);
    EXPECT_EQ(game.Tags().Dict().At(2), 0);
    EXPECT_EQ(game.Titles(), Titles());
    EXPECT_EQ(game.Characters().size(), 3u);
    // Back from day 5 to the starting day of the fixture's values, -2.
    EXPECT_EQ(game.GameDay(), -2);
    EXPECT_FALSE(game.HasAnyResourceReachedZero());
    EXPECT_TRUE(game.IsNextMPPhaseActive()); // left for the episode end to set
    EXPECT_EQ(game.CurrentEpisode(), &f.EpisodeAt(0));
    EXPECT_EQ(game.PreviousEpisode(), nullptr);
    EXPECT_FALSE(f.EpisodeAt(1).HasBeenPlayed());
    EXPECT_EQ(f.EpisodeAt(1).GainedTitles(), Titles());
    EXPECT_EQ(f.EpisodeAt(1).GainedNamedTitle(), Title::None);
    // The character's Combat was raised to 19 above; 5 is the value it starts a game with.
    EXPECT_EQ(f.CharacterAt(0).CharacterData().Stats().ValueOf(Statistic::Combat), 5);
}

TEST(GameManagerReset, DeletesTheSavesStartsOverAndResetsTheTutorialOnlyBeforeWeekOne) {
    // Day -2 starts inside the tutorial weeks and day 0 just past them, which decides whether the
    // tutorial is reset too.
    for (int startingDay : {-2, 0}) {
        GameFixture f;
        auto values = f.Values();
        values.gameDay = startingDay;
        f.NewRun(values);
        // It takes two saves to have both a main file and a backup on disk. With only one of them
        // there, the check after the reset could not show that both are deleted.
        ASSERT_TRUE(f.game->SaveGame(SavingManager::MPRecap));
        ASSERT_TRUE(f.game->SaveGame(SavingManager::APRecap));
        ASSERT_TRUE(f.game->SaveManager().DoesBackupFileExists());
        int resets = 0;
        auto token = f.game->GameReset().Subscribe([&] { ++resets; });
        // Day 8 differs from both starting days, so the later check proves that the day was set
        // back.
        f.game->SetGameDay(8);
        f.game->SetEpisodeSelectedCharacters({&f.CharacterAt(0), &f.CharacterAt(1)});
        f.game->ResetGame();
        EXPECT_FALSE(f.game->SaveManager().DoesAnySaveExists());
        EXPECT_TRUE(f.game->EpisodeSelectedCharacters().empty()) << "the old game's party is gone";
        EXPECT_EQ(f.game->GameDay(), startingDay);
        EXPECT_EQ(resets, 1);
        // One reset when starting on day -2, none when starting on day 0.
        EXPECT_EQ(f.tutorial.resets, startingDay < 0 ? 1 : 0);
    }
}

// CleanData shares the deletion, the GameReset event and the tutorial reset with ResetGame but
// leaves the running state alone: day 4 stays day 4 here, where ResetGame would go back to the
// starting day.
TEST(GameManagerReset, CleanDataWipesTheSavesWithoutANewGame) {
    GameFixture f;
    ASSERT_TRUE(f.game->SaveGame(SavingManager::MPRecap));
    f.game->SetGameDay(4);
    int resets = 0;
    auto token = f.game->GameReset().Subscribe([&] { ++resets; });
    f.game->CleanData();
    EXPECT_FALSE(f.game->SaveManager().DoesAnySaveExists());
    EXPECT_EQ(f.game->GameDay(), 4);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(f.tutorial.resets, 1);
}

TEST(GameManagerSave, RequestsFromThePlanningAndEpisodeScreensAreIgnored) {
    GameFixture f;
    // The flag is raised by hand because an accepted save clears it. If it is still set after the
    // call, the request really was ignored.
    f.game->SetIsGameLoaded(true);
    for (SavingManager ignored : {SavingManager::MPMain, SavingManager::APMain}) {
        // An ignored request still reports success, so a caller cannot take a true result as proof
        // that a file was written.
        EXPECT_TRUE(f.game->SaveGame(ignored));
        EXPECT_FALSE(f.game->SaveManager().DoesAnySaveExists());
        EXPECT_TRUE(f.game->IsGameLoaded());
        EXPECT_EQ(f.game->SavingManager(), SavingManager::None);
    }
    // The contrast to the loop: a recap request writes the file, clears the loaded flag and
    // records its save point.
    EXPECT_TRUE(f.game->SaveGame(SavingManager::MPRecap));
    EXPECT_FALSE(f.game->IsGameLoaded());
    EXPECT_EQ(f.game->SavingManager(), SavingManager::MPRecap);
    EXPECT_TRUE(f.game->SaveManager().DoesSaveFileExists());
}

TEST(GameManagerLanguage, ChangeLanguageNotifiesAndTheSetterDoesNot) {
    GameFixture f;
    int changes = 0;
    auto token = f.game->LanguageChanged().Subscribe([&] { ++changes; });
    // SetLanguage only stores the value. Code that needs the shown texts to follow has to call
    // ChangeLanguage, which raises the event as well.
    f.game->SetLanguage(Language::FR);
    EXPECT_EQ(changes, 0);
    f.game->ChangeLanguage(Language::DE);
    EXPECT_EQ(f.game->Language(), Language::DE);
    EXPECT_EQ(changes, 1);
}

// Each request as a screen raises it, and the tracks stopped and started in answer.
TEST(GameManagerMusic, AnswersEveryTrackRequestAsTheTableSays) {
    struct Case {
        MusicEvent request;
        std::vector<std::string> answer;
    };
    // The rows build on each other and must keep their order. The first AP request starts the
    // track, while the second finds it running and only stops the other three. MM differs: it is
    // started again on each request, without a stop of its own.
    const Case cases[] = {
        {MusicEvent::MM, {"stop MP", "stop AP", "stop GI", "start MM"}},
        {MusicEvent::MM, {"stop MP", "stop AP", "stop GI", "start MM"}}, // the menu track restarts
        {MusicEvent::GI, {"stop MP", "stop AP", "stop MM", "start GI"}},
        {MusicEvent::AP, {"stop MM", "stop MP", "stop GI", "start AP"}},
        {MusicEvent::AP, {"stop MM", "stop MP", "stop GI"}}, // runs on uninterrupted
        {MusicEvent::MP, {"stop MM", "stop AP", "stop GI", "start MP"}},
        {MusicEvent::None, {}},
    };
    // One game serves the whole table, because what a request does depends on the tracks started
    // by the rows before it.
    GameFixture f;
    for (const Case& c : cases) {
        // Only the log is emptied between rows; the state of the tracks carries over.
        f.music.log.clear();
        MusicChangerMono(c.request).ChangeMusicEvent();
        EXPECT_EQ(f.music.log, c.answer) << "request " << static_cast<int>(c.request);
    }
}

// The value sent for the mood is the enum value minus one, so None, which is 0, goes out as -1 and
// Aggressive as 3. Mood is sent before intensity. The pair None and -1 sends nothing at all, while
// None and 0 is a real request.
TEST(GameManagerMusic, MoodIsSentOneLowerAndIntensityAsIs) {
    GameFixture f;
    MusicChangerMono changer(MusicEvent::AP);
    f.music.log.clear();
    changer.ChangeMusicParameters(Mood::None, 0);
    changer.ChangeMusicParameters(Mood::Aggressive, 7);
    changer.ChangeMusicParameters(Mood::None, -1); // asks for nothing
    EXPECT_EQ(f.music.log,
              (std::vector<std::string>{"AP Mood=-1", "AP Intensity=0", "AP Mood=3", "AP Intensity=7"}));
}

TEST(GameManagerMusic, AGoneGameStateHearsNoMoreRequests) {
    GameFixture f;
    f.game.reset();
    // Emptied after the game is destroyed, so that anything logged during its destruction does not
    // count as an answer to a later request.
    f.music.log.clear();
    // Requests go out over static events that outlive the game. If its subscriptions did not end
    // with it, these two calls would run handlers of a destroyed object.
    MusicChangerMono(MusicEvent::MM).ChangeMusicEvent();
    MusicChangerMono().ChangeMusicParameters(Mood::Scare, 2);
    EXPECT_TRUE(f.music.log.empty());
}

// Where a continued game resumes: the save point stored in the file (the game itself only writes
// MPRecap and APRecap; the other values come from files written by hand), the current episode and
// whether a week is due. A save point with no screen to resume at (0, 9) makes the file unusable.
TEST(GameManagerLoad, ResumesAtTheScreenOfTheStoredSavePoint) {
    struct Case {
        int savingManager;
        int currentEpisode; // index into the fixture's episodes; 3 is in chapter 7
        bool weekDue;
        std::vector<std::string> switches;
    };
    // Save point 4 is the only one here where the other columns matter. With episode 2 and a week
    // due it resumes at MPIntro; without the week, or with the episode from chapter 7, it falls
    // back to APRecap. Save point 3 goes to APRecap even though a week is due.
    const Case cases[] = {
        {1, 0, false, {"MPMain"}}, {2, 0, false, {"APRecap"}}, {3, 2, true, {"APRecap"}},
        {4, 2, true, {"MPIntro"}}, {4, 2, false, {"APRecap"}}, {4, 3, true, {"APRecap"}},
    };
    for (const Case& c : cases) {
        GameFixture f;
        f.game->SetCurrentEpisode(&f.EpisodeAt(c.currentEpisode));
        f.game->SetIsNextMPPhaseActive(c.weekDue);
        // Saved as APRecap each time, so the file always contains the value 3 that the pattern
        // below looks for. Another save point here would leave the replacement without a match and
        // the row would test the wrong value.
        ASSERT_TRUE(f.game->SaveGame(SavingManager::APRecap));
        const auto path = f.game->SaveManager().Path();
        WriteText(path, std::regex_replace(ReadText(path), std::regex("\"_savingManager\": 3"),
                                           "\"_savingManager\": " + std::to_string(c.savingManager)));
        // The new game starts at the first episode, so the episode and the week flag that decide
        // the screen can only come from the file.
        f.NewRun();
        int loaded = 0;
        auto token = f.game->GameLoaded().Subscribe([&] {
            ++loaded;
            // Runs inside LoadGame. Listeners may rely on the loaded state being announced before
            // the next screen is asked for.
            EXPECT_TRUE(f.switches.empty()) << "GameLoaded comes before the switch";
        });
        ASSERT_TRUE(f.game->LoadGame());
        EXPECT_EQ(loaded, 1);
        EXPECT_TRUE(f.game->IsGameLoaded());
        // The full list is compared, so a second switch would fail as well.
        EXPECT_EQ(f.switches, c.switches)
            << "save point " << c.savingManager << ", episode " << c.currentEpisode;
    }
}

TEST(GameManagerLoad, SwitchesTheTutorialOffOnlyPastTheTutorialWeeks) {
    // Days -1 and 0 sit on either side of the boundary, so a comparison that is off by one would
    // be caught.
    for (int gameDay : {-1, 0, 2}) {
        GameFixture f;
        f.game->SetGameDay(gameDay);
        ASSERT_TRUE(f.game->SaveGame(SavingManager::MPRecap));
        f.NewRun();
        std::vector<int> windows;
        auto token =
            TutorialMessageBoard::TutorialWindowCalled().Subscribe([&](int id) { windows.push_back(id); });
        // The listener has to be in place before this call, because the tutorial request is raised
        // during the load and is not repeated for late listeners.
        ASSERT_TRUE(f.game->LoadGame());
        EXPECT_EQ(f.game->GameDay(), gameDay);
        EXPECT_EQ(windows, gameDay >= 0 ? std::vector<int>{-1} : std::vector<int>{});
    }
}

TEST(GameManagerLoad, WhenNoCopyLoadsThePlayerIsToldAndNothingMoves) {
    GameFixture f;
    ASSERT_TRUE(f.game->SaveGame(SavingManager::MPRecap));
    // Cuts the text off in the middle of a member. Only one save was made, so there is no older
    // good copy to fall back on.
    WriteText(f.game->SaveManager().Path(), "{ \"_gameDay\": ");
    // Set on the running game after the save, so that day 6 is found in no file. Still reading 6
    // at the end shows that the failed load did not touch the state.
    f.game->SetGameDay(6);
    std::vector<std::string> problems;
    int loaded = 0;
    auto a = f.game->SaveFileProblem().Subscribe([&](const std::string& text) { problems.push_back(text); });
    auto b = f.game->GameLoaded().Subscribe([&] { ++loaded; });
    const FileResult result = f.game->LoadGame();
    EXPECT_FALSE(result);
    // One message for one attempt, and it names the file so that the player can find it.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("SaveGame.json"), std::string::npos) << problems[0];
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(f.switches.empty());
    EXPECT_FALSE(f.game->IsGameLoaded());
    EXPECT_EQ(f.game->GameDay(), 6);
}

// A copy that lost only its save point holds a whole game but no screen to resume at: Continue refuses
// it, says so, and what the player saves next reads back.
TEST(GameManagerLoad, RefusesACopyWithoutItsSavePointAndSavesAfterwardsReadBack) {
    GameFixture f;
    f.game->SetGameDay(5);
    ASSERT_TRUE(f.game->SaveGame(SavingManager::MPRecap));
    const auto path = f.game->SaveManager().Path();
    // Without a backup the load has nothing to fall back on and must judge the cut copy itself.
    // Removing a file that does not exist is no error here.
    std::filesystem::remove(f.game->SaveManager().BackupPath());
    const std::string whole = ReadText(path);
    // The pattern takes the line break, the indent and the trailing comma along with the member,
    // so what remains is still valid JSON. Otherwise the load would fail for broken syntax and not
    // for the absent save point.
    const std::string cut = std::regex_replace(whole, std::regex("\n *\"_savingManager\": 2,"), "");
    // Guards the test itself: if the layout of the file changed and the pattern no longer matched,
    // the uncut file would be loaded below.
    ASSERT_NE(cut, whole);
    WriteText(path, cut);
    f.NewRun();
    std::vector<std::string> problems;
    auto token =
        f.game->SaveFileProblem().Subscribe([&](const std::string& text) { problems.push_back(text); });
    EXPECT_FALSE(f.game->LoadGame());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(path.filename().string() + ": no save point to continue from"),
              std::string::npos)
        << problems[0];
    EXPECT_FALSE(f.game->IsGameLoaded());
    EXPECT_TRUE(f.switches.empty());
    // Day 5 is in the refused copy, so reading it here would mean that the load had applied part
    // of the file.
    EXPECT_NE(f.game->GameDay(), 5);

    f.game->SetGameDay(7);
    ASSERT_TRUE(f.game->SaveGame(SavingManager::APRecap));
    // Another new game, so day 7 and the APRecap screen can only come from the save just written
    // over the refused copy.
    f.NewRun();
    ASSERT_TRUE(f.game->LoadGame());
    EXPECT_EQ(f.game->GameDay(), 7);
    EXPECT_EQ(f.switches, std::vector<std::string>{"APRecap"});
}

} // namespace
} // namespace turf
