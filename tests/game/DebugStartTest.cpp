// The debug start: the places it reads, and new games played by the rules to an episode, a scene or a
// week of the shipped story, holding what such a play-through holds there.
#include "authoring/DebugStart.h"

#include "authoring/BalanceSimulator.h"
#include "content/ContentLoader.h"
#include "game/GameManagerMono.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace turf::testing {
namespace {

// A place is either chapter.episode with an optional scene, or week:number. Parts the text does
// not give stay 0, so 0 means "not asked for" and cannot be accepted as a number in the text.
TEST(DebugStart, ReadsEpisodesScenesAndWeeksAndRefusesAnythingElse) {
    struct Case {
        const char* text;
        int chapter, episode, scene, week;
    };
    for (const Case& c : {Case{"5.2", 5, 2, 0, 0}, Case{"5.2.1", 5, 2, 1, 0}, Case{"12.10.31", 12, 10, 31, 0},
                          Case{"week:8", 0, 0, 0, 8}, Case{"week:1", 0, 0, 0, 1}}) {
        std::string error;
        const auto place = DebugStart::Parse(c.text, error);
        ASSERT_TRUE(place) << c.text << ": " << error;
        EXPECT_EQ(place->chapter, c.chapter) << c.text;
        EXPECT_EQ(place->episode, c.episode) << c.text;
        EXPECT_EQ(place->scene, c.scene) << c.text;
        EXPECT_EQ(place->week, c.week) << c.text;
    }
    // Each text breaks the form in its own way: a missing or surplus part, a zero, a sign, a wrong
    // separator, a capital letter, trailing characters, or a week too large for a 32-bit int.
    for (const char* bad : {"",
                            "5",
                            "5.",
                            ".2",
                            "5.2.",
                            "5.2.1.1",
                            "0.1",
                            "5.0",
                            "5.2.0",
                            "-5.2",
                            "5.x",
                            "5,2",
                            "week:",
                            "week:0",
                            "week:-1",
                            "week:8x",
                            "week 8",
                            "Week:8",
                            "week:99999999999",
                            "c5e2s1"}) {
        std::string error;
        EXPECT_FALSE(DebugStart::Parse(bad, error)) << bad;
        // The message has to tell the user which form was expected, not merely that parsing
        // failed.
        EXPECT_NE(error.find("expected"), std::string::npos) << bad << ": " << error;
    }
}

// Loads the shipped content and plays on it through the simulator's game. The simulator is built
// from the content and declared after it, so it is destroyed first; keep the two members in that
// order.
class DebugStartOnTheStory : public ::testing::Test {
protected:
    void SetUp() override {
        auto loaded = LoadContent(TURF_SOURCE_DIR "/content");
        // A fatal failure here makes GoogleTest skip the test body, so no test runs with null
        // content or a null simulator.
        ASSERT_TRUE(loaded.Ok()) << loaded.problems.Text();
        content = std::move(loaded.content);
        simulator = std::make_unique<BalanceSimulator>(*content);
    }
    GameManagerMono& Game() { return simulator->Game(); }
    // Parses the text and prepares the same game again on each call, so several starts in one test
    // follow one another on one object. The fixed default seed makes them repeatable. A text that
    // does not parse fails the test and returns a result carrying just the error, because ASSERT
    // macros cannot be used in a function that returns a value.
    DebugStart::Result Start(const std::string& text, std::uint64_t seed = 1) {
        std::string error;
        const auto place = DebugStart::Parse(text, error);
        EXPECT_TRUE(place) << error;
        return place ? DebugStart::Prepare(Game(), *place, seed) : DebugStart::Result{error};
    }
    // What a play-through holds, to compare two of them.
    std::string Holdings() {
        // Flattens day, resources, tags, titles and roster into one string, so that a single
        // comparison covers them all and a failure prints both states. Names are added in roster
        // order, so the same people in another order count as a difference.
        GameManagerMono& game = Game();
        std::string text = std::to_string(game.GameDay()) + " " + std::to_string(game.Resources().Money()) +
                           " " + std::to_string(game.Resources().Thugs()) + " " +
                           std::to_string(game.Resources().Respect()) + " tags";
        for (const auto& [tag, value] : game.Tags().Dict()) {
            text += " " + std::to_string(tag) + "=" + std::to_string(value);
        }
        text += " titles";
        for (Title title : {Title::Bloody, Title::BusinessWoman, Title::Merciful, Title::Relentless}) {
            text += " " + std::to_string(game.Titles().ValueOf(title));
        }
        text += " roster";
        for (const Character* character : game.Characters()) {
            text += " " + character->CharacterData().Name();
        }
        return text;
    }
    std::unique_ptr<LoadedContent> content;
    std::unique_ptr<BalanceSimulator> simulator;
};

TEST_F(DebugStartOnTheStory, AnEpisodeStartsWhereTheStoryOfAPlayThroughLeadsToIt) {
    const DebugStart::Result started = Start("5.2");
    ASSERT_TRUE(started.Ok()) << started.error;
    GameManagerMono& game = Game();
    ASSERT_NE(game.CurrentEpisode(), nullptr);
    EXPECT_EQ(game.CurrentEpisode()->Chapter(), 5);
    EXPECT_EQ(game.CurrentEpisode()->Episode(), 2);
    EXPECT_FALSE(game.CurrentEpisode()->HasBeenPlayed());
    EXPECT_EQ(started.scene, nullptr);
    // The episodes before it were played on the way, and every week between them resolved.
    ASSERT_NE(game.PreviousEpisode(), nullptr);
    EXPECT_TRUE(game.PreviousEpisode()->HasBeenPlayed());
    EXPECT_GE(game.PreviousEpisode()->Chapter(), 4);
    // Counting the flags over the whole story and comparing with the reported number catches both
    // an episode skipped on the way and a flag left over from an earlier play.
    int played = 0;
    for (const NarrativeEpisode* episode : game.EpisodesList()) {
        played += episode->HasBeenPlayed() ? 1 : 0;
    }
    EXPECT_EQ(played, started.episodes);
    EXPECT_GT(started.weeks, 2);
    // Each resolved week moves the game day by one. The count is taken from the starting day,
    // because a game need not begin on day 0.
    EXPECT_EQ(game.GameDay(), game.StartingGameDay() + started.weeks);

    // The same seed, the same play; the state is the play's, not left over from the one before.
    const std::string first = Holdings();
    // The second start runs on a game that already stands at 5.2, so equal holdings show that
    // Prepare resets everything Holdings reads before it plays.
    ASSERT_TRUE(Start("5.2").Ok());
    EXPECT_EQ(Holdings(), first);
}

TEST_F(DebugStartOnTheStory, EverySceneOfAnEpisodeIsReachedWithItsPartyPicked) {
    // The episode is looked up before any start, and its pointer is compared after each one.
    // Prepare must therefore reset the episodes in place and not replace them.
    const NarrativeEpisode* episode = nullptr;
    for (const NarrativeEpisode* candidate : Game().EpisodesList()) {
        if (candidate->Chapter() == 5 && candidate->Episode() == 2) {
            episode = candidate;
        }
    }
    ASSERT_NE(episode, nullptr);
    for (const NarrativeScene& scene : episode->Scenes()) {
        const std::string place = "5.2." + std::to_string(scene.SceneID());
        // Each scene gets a complete start of its own, so no scene depends on the one tried before
        // it.
        const DebugStart::Result started = Start(place);
        ASSERT_TRUE(started.Ok()) << place << ": " << started.error;
        ASSERT_NE(started.scene, nullptr);
        // Compares addresses: the result has to point at the story's own scene, not at a copy of
        // it.
        EXPECT_EQ(started.scene, &scene) << place;
        EXPECT_EQ(Game().CurrentEpisode(), episode) << place;
        EXPECT_EQ(static_cast<int>(Game().EpisodeSelectedCharacters().size()),
                  episode->RequiredNumberOfCharacters())
            << place;
    }
}

TEST_F(DebugStartOnTheStory, AWeekStartsBeforeItsPlanningWithTheWeeksBeforeItResolved) {
    const DebugStart::Result started = Start("week:8");
    ASSERT_TRUE(started.Ok()) << started.error;
    GameManagerMono& game = Game();
    // Week n starts with n - 1 weeks resolved, so week 8 gives 7 and week 1 below gives 0.
    EXPECT_EQ(started.weeks, 7);
    EXPECT_EQ(game.GameDay(), game.StartingGameDay() + 7);
    // The management phase is still to come and nobody has days occupied yet, which together mean
    // that the planning of week 8 has not begun.
    EXPECT_TRUE(game.IsNextMPPhaseActive());
    ASSERT_NE(game.CurrentEpisode(), nullptr);
    for (const Character* character : game.Characters()) {
        EXPECT_EQ(character->CharacterData().DaysOccupied(), Day::None) << character->CharacterData().Name();
    }
    // The first week too, in the tutorial.
    const DebugStart::Result first = Start("week:1");
    ASSERT_TRUE(first.Ok()) << first.error;
    EXPECT_EQ(first.weeks, 0);
    EXPECT_EQ(game.GameDay(), game.StartingGameDay());
}

TEST_F(DebugStartOnTheStory, APlaceTheStoryLacksOrNoPlayReachesIsRefusedAndLeavesANewGame) {
    struct Case {
        const char* place;
        const char* expected;
    };
    // The first three places parse but are not in the story. Week 500 is also well formed, but no
    // play gets that far, so its refusal names the week that was not reached.
    for (const Case& c :
         {Case{"9.1", "the story has no chapter 9 episode 1"},
          Case{"5.9", "the story has no chapter 5 episode 9"},
          Case{"5.2.99", "chapter 5 episode 2 has no scene 99"}, Case{"week:500", "reached week 500"}}) {
        // Moves the game on to week 8 first. On a fresh game the checks below would pass even if a
        // refused start left the state as it found it.
        ASSERT_TRUE(Start("week:8").Ok());
        const DebugStart::Result started = Start(c.place);
        EXPECT_FALSE(started.Ok()) << c.place;
        EXPECT_NE(started.error.find(c.expected), std::string::npos) << started.error;
        EXPECT_EQ(started.scene, nullptr);
        GameManagerMono& game = Game();
        EXPECT_EQ(game.GameDay(), game.StartingGameDay()) << c.place;
        EXPECT_EQ(game.CurrentEpisode(), game.EpisodesList().front()) << c.place;
        EXPECT_EQ(game.Resources().Money(), game.StartingResources().Money()) << c.place;
        EXPECT_EQ(game.PreviousEpisode(), nullptr) << c.place;
    }
}

} // namespace
} // namespace turf::testing
