/*
 * Checks the record of what a player read and chose, and its way through a save. Scenes and
 * choices go in as numbers between BeginEpisode and EndEpisode, and EndEpisode moves the open
 * reading to the finished ones. Lines then looks the texts up in the episodes it is given, so one
 * log reads in either language. The save tests write through the game, start a new run and load,
 * so whatever the log then holds was read from the file.
 */
#include "game/StoryLog.h"

#include "core/NarrativeEpisode.h"
#include "support/GameFixture.h"
#include "support/TextFiles.h"

#include <gtest/gtest.h>
#include <regex>

namespace turf {
namespace {

using Kind = StoryLog::Line::Kind;
using testing::GameFixture;
using testing::ReadText;
using testing::WriteText;

// Neither helper text has French, which the French check further down relies on.
LanguageTexts Both(const std::string& en, const std::string& de) {
    return LanguageTexts{{Language::EN, en}, {Language::DE, de}};
}

// Chapter 3 episode 1 "The Docks": scene 1 with two choices (both lead to scene 2), scene 2 with one
// that ends it; written in English and German.
std::unique_ptr<NarrativeEpisode> Docks() {
    auto choice = [](int next, bool last, const std::string& en, const std::string& de) {
        return NarrativeSceneChoice(next, last, Both(en, de), Statistics{}, Titles{}, PlayerResources{}, TagTable{},
                                    TagTable{}, "", "");
    };
    NarrativeScene first(1, "", Both("Fog on the water.", "Nebel auf dem Wasser."), Mood::Solitude, 1);
    // A choice is logged by its position in the scene, so the order matters: "Wait" is 0 and "Walk
    // on" is 1.
    first.AddChoice(choice(2, false, "Wait", "Warten"));
    first.AddChoice(choice(2, false, "Walk on", "Weitergehen"));
    NarrativeScene second(2, "", Both("A boat comes in.", "Ein Boot legt an."), Mood::Solitude, 1);
    second.AddChoice(choice(0, true, "Board it", "An Bord gehen"));
    std::vector<NarrativeScene> scenes;
    scenes.push_back(std::move(first));
    scenes.push_back(std::move(second));
    return std::make_unique<NarrativeEpisode>(3, 1, TextWrapper(Both("The Docks", "Die Docks")), TextWrapper{},
                                              std::move(scenes), 1, std::vector<Character*>{}, Mood::Solitude, 1);
}

TEST(StoryLog, LogsEachSceneOnceWithItsChoiceAndReadsInAnyLanguage) {
    // The episodes list holds plain pointers, so docks has to stay alive as long as Lines is
    // called with it.
    const auto docks = Docks();
    const std::vector<NarrativeEpisode*> episodes{docks.get()};
    StoryLog log;
    log.SceneShown(1);
    EXPECT_FALSE(log.Current()) << "nothing is logged outside an episode";

    log.BeginEpisode(3, 1);
    log.SceneShown(1);
    log.SceneShown(1); // retyped in another language
    // Position 1 fills the open entry of scene 1, making it {1, 1}. If the next call were not
    // ignored, it would turn into {1, 0}.
    log.ChoiceMade(1);
    log.ChoiceMade(0); // no scene waits for a choice: ignored
    log.SceneShown(2);
    EXPECT_EQ(log.Current()->entries,
              (std::vector<StoryLog::Entry>{{1, 1}, {2, StoryLog::NO_CHOICE}}));
    // Scene 2 has no answer yet, so it gives a scene line and no choice line: four lines with the
    // heading.
    EXPECT_EQ(log.Lines(episodes, Language::EN, "Chapter"),
              (std::vector<StoryLog::Line>{{Kind::Heading, "Chapter 3 \xE2\x80\x94 The Docks"},
                                           {Kind::Scene, "Fog on the water."},
                                           {Kind::Choice, "Walk on"},
                                           {Kind::Scene, "A boat comes in."}}));
    const auto german = log.Lines(episodes, Language::DE, "Kapitel");
    ASSERT_EQ(german.size(), 4u);
    EXPECT_EQ(german[2].text, "Weitergehen");

    // Answering the last scene does not close the episode by itself; EndEpisode does, and Current
    // is empty from then on.
    log.ChoiceMade(0);
    log.EndEpisode();
    EXPECT_FALSE(log.Current());
    ASSERT_EQ(log.Finished().size(), 1u);
    EXPECT_EQ(log.Lines(episodes, Language::EN, "Chapter").back(), (StoryLog::Line{Kind::Choice, "Board it"}));

    // Played again from its first scene (a continued game): the new reading starts afresh.
    log.BeginEpisode(3, 1);
    log.SceneShown(1);
    // The finished reading gives a heading, two scenes and two choices, which is 5; the new one
    // gives a heading and its first scene, which is 2.
    EXPECT_EQ(log.Lines(episodes, Language::EN, "Chapter").size(), 5u + 2u) << "the finished reading, then the new one";
}

TEST(StoryLog, WhatTheContentNoLongerHasIsLeftOut) {
    const auto docks = Docks();
    StoryLog log;
    // Episode 9/9 matches nothing and goes with its heading. In 3/1, scene 7 is unknown and is
    // dropped, scene 1 stays but loses choice 5 because it has just two, and {2, 0} is kept whole.
    log.SetFinished({{9, 9, {{1, 0}}}, {3, 1, {{7, 0}, {1, 5}, {2, 0}}}});
    EXPECT_EQ(log.Lines({docks.get()}, Language::EN, "Chapter"),
              (std::vector<StoryLog::Line>{{Kind::Heading, "Chapter 3 \xE2\x80\x94 The Docks"},
                                           {Kind::Scene, "Fog on the water."},
                                           {Kind::Scene, "A boat comes in."},
                                           {Kind::Choice, "Board it"}}));
    EXPECT_EQ(log.Lines({docks.get()}, Language::FR, "Chapitre").size(), 1u)
        << "no texts in French: the heading alone (with the chapter number)";
}

// The finished episodes go into the save and come back with Continue; the episode being played does
// not (a continued game replays it from its first scene); a save from before the log loads with none.
TEST(StoryLogSave, TheFinishedEpisodesSurviveSaveAndContinue) {
    GameFixture f;
    StoryLog& log = f.game->Story();
    log.BeginEpisode(1, 1);
    log.SceneShown(1);
    log.ChoiceMade(0);
    log.EndEpisode();
    // Left open on purpose: the save is taken with one finished episode and one still being
    // played, and just the first may come back.
    log.BeginEpisode(1, 2);
    log.SceneShown(1);
    ASSERT_TRUE(f.game->SaveGame(SavingManager::APRecap));
    const std::string written = ReadText(f.game->SaveManager().Path());
    EXPECT_NE(written.find("\"_storyLog\""), std::string::npos);
    // If "_soWrapper" were missing, find would return npos, the largest value, and this check
    // would fail too.
    EXPECT_LT(written.find("\"_soWrapper\""), written.find("\"_storyLog\"")) << "after every older member";

    f.NewRun();
    // An empty log here proves that what is found after LoadGame came from the file.
    ASSERT_TRUE(f.game->Story().Finished().empty());
    ASSERT_TRUE(f.game->LoadGame());
    EXPECT_EQ(f.game->Story().Finished(), (std::vector<StoryLog::Episode>{{1, 1, {{1, 0}}}}));
    EXPECT_FALSE(f.game->Story().Current());
    EXPECT_EQ(f.game->SaveManager().LastLoad().save.state, SaveStateManager::CopyReport::State::Sound);

    // A new game forgets it.
    f.game->ResetGame();
    EXPECT_TRUE(f.game->Story().Finished().empty());
}

TEST(StoryLogSave, AnOlderSaveWithoutTheLogLoadsWithAnEmptyOne) {
    GameFixture f;
    ASSERT_TRUE(f.game->SaveGame(SavingManager::APRecap));
    const std::string older = ReadText(f.game->SaveManager().Path());
    ASSERT_EQ(older.find("_storyLog"), std::string::npos) << "a game without a log writes the older file";

    f.NewRun();
    // Without this entry the log would be empty before the load as well, and the test could not
    // tell whether loading replaces it.
    f.game->Story().SetFinished({{1, 1, {{1, 0}}}}); // a log of the game played before the load
    ASSERT_TRUE(f.game->LoadGame());
    EXPECT_TRUE(f.game->Story().Finished().empty());
    EXPECT_EQ(f.game->SaveManager().LastLoad().save.state, SaveStateManager::CopyReport::State::Sound);
}

TEST(StoryLogSave, ADamagedLogIsRefusedWithItsPathAndTheBackupIsUsed) {
    GameFixture f;
    // The two saves differ in phase and in having a log, so the checks at the end can tell which
    // of them was loaded.
    ASSERT_TRUE(f.game->SaveGame(SavingManager::MPRecap)); // the backup, without a log
    f.game->Story().SetFinished({{1, 1, {{1, 0}}}});
    ASSERT_TRUE(f.game->SaveGame(SavingManager::APRecap));
    SaveStateManager& store = f.game->SaveManager();
    // The checksum is taken off, so only the log's own shape is judged.
    std::string text = std::regex_replace(ReadText(store.Path()), std::regex(",\n  \"_checksum\": \"[^\"]*\""), "");
    // The file still parses, but the choice is now a string where a number belongs. With one
    // episode and one scene logged, the fault sits at index 0 of both lists.
    text = std::regex_replace(text, std::regex("\"_choice\": 0"), "\"_choice\": \"first\"");
    WriteText(store.Path(), text);

    f.NewRun();
    const FileResult loaded = f.game->LoadGame();
    // The load succeeds through the backup and still carries an error text, which tells why the
    // newer file was refused.
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_NE(loaded.error.find("/_storyLog/0/_scenes/0/_choice: expected a whole number"), std::string::npos)
        << loaded.error;
    EXPECT_EQ(f.game->SaveManager().LastLoad().source, SaveStateManager::LoadResult::Source::Backup);
    EXPECT_EQ(f.game->SavingManager(), SavingManager::MPRecap);
    EXPECT_TRUE(f.game->Story().Finished().empty());
}

} // namespace
} // namespace turf
