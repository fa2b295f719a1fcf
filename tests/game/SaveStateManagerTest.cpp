/*
 * Checks that a game in progress survives being saved, loaded, damaged and interrupted while it is
 * written. GameInProgress plays a fixed week into the fixture's game, and the tests save it,
 * change the files or the file system underneath, start a new run and compare what loads. Days and
 * save points act as labels: each test gives its saves different days, so the day after a load
 * tells which copy was used. A backup exists only once two saves were made, because the second
 * save turns the first one into the backup. The fault tests repeat one save or one new game with
 * the fault moved on by a step each time.
 */
#include "game/SaveStateManager.h"

#include "core/MissionTypesList.h"
#include "game/SaveFileFormat.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/GameFixture.h"
#include "support/TextFiles.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <regex>
#include <sstream>

namespace turf {
namespace {

using testing::GameFixture;

using testing::ReadText;
using testing::WriteText;

// Two types are enough to cover one and several statistics per type. Missions refer to the types
// by raw pointer, so the returned list has to stay alive as long as they are in use.
std::unique_ptr<MissionTypesList> MakeTypes() {
    // The vector is filled with push_back because a braced list would have to copy its elements,
    // and unique_ptr cannot be copied.
    std::vector<std::unique_ptr<MissionType>> types;
    types.push_back(std::make_unique<MissionType>(
        "Heist", TypeCategory::Robbery, std::vector<Statistic>{Statistic::Thievery, Statistic::Combat},
        std::vector<TextWrapper>{}));
    types.push_back(std::make_unique<MissionType>("Talk", TypeCategory::Menace,
                                                  std::vector<Statistic>{Statistic::Oratory},
                                                  std::vector<TextWrapper>{}));
    return std::make_unique<MissionTypesList>(std::move(types));
}

// A game well under way: every stored member away from its new-game value.
struct GameInProgress : GameFixture {
    // Declared ahead of planner and week, which both point into it. Members are destroyed in
    // reverse order, so the types outlive these two; moving this line below them would break that.
    std::unique_ptr<MissionTypesList> types = MakeTypes();
    MissionsGenerator planner;
    std::vector<Mission> week;

    GameInProgress() {
        // The planner gets its types and is handed to the fixture before NewRun, so the run is set
        // up with a planner that is ready. Play comes last because a new run puts the game back to
        // its new-game values.
        planner.SetMissionTypeList(types.get());
        generator = &planner;
        NewRun();
        Play();
    }

    // Kept apart from the constructor because tests that swap the file system call NewRun again,
    // which loses the played week, and then call Play to get it back. The order and the numbers
    // here are mirrored by the expected values in the round-trip and layout tests, so a change has
    // to be made in all of them.
    void Play() {
        GameManagerMono& g = *game;
        g.Resources().UpdateResources(140, 35, 60);
        // Only tags 2 and 5 are set, one of them negative. The layout test expects all five tags
        // in the file, with 0 for the three left alone.
        g.Tags().Dict().Set(2, 1);
        g.Tags().Dict().Set(5, -3);
        g.Titles().AddValues(Titles(2, 0, 1, 0));
        // Without this a second call to Play would leave four missions in the list instead of two.
        week.clear();
        // After the three resource amounts (reward, cost, not issued cost) and the types come six
        // numbers: at most 2 characters, difficulty 3, duration 2, manpower 4, starting day 1 and
        // row 0.
        week.emplace_back(PlayerResources(0, 12, 0), PlayerResources(9, 0, 0), PlayerResources(0, 15, 0),
                          std::vector<const MissionType*>{types->MissionTypes()[0], types->MissionTypes()[1]},
                          2, 3, 2, 4, 1, 0);
        week.back().AssignCharacter(CharacterAt(0).CharacterData());
        week.back().AssignCharacter(CharacterAt(3).CharacterData());
        week.back().IsAccomplished = true;
        week.emplace_back(PlayerResources(0, 0, 0), PlayerResources(0, 0, 4), PlayerResources(0, 0, 0),
                          std::vector<const MissionType*>{types->MissionTypes()[1]}, 1, 1, 1, 1, 3, 2);
        week.back().IsTraining = true;
        g.SetMissions(week);
        g.SetGameDay(3);
        g.SetIsNextMPPhaseActive(true);
        g.SetHasAnyResourceReachedZero(true);
        calendar.rows = 4;
        // The roster is deliberately not in content order: character 3 (Elsa) comes before
        // character 0 (Bruno), so a load that sorted the names or walked the content instead of
        // the stored list would be noticed.
        g.SetCharacters({&CharacterAt(3), &CharacterAt(0)});
        // This changes Bruno after he was assigned to the first mission. The layout test expects
        // 17 inside that mission as well, so a mission has to show the character's present values
        // and not those from the moment of assignment.
        CharacterAt(0).CharacterData().Stats().UpdateStat(Statistic::Loyalty, 17);
        CharacterAt(2).CharacterData().Stats().UpdateStat(Statistic::Combat, 20);
        EpisodeAt(0).SetHasBeenPlayed(true);
        EpisodeAt(0).GainedTitles().AddValues(Titles(0, 3, 0, 1));
        EpisodeAt(0).SetGainedNamedTitle(Title::BusinessWoman);
        EpisodeAt(1).SetHasBeenPlayed(true);
        // Previous and current episode are neighbours in different chapters: index 1 is stored as
        // chapter 1, episode 2, and index 2 as chapter 2, episode 1. Both numbers therefore have
        // to be right for the load to find them.
        g.SetPreviousEpisode(&EpisodeAt(1));
        g.SetCurrentEpisode(&EpisodeAt(2));
    }
};

TEST(SaveRoundTrip, AGameReadBackIntoAFreshRunIsTheSameGame) {
    GameInProgress f;
    ASSERT_TRUE(f.game->SaveGame(SavingManager::APRecap));
    // The text is kept before anything is loaded, for the comparison at the end of the test.
    const std::string written = ReadText(f.game->SaveManager().Path());

    f.NewRun(); // a new run sets up a new game over the same content
    // The calendar is cleared by hand, so the 4 rows expected below can only come from the file.
    f.calendar.rows = 0;
    // These two checks prove that the new run really forgot the old game. Without them the
    // comparisons after the load could pass on leftover values.
    ASSERT_EQ(f.game->GameDay(), -2);
    ASSERT_FALSE(f.EpisodeAt(0).HasBeenPlayed());
    ASSERT_TRUE(f.game->LoadGame());

    GameManagerMono& g = *f.game;
    EXPECT_EQ(g.Resources(), PlayerResources(140, 35, 60));
    EXPECT_EQ(g.Tags().Dict().At(2), 1);
    EXPECT_EQ(g.Tags().Dict().At(5), -3);
    EXPECT_EQ(g.Titles(), Titles(2, 0, 1, 0));
    EXPECT_EQ(g.GameDay(), 3);
    EXPECT_TRUE(g.IsNextMPPhaseActive());
    EXPECT_TRUE(g.HasAnyResourceReachedZero());
    EXPECT_EQ(g.SavingManager(), SavingManager::APRecap);
    EXPECT_EQ(f.calendar.rows, 4);
    // Compares pointers, not names: the loaded roster must hold the content's own character
    // objects, in the stored order.
    EXPECT_EQ(g.Characters(), (std::vector<Character*>{&f.CharacterAt(3), &f.CharacterAt(0)}));
    EXPECT_EQ(f.CharacterAt(0).CharacterData().Stats().ValueOf(Statistic::Loyalty), 17);
    EXPECT_EQ(f.CharacterAt(2).CharacterData().Stats().ValueOf(Statistic::Combat), 20);
    EXPECT_TRUE(f.EpisodeAt(0).HasBeenPlayed());
    EXPECT_TRUE(f.EpisodeAt(1).HasBeenPlayed());
    EXPECT_FALSE(f.EpisodeAt(2).HasBeenPlayed());
    EXPECT_EQ(f.EpisodeAt(0).GainedTitles(), Titles(0, 3, 0, 1));
    EXPECT_EQ(f.EpisodeAt(0).GainedNamedTitle(), Title::BusinessWoman);
    EXPECT_EQ(g.CurrentEpisode(), &f.EpisodeAt(2));
    EXPECT_EQ(g.PreviousEpisode(), &f.EpisodeAt(1));

    ASSERT_EQ(g.Missions().size(), 2u);
    const Mission& heist = g.Missions()[0];
    EXPECT_TRUE(heist.IsAccomplished);
    EXPECT_FALSE(heist.IsTraining);
    EXPECT_EQ(heist.Reward(), PlayerResources(0, 12, 0));
    EXPECT_EQ(heist.NotIssuedCost(), PlayerResources(0, 15, 0));
    ASSERT_EQ(heist.Types().size(), 2u);
    EXPECT_EQ(heist.Types()[0]->Name(), "Heist");
    EXPECT_EQ(heist.Types()[0]->Category(), TypeCategory::Robbery);
    EXPECT_TRUE(heist.Types()[0]->Descriptions().empty());
    ASSERT_EQ(heist.Characters().size(), 2u);
    EXPECT_EQ(heist.Characters()[1]->Name(), "Elsa");
    EXPECT_EQ(heist.Characters()[0]->Stats().ValueOf(Statistic::Loyalty), 17);
    // The required statistics follow the order of the mission's types: Heist brings Thievery and
    // Combat, then Talk adds Oratory.
    EXPECT_EQ(heist.RequiredStats(),
              (std::vector<Statistic>{Statistic::Thievery, Statistic::Combat, Statistic::Oratory}));
    EXPECT_EQ(heist.StartingDay(), 1);
    EXPECT_TRUE(g.Missions()[1].IsTraining);
    EXPECT_EQ(g.Missions()[1].Row(), 2);

    // Everything stored reads back: saving the loaded game writes the same text again.
    EXPECT_EQ(g.SaveManager().ComposeText(), written);
}

// The text of a save, member by member, is the layout of the state taken from the game.
TEST(SaveLayout, TheGameIsWrittenMemberByMember) {
    // The expected data is written out by hand rather than taken from the game, so that a member
    // which is both stored and read wrongly in the same way still shows up here, where the round
    // trip would miss it.
    GameInProgress f;
    SaveFileData expected;
    expected.numberOfRows = 4;
    expected.resources = SaveFileData::Resources{{140, 35, 60}};
    expected.tags = std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 0}, {4, 0}, {5, -3}};
    expected.titles = SaveFileData::TitleScores{{2, 0, 1, 0}};
    SaveFileData::Mission heist;
    heist.isAccomplished = true;
    heist.reward.amounts = {0, 12, 0};
    heist.cost.amounts = {9, 0, 0};
    heist.notIssuedCost.amounts = {0, 15, 0};
    // Statistics are stored as numbers: Thievery is 2, Combat 1 and Oratory 3. The category is a
    // number too, 1 for Robbery and 10 for Menace, so renumbering either enum changes the layout
    // of the save.
    heist.types = {{"Heist", 1, {2, 1}}, {"Talk", 10, {3}}};
    heist.maxCharacters = 2;
    heist.difficulty = 3;
    heist.duration = 2;
    heist.manpower = 4;
    // Each row holds six statistics with Combat first and Loyalty last. Bruno's 17 is the value
    // set in Play; his other five are the ones he started with.
    heist.characters = {{"Bruno", {{5, 6, 7, 8, 9, 17}}}, {"Elsa", {{8, 6, 7, 8, 9, 10}}}};
    heist.startingDay = 1;
    heist.requiredStats = {2, 1, 3};
    // Members not set here rely on the defaults of the struct. Play gives this mission 1 for its
    // character limit, difficulty, duration and manpower, so those defaults have to be written as
    // 1 for the texts to match.
    SaveFileData::Mission training;
    training.isTraining = true;
    training.cost.amounts = {0, 0, 4};
    training.types = {{"Talk", 10, {3}}};
    training.startingDay = 3;
    training.row = 2;
    training.requiredStats = {3};
    expected.missions = std::vector<SaveFileData::Mission>{heist, training};
    expected.gameDay = 3;
    expected.isNextMPPhaseActive = true;
    expected.hasAnyResourceReachedZero = true;
    expected.savingManager = 3;
    SaveFileData::Snapshot snapshot;
    snapshot.currentChapter = 2;
    snapshot.currentEpisode = 1;
    snapshot.previousChapter = 1;
    snapshot.previousEpisode = 2;
    snapshot.playingCharacters = {"Elsa", "Bruno"};
    snapshot.charactersStats = {
        {{5, 6, 7, 8, 9, 17}}, {{6, 6, 7, 8, 9, 10}}, {{20, 6, 7, 8, 9, 10}}, {{8, 6, 7, 8, 9, 10}}};
    // One entry per episode of the content, in content order, and the same goes for the two title
    // lists below. An episode that gained nothing still takes its place, as an empty score row or
    // a 0.
    snapshot.haveBeenPlayed = {true, true, false, false};
    snapshot.gainedTitles = {{{0, 3, 0, 1}}, {}, {}, {}};
    snapshot.gainedNamedTitles = {2, 0, 0, 0};
    expected.soWrapper = snapshot;

    ASSERT_TRUE(f.game->SaveGame(SavingManager::APRecap));
    const std::string text = ReadText(f.game->SaveManager().Path());
    EXPECT_EQ(text, SaveFileFormat::Write(expected));
    // With a start position of 0, rfind can match only at the very beginning, so this tests a
    // prefix. It pins the indentation and the first member literally, which the comparison above
    // cannot do because both of its sides use the same writer.
    EXPECT_NE(text.rfind("{\n  \"_MPCalendarManager\": {\n    \"_numberOfRows\": 4\n  },\n", 0),
              std::string::npos);
}

TEST(SaveFiles, TheSecondSaveMakesTheBackupFromTheFirst) {
    GameInProgress f;
    SaveStateManager& store = f.game->SaveManager();
    EXPECT_FALSE(store.DoesAnySaveExists());
    ASSERT_TRUE(f.game->SaveGame(SavingManager::MPRecap));
    EXPECT_TRUE(store.DoesSaveFileExists());
    EXPECT_FALSE(store.DoesBackupFileExists());
    const std::string first = ReadText(store.Path());
    // The day is changed so that the two saves differ; with equal texts the checks below could not
    // tell the save from its backup.
    f.game->SetGameDay(4);
    ASSERT_TRUE(f.game->SaveGame(SavingManager::APRecap));
    EXPECT_EQ(ReadText(store.BackupPath()), first);
    EXPECT_NE(ReadText(store.Path()), first);
    EXPECT_EQ(store.Path(), f.folder.Path().string() + "/SaveGame.json");
    EXPECT_EQ(store.BackupPath(), f.folder.Path().string() + "/BackupSaveGame.json");
    ASSERT_TRUE(store.DeleteSaves());
    EXPECT_FALSE(store.DoesAnySaveExists());
    EXPECT_TRUE(store.DeleteSaves()) << "deleting missing files is no error";
}

TEST(SaveFiles, ABackupAloneStillContinuesTheGame) {
    GameInProgress f;
    ASSERT_TRUE(f.game->SaveGame(SavingManager::MPRecap));
    f.game->SetGameDay(4);
    ASSERT_TRUE(f.game->SaveGame(SavingManager::APRecap));
    // Removing the newer file leaves the copy of the first save, which was made on day 3 at
    // MPRecap. The load must bring back both of these and not day 4 at APRecap.
    std::filesystem::remove(f.game->SaveManager().Path());
    f.NewRun();
    EXPECT_TRUE(f.game->SaveManager().DoesAnySaveExists());
    ASSERT_TRUE(f.game->LoadGame());
    EXPECT_EQ(f.game->GameDay(), 3);
    EXPECT_EQ(f.game->SavingManager(), SavingManager::MPRecap);
}

TEST(SaveFiles, ASecondLoadInOneRunGivesTheStoredRosterAndMissionsOnly) {
    GameInProgress f;
    ASSERT_TRUE(f.game->SaveGame(SavingManager::APRecap));
    ASSERT_TRUE(f.game->LoadGame());
    // The extra character is in the game but not in the file. The second load has to replace the
    // roster; if it appended, the stored names would come on top of what is there.
    f.game->Characters().push_back(&f.CharacterAt(1));
    ASSERT_TRUE(f.game->LoadGame());
    EXPECT_EQ(f.game->Characters(), (std::vector<Character*>{&f.CharacterAt(3), &f.CharacterAt(0)}));
    EXPECT_EQ(f.game->Missions().size(), 2u);
    EXPECT_EQ(f.week.size(), 2u) << "the week's own list is left alone";
    // Saving after the load clears the loaded flag and stores the new save point.
    EXPECT_TRUE(f.game->IsGameLoaded());
    ASSERT_TRUE(f.game->SaveGame(SavingManager::MPRecap));
    EXPECT_FALSE(f.game->IsGameLoaded());
    EXPECT_NE(ReadText(f.game->SaveManager().Path()).find("\"_savingManager\": 2"), std::string::npos);
}

TEST(SaveFiles, AfterALoadTheResourceRecordIsTheSameObjectHoldingTheStoredAmounts) {
    GameInProgress f;
    ASSERT_TRUE(f.game->SaveGame(SavingManager::APRecap));
    // The address is remembered because a load must fill the existing record. Whoever holds a
    // pointer to it would otherwise be left with the old object.
    PlayerResources* resources = &f.game->Resources();
    f.game->Resources().UpdateResources(1, 1, 1);
    f.game->Tags().Dict().Set(2, 9);
    ASSERT_TRUE(f.game->LoadGame());
    EXPECT_EQ(f.game->Tags().Dict().At(2), 1);
    EXPECT_EQ(&f.game->Resources(), resources);
    EXPECT_EQ(f.game->Resources().ResourceWrappers().size(), 3u);
    EXPECT_EQ(f.game->Resources(), PlayerResources(140, 35, 60));
}

TEST(SaveFiles, NoPreviousEpisodeIsStoredAsZerosAndReadsBackAsNone) {
    GameFixture f;
    ASSERT_TRUE(f.game->SaveGame(SavingManager::MPRecap));
    const std::string text = ReadText(f.game->SaveManager().Path());
    EXPECT_NE(text.find("\"_previousChapter\": 0,\n    \"_previousEpisode\": 0,"), std::string::npos);
    // A previous episode is set after saving, so the null expected below has to be the work of the
    // load: the stored zeros must clear the pointer, not leave it as it was.
    f.game->SetPreviousEpisode(&f.EpisodeAt(2));
    ASSERT_TRUE(f.game->LoadGame());
    EXPECT_EQ(f.game->PreviousEpisode(), nullptr);
}

// The fields a check is made from, and the state a rejected load must leave alone.
struct Observed {
    // The members are values of the game, its roster, its story position, one character and one
    // episode, so a load that stops after applying only some of these areas makes two observations
    // differ.
    std::int32_t gameDay;
    PlayerResources resources;
    // Compared by address and order, as is the current episode below. An equal-looking copy of a
    // character would count as a change.
    std::vector<Character*> roster;
    NarrativeEpisode* current;
    int combat;
    bool played;
    bool operator==(const Observed&) const = default;
};

// Resources and roster are copied into the result, so an observation made before a load keeps its
// values whatever the load does to the game.
Observed Observe(GameFixture& f) {
    return {f.game->GameDay(),
            f.game->Resources(),
            f.game->Characters(),
            f.game->CurrentEpisode(),
            f.CharacterAt(2).CharacterData().Stats().ValueOf(Statistic::Combat),
            f.EpisodeAt(0).HasBeenPlayed()};
}

TEST(SaveDamage, FilesThatDoNotFitTheContentAreRejectedWithTheirReason) {
    struct Case {
        const char* what;
        const char* pattern;
        std::string replacement;
        const char* reason;
    };
    // Patterns are regular expressions, hence the escaped bracket, and each match in the text is
    // replaced, not just the first. The short list shows how a case works: the pattern takes out
    // the first of four played flags, and the reason has to name 3 entries for 4 episodes.
    const Case cases[] = {
        {"unknown roster name", "\"Elsa\",\n      \"Bruno\"", "\"Elsa\",\n      \"Zeno\"",
         "no character is called \"Zeno\""},
        {"unknown current episode", "\"_currentChapter\": 2", "\"_currentChapter\": 5",
         "no episode 1 in chapter 5"},
        {"short played list", "\"_haveBeenPlayed\": \\[\n      true,", "\"_haveBeenPlayed\": [",
         "_haveBeenPlayed: 3 entries for the 4 episodes"},
        {"wrong type", "\"_gameDay\": 3", "\"_gameDay\": \"3\"", "_gameDay"},
        {"number too large", "\"_gameDay\": 3", "\"_gameDay\": 1e400", "number overflow"},
        {"nested a million deep", "\"_gameDay\": 3",
         "\"_gameDay\": " + std::string(1000000, '[') + std::string(1000000, ']'), "levels deep"},
        // A tag the story lacks, one tag fewer than the story has (a new game's value would stand in).
        {"undeclared tag", "\"3\": 0", "\"9\": 0", "the story has no tag 9"},
        {"a tag fewer", ",\n      \"3\": 0", "", "4 tags for the 5 tags of the story"},
        {"unknown mission type", "\"_name\": \"Talk\"", "\"_name\": \"Tall\"",
         "no mission type is called \"Tall\""},
        {"unknown mission character", "\"_name\": \"Bruno\"", "\"_name\": \"Brunp\"",
         "no character is called \"Brunp\""},
        {"unknown previous episode", "\"_previousEpisode\": 2", "\"_previousEpisode\": 6",
         "no episode 6 in chapter 1"},
        {"roster name twice", "\"Elsa\",\n      \"Bruno\"", "\"Elsa\",\n      \"Elsa\"",
         "in the roster twice"},
        {"save point never written", "\"_savingManager\": 3", "\"_savingManager\": 0", "no save point 0"},
    };
    for (const Case& c : cases) {
        GameInProgress f;
        // A single save means there is no backup, so the load has nothing to fall back on and the
        // reason for the refusal reaches the result.
        ASSERT_TRUE(f.game->SaveGame(SavingManager::APRecap));
        const auto path = f.game->SaveManager().Path();
        const std::string damaged = std::regex_replace(ReadText(path), std::regex(c.pattern), c.replacement);
        // Guards the case itself: if the layout changes and a pattern no longer matches, the test
        // fails here instead of loading an undamaged file.
        ASSERT_NE(damaged, ReadText(path)) << c.what;
        WriteText(path, damaged);
        // The game is moved away from the file first, to day -1 against the stored 3 and Combat 3
        // against the stored 20. A load that applied part of the file before refusing it would
        // change what is observed.
        f.game->SetGameDay(-1);
        f.CharacterAt(2).CharacterData().Stats().UpdateStat(Statistic::Combat, 3);
        const Observed before = Observe(f);
        const FileResult result = f.game->LoadGame();
        EXPECT_FALSE(result) << c.what;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.what << ": " << result.error;
        EXPECT_NE(result.error.find("SaveGame.json"), std::string::npos) << result.error;
        EXPECT_TRUE(Observe(f) == before) << c.what;
        EXPECT_TRUE(f.switches.empty());
    }
}

// Every kind of damage to the save: cut short at many places, filled with zero bytes, single bits
// flipped. None may load as it stands (or it must load as a valid game); the backup carries on.
TEST(SaveDamage, ADamagedSaveFallsBackToTheBackupAndTwoDamagedCopiesChangeNothing) {
    GameInProgress f;
    ASSERT_TRUE(f.game->SaveGame(SavingManager::MPRecap)); // becomes the backup: game day 3
    f.game->SetGameDay(4);
    ASSERT_TRUE(f.game->SaveGame(SavingManager::APRecap));
    const auto path = f.game->SaveManager().Path();
    const auto backup = f.game->SaveManager().BackupPath();
    const std::string good = ReadText(path);
    const std::string goodBackup = ReadText(backup);

    std::vector<std::string> damaged;
    // Every cut near both ends, and a hundred spread over the rest (the format's own tests cut at
    // every offset).
    for (std::size_t cut = 0; cut < good.size() - 2;
         cut += (cut < 40 || cut + 40 > good.size()) ? 1 : good.size() / 100) {
        damaged.push_back(good.substr(0, cut));
    }
    damaged.push_back(std::string(good.size(), '\0'));
    // The fixed seed gives the same 60 flips on each run, so a failure can be repeated.
    std::mt19937 random(1234);
    for (int i = 0; i < 60; ++i) {
        std::string flipped = good;
        // Picks one byte of the text and inverts one of its eight bits, so the length stays the
        // same and just one character differs.
        flipped[random() % flipped.size()] ^= static_cast<char>(1u << (random() % 8));
        damaged.push_back(flipped);
    }
    int rejected = 0;
    for (const std::string& text : damaged) {
        WriteText(path, text);
        // The backup is written afresh for each text, so no case depends on what an earlier load
        // left in the folder.
        WriteText(backup, goodBackup);
        // Day -7 is in neither file, so a day of 3 afterwards proves that the backup was really
        // applied.
        f.game->SetGameDay(-7);
        const FileResult loaded = f.game->LoadGame();
        ASSERT_TRUE(loaded);
        // Compares two truths: the message names the save exactly when the day is the backup's. A
        // load can succeed and still carry a message, so the error text alone does not mean
        // failure.
        EXPECT_EQ(f.game->GameDay() == 3, loaded.error.find("SaveGame.json") != std::string::npos);
        // A flipped bit inside a number or a boolean can still leave a sound save (a day of 5 or 0);
        // it must then have loaded from the save itself.
        if (f.game->GameDay() == 3) {
            ++rejected;
        }
    }
    // The checksum catches the flips that leave a valid save (a day of 5 or 0) as well.
    EXPECT_EQ(rejected, static_cast<int>(damaged.size()));

    // Both copies damaged: the player is told and the game is untouched.
    WriteText(path, good.substr(0, good.size() / 2));
    WriteText(backup, std::string(100, '\0'));
    f.game->SetGameDay(-7);
    const Observed before = Observe(f);
    const FileResult result = f.game->LoadGame();
    EXPECT_FALSE(result);
    // The longer name is searched because it contains the shorter one: finding just
    // "SaveGame.json" would not prove that the backup was tried too.
    EXPECT_NE(result.error.find("BackupSaveGame.json"), std::string::npos) << result.error;
    EXPECT_TRUE(Observe(f) == before);
}

// A save point when a save and a backup exist: a failure or a crash at every step of the write
// leaves, in a new run, a game that loads with either the old or the new content.
TEST(SaveFaults, AFailureOrCrashAtEveryStepLeavesALoadableOldOrNewSave) {
    for (auto mode :
         {testing::FaultInjectingFileSystem::Mode::Fail, testing::FaultInjectingFileSystem::Mode::Crash}) {
        // There is no upper bound because the number of steps is learned on the way. If a save
        // took 12 steps, faults would hit steps 0 to 11, and with 12 the save would run through
        // untouched and end the loop.
        for (int step = 0;; ++step) {
            GameInProgress f;
            testing::FaultInjectingFileSystem faulty;
            f.fileSystem = &faulty;
            f.NewRun();
            f.Play();
            f.game->SetGameDay(1);
            // Days 1, 2 and 3 label the backup, the save and the attempted save, so the loaded day
            // says which content survived.
            ASSERT_TRUE(f.game->SaveGame(SavingManager::MPRecap));
            f.game->SetGameDay(2);
            ASSERT_TRUE(f.game->SaveGame(SavingManager::MPRecap)); // old: day 2, backup: day 1
            f.game->SetGameDay(3);
            faulty.Arm(step, mode);
            bool crashed = false;
            bool reported = false;
            try {
                reported = !f.game->SaveGame(SavingManager::APRecap);
            } catch (const testing::SimulatedCrash&) {
                crashed = true;
            }
            // The count tells whether the fault was reached: a step at or beyond it means that the
            // save finished without one.
            const int steps = faulty.StepCount();
            faulty.Disarm();
            if (step >= steps) {
                EXPECT_GT(step, 4) << "a save takes several steps";
                break; // every step has had its fault
            }
            (void)crashed;
            (void)reported;
            // Stands for restarting the program: what loads next has to come from the files, not
            // from the game in memory.
            f.NewRun();
            ASSERT_TRUE(f.game->LoadGame()) << "step " << step;
            EXPECT_TRUE(f.game->GameDay() == 2 || f.game->GameDay() == 3) << "step " << step;
            // The backup on its own loads too, and holds an older complete save.
            std::filesystem::remove(f.game->SaveManager().Path());
            f.NewRun();
            // A fault may leave no backup, which is accepted because the load above already
            // succeeded. If there is one, it holds day 1 when the old backup is still in place and
            // day 2 when the old save has taken over that role.
            if (f.game->SaveManager().DoesBackupFileExists()) {
                ASSERT_TRUE(f.game->LoadGame()) << "backup after step " << step;
                EXPECT_TRUE(f.game->GameDay() == 1 || f.game->GameDay() == 2) << "step " << step;
            }
        }
    }
}

} // namespace
} // namespace turf

namespace turf {
namespace {

// Which copy a continued game comes from when the save is damaged in ways that still read: a member
// lost to a flipped bit in its name, a value changed after writing, or a save from before the
// checksum. A whole backup wins over a damaged save; with no better copy the damaged one loads and
// the result says so.
TEST(SaveDamage, AWholeBackupWinsOverAnIncompleteOrAlteredSave) {
    using State = SaveStateManager::CopyReport::State;
    using Source = SaveStateManager::LoadResult::Source;
    // Each case damages the newer save of day 4 by one replacement and states how the copy must be
    // judged, where the game comes from and on which day it stands. The backup is the save of day
    // 3.
    struct Case {
        const char* what;
        const char* pattern;
        const char* replacement;
        State saveState;
        bool withBackup;
        Source source;
        int gameDay;
    };
    // A missing checksum still counts as sound, while a checksum under a wrong name counts as
    // altered. In the fifth case the day itself is the lost member, so the game keeps the -7 it
    // had before the load; the sixth has all its members and loads day 4.
    const Case cases[] = {
        {"member name flipped", "\"_soWrapper\"", "\"_snWrapper\"", State::Incomplete, true, Source::Backup,
         3},
        {"amount changed", "\"Amount\": 140", "\"Amount\": 500", State::Altered, true, Source::Backup, 3},
        {"checksum name flipped", "\"_checksum\"", "\"_chedksum\"", State::Altered, true, Source::Backup, 3},
        {"older save", ",\n  \"_checksum\": \"[^\"]*\"", "", State::Sound, true, Source::Save, 4},
        {"member name flipped, no backup", "\"_gameDay\"", "\"_gameDby\"", State::Incomplete, false,
         Source::Save, -7},
        {"amount changed, no backup", "\"Amount\": 140", "\"Amount\": 500", State::Altered, false,
         Source::Save, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameInProgress f;
        ASSERT_TRUE(f.game->SaveGame(SavingManager::MPRecap)); // becomes the backup: game day 3
        f.game->SetGameDay(4);
        ASSERT_TRUE(f.game->SaveGame(SavingManager::APRecap));
        SaveStateManager& store = f.game->SaveManager();
        const std::string damaged =
            std::regex_replace(ReadText(store.Path()), std::regex(c.pattern), c.replacement);
        ASSERT_NE(damaged, ReadText(store.Path()));
        WriteText(store.Path(), damaged);
        if (!c.withBackup) {
            std::filesystem::remove(store.BackupPath());
        }
        f.NewRun();
        // A day found in neither file, so it shows when the load did not set the day at all.
        f.game->SetGameDay(-7);
        const FileResult loaded = f.game->LoadGame();
        ASSERT_TRUE(loaded) << loaded.error;
        const SaveStateManager::LoadResult& result = f.game->SaveManager().LastLoad();
        EXPECT_EQ(result.save.state, c.saveState);
        EXPECT_EQ(result.source, c.source);
        EXPECT_EQ(f.game->GameDay(), c.gameDay);
        // True only for the last two cases: a damaged save with a backup beside it is passed over,
        // and a sound save is not damaged.
        EXPECT_EQ(result.UsedDamagedCopy(), c.saveState != State::Sound && !c.withBackup);
        if (c.saveState == State::Sound) {
            EXPECT_TRUE(loaded.error.empty()) << loaded.error;
            // Loading without a message does not mean that the content was checked: with no
            // checksum in the file the copy is sound but not verified.
            EXPECT_FALSE(result.save.verified);
        } else {
            // The load succeeded, and the error text serves as a note to the player. It names the
            // damaged file and says which of the two ways was taken.
            EXPECT_NE(loaded.error.find("SaveGame.json"), std::string::npos) << loaded.error;
            EXPECT_NE(loaded.error.find(c.withBackup ? "continued from the backup" : "as it is"),
                      std::string::npos)
                << loaded.error;
        }
        if (c.saveState == State::Incomplete) {
            EXPECT_EQ(result.save.missingMembers.size(), 1u);
        }
    }
}

} // namespace
} // namespace turf

namespace turf {
namespace {

using testing::FaultInjectingFileSystem;

// Every error number the system has (and a write that takes nothing) at every system call a save
// makes over an existing save and backup: afterwards the two files are the old pair or the new pair,
// the result says which, nothing interrupted by a signal is reported, and a failure leaves no
// temporary file.
TEST(SaveFaults, EveryErrorAtEveryCallLeavesTheOldPairOrTheNewPairAndSaysWhich) {
    GameInProgress f;
    FaultInjectingFileSystem faulty;
    f.fileSystem = &faulty;
    f.NewRun();
    f.Play();
    SaveStateManager& store = f.game->SaveManager();
    f.game->SetGameDay(1);
    ASSERT_TRUE(f.game->SaveGame(SavingManager::MPRecap));
    f.game->SetGameDay(2);
    ASSERT_TRUE(f.game->SaveGame(SavingManager::MPRecap));
    const std::string oldBackup = ReadText(store.BackupPath());
    const std::string oldSave = ReadText(store.Path());
    f.game->SetGameDay(3);
    // Steps count from 0, so -1 matches none of them: this save runs without a fault and only the
    // calls are counted.
    faulty.Arm(-1, FaultInjectingFileSystem::Mode::Fail);
    ASSERT_TRUE(f.game->SaveGame(SavingManager::APRecap));
    // The game is not changed after this point, so each save in the loop must write this same text
    // and can be compared with it as a whole.
    const std::string newSave = ReadText(store.Path());
    const int steps = faulty.StepCount();
    ASSERT_GE(steps, 12) << "check, write, rotate, sync";
    faulty.Disarm();

    // WRITE_NOTHING and the numbers 1 to 133 make 134 faults for each call. With 12 calls that
    // would be 1608 saves.
    std::vector<int> errors{PosixFileSystem::WRITE_NOTHING};
    for (int error = 1; error <= 133; ++error) {
        errors.push_back(error);
    }
    // The two side files a save may leave behind: the new text before it takes the place of the
    // save, and the former backup while the files change places.
    const auto temp = store.Path().string() + ".tmp";
    const auto older = store.BackupPath().string() + ".old";
    int oldPairs = 0, newPairs = 0, notes = 0;
    for (int step = 0; step < steps; ++step) {
        for (int error : errors) {
            SCOPED_TRACE("call " + std::to_string(step) + ", error " + std::to_string(error));
            // Restores the old pair and clears the side files, so each fault meets the same
            // starting point and anything left over belongs to this save.
            WriteText(store.Path(), oldSave);
            WriteText(store.BackupPath(), oldBackup);
            std::filesystem::remove(temp);
            std::filesystem::remove(older);
            faulty.Arm(step, FaultInjectingFileSystem::Mode::Fail, error);
            const FileResult result = f.game->SaveGame(SavingManager::APRecap);
            faulty.Disarm();
            const std::string save = ReadText(store.Path());
            const std::string backup = ReadText(store.BackupPath());
            const bool oldPair = save == oldSave && backup == oldBackup;
            // In the new pair the former save has become the backup. A new save beside the old
            // backup, or one file missing, matches neither pair and fails the test.
            const bool newPair = save == newSave && backup == oldSave;
            ASSERT_TRUE(oldPair || newPair) << result.error;
            // The result follows the files, not the fault: when the new pair is in place, an error
            // in a later call does not turn the save into a failed one and can only add a note.
            EXPECT_EQ(result.ok, newPair) << result.error;
            // A file left over is always in the note (but a delete told that the file is not there
            // has nothing to report).
            if ((std::filesystem::exists(older) || std::filesystem::exists(temp)) && error != ENOENT) {
                EXPECT_FALSE(result.error.empty());
            }
            if (error == EINTR) {
                // An interrupted call has to be repeated until it works, so the save completes as
                // if nothing had happened and without a note.
                EXPECT_TRUE(newPair && result.error.empty()) << result.error;
            }
            if (!result.ok) {
                EXPECT_FALSE(std::filesystem::exists(temp));
                EXPECT_NE(result.error.find("could not be saved"), std::string::npos) << result.error;
            }
            oldPairs += oldPair;
            newPairs += newPair;
            notes += newPair && !result.error.empty();
        }
    }
    std::cout << "[ figures  ] " << steps << " calls x " << errors.size() << " errors: " << oldPairs
              << " old pairs (reported as not saved), " << newPairs << " new pairs (" << notes
              << " with a note)\n";
}

// A new game deletes the older copies first and stops at a delete that fails: whatever is left is
// never the backup alone, and the player hears of the failure.
TEST(SaveFaults, ANewGameNeverLeavesAnOlderGameBehindAndAFailedDeleteIsTold) {
    GameInProgress f;
    FaultInjectingFileSystem faulty;
    f.fileSystem = &faulty;
    f.NewRun();
    SaveStateManager& store = f.game->SaveManager();
    ASSERT_TRUE(f.game->SaveGame(SavingManager::MPRecap));
    ASSERT_TRUE(f.game->SaveGame(SavingManager::APRecap));
    const std::string save = ReadText(store.Path());
    const std::string backup = ReadText(store.BackupPath());
    // A run without a fault records the number and the kinds of the calls a deletion makes while
    // both files exist. The loop puts both files back each time, so the same step means the same
    // call there.
    faulty.Arm(-1, FaultInjectingFileSystem::Mode::Fail);
    ASSERT_TRUE(store.DeleteSaves());
    const int steps = faulty.StepCount();
    const std::vector<FileStep> kinds = faulty.Steps();
    faulty.Disarm();
    std::vector<std::string> problems;
    // ResetGame gives no result to look at here, so a failed deletion can be seen only through
    // this event.
    auto token =
        f.game->SaveFileProblem().Subscribe([&](const std::string& text) { problems.push_back(text); });
    for (auto mode : {FaultInjectingFileSystem::Mode::Fail, FaultInjectingFileSystem::Mode::Crash}) {
        for (int step = 0; step < steps; ++step) {
            for (int error : {EIO, EACCES, EROFS, EBUSY, EINTR}) {
                SCOPED_TRACE("call " + std::to_string(step) + ", error " + std::to_string(error));
                WriteText(store.Path(), save);
                WriteText(store.BackupPath(), backup);
                problems.clear();
                faulty.Arm(step, mode, error);
                bool crashed = false;
                try {
                    // The steps were recorded from DeleteSaves but are used here on ResetGame.
                    // This works as long as a new game begins with that same deletion; file calls
                    // placed ahead of it would shift the indexes into kinds.
                    f.game->ResetGame();
                } catch (const testing::SimulatedCrash&) {
                    crashed = true;
                }
                // Disarmed before looking at the folder, so the checks below run without the
                // fault.
                faulty.Disarm();
                const bool saveLeft = store.DoesSaveFileExists();
                const bool backupLeft = store.DoesBackupFileExists();
                // Both files, the save alone or neither may remain. The backup alone is ruled out
                // because it still loads, and the player would then continue a game older than the
                // last save. This is why the backup has to be deleted before the save.
                EXPECT_FALSE(backupLeft && !saveLeft) << "the older game alone";
                if (saveLeft) {
                    EXPECT_EQ(ReadText(store.Path()), save);
                }
                if (!crashed) {
                    // A problem is expected only when a removal itself failed and a file is still
                    // there. Faults in other kinds of calls must stay silent, and so must an
                    // interrupted removal, which is repeated until both files are gone.
                    const bool failedDelete = mode == FaultInjectingFileSystem::Mode::Fail &&
                                              error != EINTR && kinds[step] == FileStep::Remove &&
                                              (saveLeft || backupLeft);
                    EXPECT_EQ(problems.size(), failedDelete ? 1u : 0u);
                    if (error == EINTR) {
                        EXPECT_FALSE(saveLeft || backupLeft);
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace turf
