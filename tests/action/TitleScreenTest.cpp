// The title screen after an episode, on its real layout, in the whole game.
#include "platform/ui/Label.h"
#include "support/StoryGame.h"

#include <gtest/gtest.h>

namespace turf::testing {
namespace {

class TitleScreen : public ::testing::Test {
protected:
    // An episode ended with `title`; the story goes on with (chapter, episode).
    void After(Title title, int chapter, int episode, bool weekDue) {
        // The same episode stands for the finished one whatever follows it. Its title is
        // overwritten on each call, so a test can call this several times.
        NarrativeEpisode& finished = g.Episode(1, 1);
        finished.SetGainedNamedTitle(title);
        finished.SetHasBeenPlayed(true);
        g.State().SetPreviousEpisode(&finished);
        g.State().SetCurrentEpisode(&g.Episode(chapter, episode));
        g.State().SetIsNextMPPhaseActive(weekDue);
        // Comes last, because the title screen reads the finished episode and its title from the
        // state when it comes up.
        g.SwitchTo("APTitle");
        ASSERT_EQ(g.Active(), "APTitle");
    }
    // Returns every medallion that is switched on, in child order, so a second one left showing
    // fails the comparison just as a missing one does.
    std::vector<std::string> ShownMedallions() const {
        std::vector<std::string> shown;
        for (const auto& child : g.Screen("APTitle").Require("Medallions").Children()) {
            if (child->ActiveSelf()) {
                shown.push_back(child->Name());
            }
        }
        return shown;
    }
    std::string TitleText() const { return g.Screen("APTitle").Require<Label>("TitleLabel").Text(); }

    StoryGame g;
};

TEST_F(TitleScreen, ShowsOnlyTheEarnedTitlesMedallionAndItsNameInThePlayersLanguage) {
    After(Title::Merciful, 2, 1, true);
    EXPECT_EQ(ShownMedallions(), std::vector<std::string>{"TitleMerciful"});
    EXPECT_EQ(TitleText(), "Merciful");
    EXPECT_EQ(g.Screen("APTitle").Require<Label>("EpisodeLabel").Text(), "Last Call");
    g.State().ChangeLanguage(Language::DE);
    EXPECT_EQ(TitleText(), "Barmherzig");
    EXPECT_EQ(g.Screen("APTitle").Require<Label>("YouAre").Text(), "Du bist");
}

TEST_F(TitleScreen, AnEpisodeThatEarnedNoTitleShowsBloody) {
    After(Title::None, 2, 1, true);
    EXPECT_EQ(ShownMedallions(), std::vector<std::string>{"TitleBloody"});
    EXPECT_EQ(TitleText(), "Bloody");
    // A second visit in the same game: the Bloody medallion from the first has to be switched off
    // again.
    After(Title::Relentless, 2, 1, true);
    EXPECT_EQ(ShownMedallions(), std::vector<std::string>{"TitleRelentless"});
}

TEST_F(TitleScreen, ContinueGoesIntoAWeekOrStraightToTheNextEpisodesRecap) {
    struct Case {
        int chapter, episode;
        bool weekDue;
        const char* expected;
    };
    // A week that is due is not enough by itself: 1/3, 6/4 and 7/2 go straight to the recap all
    // the same. 2/1 is listed twice and differs only in the flag, which alone decides between
    // MPIntro and APRecap there.
    const Case cases[] = {
        {1, 3, true, "APRecap"}, {2, 1, true, "MPIntro"}, {2, 1, false, "APRecap"},
        {6, 4, true, "APRecap"}, {7, 2, true, "APRecap"}, {5, 3, true, "MPIntro"},
    };
    for (const Case& c : cases) {
        // Each tap leaves the title screen, so every case brings it up again first.
        After(Title::Bloody, c.chapter, c.episode, c.weekDue);
        g.Tap("APTitle", "ContinueButton");
        // One switch only: the flow node has no continue button of its own on this screen.
        EXPECT_EQ(g.Active(), c.expected) << c.chapter << "/" << c.episode << " week due " << c.weekDue;
    }
    EXPECT_EQ(g.Shell().Switcher("APTitle")->ContinueButton(), nullptr);
}

} // namespace
} // namespace turf::testing
