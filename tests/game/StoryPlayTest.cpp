/*
 * Loads the real content and plays it from start to finish with seeds 1, 2, 3 and so on, one game
 * per seed. Each result must have a clean finish in chapter 7, and its ending and chapter 5
 * opening are collected across games. The run stops early once the collection is complete.
 */
#include "content/ContentLoader.h"
#include "support/GameFixture.h"
#include "support/StoryPlay.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace turf;

namespace {

// Puts one problem on a line, so a failed load shows the whole list in the assertion message.
std::string Described(const ContentProblems& problems) {
    std::string text;
    for (const auto& problem : problems.All()) {
        text += problem.file + ": " + problem.path + ": " + problem.message + "\n";
    }
    return text;
}

} // namespace

// The whole shipped story, played many times over by the rules alone: every game ends on one of the
// eight endings (chapter 7 episodes 5 to 12), chapter 5 opens both ways, and no scene ever leaves the
// player without a choice to tap.
TEST(StoryPlay, EveryEndingAndBothOpeningsOfChapterFiveAreReachedAndNoSceneIsADeadEnd) {
    auto loaded = LoadContent(TURF_SOURCE_DIR "/content");
    ASSERT_TRUE(loaded.Ok()) << Described(loaded.problems);
    // A reference into loaded, which therefore has to outlive the game built from it.
    LoadedContent& content = *loaded.content;
    turf::testing::TempFolder folder;
    PosixFileSystem files;
    turf::testing::FakeTrackFactory music;
    GameManagerMono game(content.AuthoredValues(), GameServices{files, folder.Path(), music});

    std::map<int, int> endings;
    std::set<int> openings;
    constexpr std::uint32_t MAX_GAMES = 3000;
    std::uint32_t games = 0;
    for (std::uint32_t seed = 1; seed <= MAX_GAMES; ++seed) {
        ++games;
        // The same game object serves every seed, so a playthrough must not depend on what the one
        // before left behind.
        const auto result = turf::testing::PlayStory(game, content.characters, seed);
        ASSERT_TRUE(result.stuck.empty()) << "seed " << seed << ": " << result.stuck;
        ASSERT_EQ(result.lastChapter, 7) << "seed " << seed;
        ASSERT_GE(result.lastEpisode, 5) << "seed " << seed;
        ASSERT_NE(result.chapterFiveOpening, 0) << "seed " << seed;
        ++endings[result.lastEpisode];
        openings.insert(result.chapterFiveOpening);
        // Even when everything has been reached sooner, at least 100 games are played to look for
        // dead ends.
        if (endings.size() == 8 && openings.size() == 2 && seed >= 100) {
            break;
        }
    }
    std::string reached;
    for (const auto& [episode, count] : endings) {
        reached += " e" + std::to_string(episode) + "×" + std::to_string(count);
    }
    EXPECT_EQ(endings.size(), 8u) << "after " << games << " games:" << reached;
    EXPECT_EQ(openings, (std::set<int>{1, 2}));
    RecordProperty("games", static_cast<int>(games));
    std::cout << "[ story    ] " << games << " games, endings" << reached << "\n";
}
