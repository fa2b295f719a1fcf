// The rules of the screens around an episode: the party, the title screen's route, the recap's pages.
#include "core/NarrativeEpisode.h"
#include "game/ChapterRecapRules.h"
#include "game/EpisodePartyRules.h"
#include "game/TitleScreenRules.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace turf {
namespace {

// Builds an episode with empty texts and no scenes, leaving the chapter, the episode number, the
// required party size and the named characters as the inputs the rules are tested on. The caller
// owns the result, so a rule given the raw pointer must be called while the unique_ptr is alive.
std::unique_ptr<NarrativeEpisode> MakeEpisode(int chapter, int episode, int required = 0,
                                              std::vector<Character*> named = {}) {
    return std::make_unique<NarrativeEpisode>(chapter, episode, TextWrapper{}, TextWrapper{},
                                              std::vector<NarrativeScene>{}, required, std::move(named),
                                              Mood::None, 0);
}

TEST(EpisodePartyRules, ConfirmWaitsForTheRequiredPartyUnlessNobodyIsNeeded) {
    // At two assigned characters both answers flip together: the party can be confirmed and nobody
    // more can be added.
    const auto two = MakeEpisode(2, 1, 2);
    EXPECT_EQ(EpisodePartyRules::SlotsNeeded(*two), 2);
    EXPECT_FALSE(EpisodePartyRules::CanConfirm(*two, 0));
    EXPECT_FALSE(EpisodePartyRules::CanConfirm(*two, 1));
    EXPECT_TRUE(EpisodePartyRules::CanConfirm(*two, 2));
    EXPECT_TRUE(EpisodePartyRules::CanAssignMore(*two, 1));
    EXPECT_FALSE(EpisodePartyRules::CanAssignMore(*two, 2));

    // With no slots needed, an empty party can be confirmed at once, and the first extra character
    // is already refused.
    const auto nobody = MakeEpisode(7, 5, 0);
    EXPECT_EQ(EpisodePartyRules::SlotsNeeded(*nobody), 0);
    EXPECT_TRUE(EpisodePartyRules::CanConfirm(*nobody, 0));
    EXPECT_FALSE(EpisodePartyRules::CanAssignMore(*nobody, 0));

    // An episode that names more characters than it requires shows a slot for each of them.
    std::vector<Character*> named(3, nullptr);
    // The slots are the larger of the two counts: 2 required against 3 named gives 3. Null
    // pointers do as names here because it is their number that matters.
    const auto crowded = MakeEpisode(3, 1, 2, named);
    EXPECT_EQ(EpisodePartyRules::SlotsNeeded(*crowded), 3);
    // A negative requirement gives 0 slots, not a negative count.
    EXPECT_EQ(EpisodePartyRules::SlotsNeeded(*MakeEpisode(1, 1, -1)), 0);
}

TEST(TitleScreenRules, ShowsTheEarnedTitleOrBloodyWhenNoneWasEarned) {
    EXPECT_EQ(TitleScreenRules::ShownTitle(nullptr), Title::Bloody);
    // A new episode has gained no title yet, so it falls back to Bloody just as a null episode
    // does.
    auto episode = MakeEpisode(2, 1);
    EXPECT_EQ(TitleScreenRules::ShownTitle(episode.get()), Title::Bloody);
    episode->SetGainedNamedTitle(Title::Merciful);
    EXPECT_EQ(TitleScreenRules::ShownTitle(episode.get()), Title::Merciful);
}

TEST(TitleScreenRules, GoesStraightOnOnlyWhereTheStoryAsksOrNoWeekIsDue) {
    using Route = TitleScreenRules::Route;
    struct Case {
        int chapter, episode;
        bool weekDue;
        Route expected;
    };
    // Neighbouring rows fix the edges. With a week due, 1/3 still goes to the recap and 1/4 to the
    // week; at the other end 6/3 goes to the week and 6/4 to the recap. The rows with no week due
    // go to the recap, even for 2/1, which otherwise leads to the week.
    const Case cases[] = {
        {1, 2, true, Route::ChapterRecap},  {1, 3, true, Route::ChapterRecap},
        {1, 4, true, Route::WeekIntro},     {2, 1, true, Route::WeekIntro},
        {2, 1, false, Route::ChapterRecap}, {6, 3, true, Route::WeekIntro},
        {6, 4, true, Route::ChapterRecap},  {7, 1, true, Route::ChapterRecap},
        {7, 12, true, Route::ChapterRecap}, {5, 2, false, Route::ChapterRecap},
    };
    for (const Case& c : cases) {
        const auto next = MakeEpisode(c.chapter, c.episode);
        EXPECT_EQ(TitleScreenRules::NextRoute(next.get(), c.weekDue), c.expected)
            << c.chapter << "/" << c.episode << " week due " << c.weekDue;
    }
}

TEST(ChapterRecapRules, ListsPlayedEpisodesAndTheCurrentOne) {
    // The episodes live behind unique_ptr, so the raw pointers in the list stay valid when this
    // vector grows and moves its elements.
    std::vector<std::unique_ptr<NarrativeEpisode>> owned;
    std::vector<NarrativeEpisode*> list;
    for (auto [c, e] : {std::pair{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}}) {
        owned.push_back(MakeEpisode(c, e));
        list.push_back(owned.back().get());
    }
    // The result has one flag for each episode, in list order. Nothing has been played yet, so the
    // single true comes from the current episode.
    EXPECT_EQ(ChapterRecapRules::ListedEpisodes(list, list[0]),
              (std::vector<bool>{true, false, false, false, false}));
    list[0]->SetHasBeenPlayed(true);
    list[1]->SetHasBeenPlayed(true);
    EXPECT_EQ(ChapterRecapRules::ListedEpisodes(list, list[2]),
              (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(ChapterRecapRules::CurrentChapter(list[2]), 2);
    EXPECT_EQ(ChapterRecapRules::CurrentChapter(nullptr), 1);
}

TEST(ChapterRecapRules, SwipesStayWithinTheChaptersReached) {
    // The arguments are the page, whether to go forward, and the highest chapter reached. The
    // result is held between 1 and that chapter: from page 3 of 3, forward stays at 3, and from
    // page 6, back would be 5 but is brought down to 3.
    EXPECT_EQ(ChapterRecapRules::SwipedPage(3, true, 3), 3);
    EXPECT_EQ(ChapterRecapRules::SwipedPage(3, false, 3), 2);
    EXPECT_EQ(ChapterRecapRules::SwipedPage(1, false, 3), 1);
    EXPECT_EQ(ChapterRecapRules::SwipedPage(1, true, 1), 1);
    EXPECT_EQ(ChapterRecapRules::SwipedPage(6, false, 3), 3);
    EXPECT_FLOAT_EQ(ChapterRecapRules::ContainerPositionFor(1), 0.0f);
    // The two positions fit a step of 1080 per page, counted from page 1: 3 x -1080 = -3240.
    EXPECT_FLOAT_EQ(ChapterRecapRules::ContainerPositionFor(4), -3240.0f);
}

} // namespace
} // namespace turf
