// The chapter recap on its real layout, in the whole game.
#include "action/APRecapChapterManagerMono.h"
#include "action/APRecapManagerMono.h"
#include "game/ChapterRecapRules.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "support/StoryGame.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace turf::testing {
namespace {

// Drives the recap inside a whole game and reads results back from its node tree by path.
// GoogleTest builds a new fixture for each test, so progress, language and log entries set in one
// test do not reach the next. Tests set the progress first and then call Open, because the
// expectations are about what the screen shows on opening.
class ChapterRecap : public ::testing::Test {
protected:
    // A failed ASSERT here returns from Open only; the calling test carries on with its next line.
    void Open() {
        g.SwitchTo("APRecap");
        ASSERT_EQ(g.Active(), "APRecap");
    }
    Node& Screen() const { return g.Screen("APRecap"); }
    APRecapManagerMono& Controller() const { return *Screen().Get<APRecapManagerMono>(); }
    Node& Page(int chapter) const {
        return Screen().Require("ChaptersContainer/Chapter " + std::to_string(chapter));
    }
    Node& Entry(int chapter, int episode) const {
        return Page(chapter).Require("EpisodesView/Episodes/Episode " + std::to_string(episode));
    }
    // Reads the entries in child order and skips those switched off, so an entry that exists but
    // is hidden does not count as listed.
    std::vector<std::string> Listed(int chapter) const {
        std::vector<std::string> shown;
        for (const auto& entry : Page(chapter).Require("EpisodesView/Episodes").Children()) {
            if (entry->ActiveSelf()) {
                shown.push_back(entry->Require<Label>("EpisodeText").Text());
            }
        }
        return shown;
    }
    bool Arrow(int chapter, const char* which) const { return Page(chapter).Require(which).ActiveSelf(); }
    // Pages lie 1080 units apart and the container moves left to reach them: chapter 1 is in view
    // at 0, chapter 2 at -1080 and chapter 3 at -2160.
    float ContainerX() const { return Screen().Require("ChaptersContainer").Rect().AnchoredPosition().x; }
    std::string Title(int chapter, int episode) const {
        return TextIn(g.Episode(chapter, episode).TitleTexts(), g.State().Language());
    }
    // The lookup result is dereferenced unchecked, so the text must exist in the language asked
    // for.
    static std::string TextIn(const LanguageTexts& texts, Language language) {
        return *texts.TryGet(language);
    }

    StoryGame g;
};

TEST_F(ChapterRecap, ANewGameListsOnlyTheFirstEpisodeOnPageOneWithoutArrowsAndSaves) {
    Open();
    EXPECT_EQ(Listed(1), std::vector<std::string>{"Last Call"});
    EXPECT_FLOAT_EQ(ContainerX(), 0.0f);
    EXPECT_FALSE(Arrow(1, "LeftButton"));
    EXPECT_FALSE(Arrow(1, "RightButton"));
    EXPECT_FALSE(Page(2).ActiveSelf());
    // Checking the button's parent shows which entry offers play: the button sits inside the entry
    // of the next episode.
    EXPECT_EQ(Screen().Find("PlayButton")->Parent(), &Entry(1, 1));
    EXPECT_EQ(Page(1).Require<Label>("Heading").Text(), "Chapter 1");
    EXPECT_EQ(g.State().SavingManager(), SavingManager::APRecap);
    // Opening the recap is enough to write the save; nothing else in this test asks for one.
    EXPECT_TRUE(std::filesystem::exists(g.data.Path() / "SaveGame.json"));
}

TEST_F(ChapterRecap, ListsThePlayedEpisodesWithTheirTitlesAndTheNextOneOnTheCurrentChaptersPage) {
    g.PlayUpTo(3, 2);
    // Set before Open, so that the recap finds the title when it fills its entries. Episode 1 of
    // the same chapter gets none and is expected to show an empty text.
    g.Episode(2, 2).SetGainedNamedTitle(Title::Merciful);
    Open();
    EXPECT_EQ(Listed(1).size(), 4u);
    EXPECT_EQ(Listed(2).size(), 4u);
    // Chapter 3 lists episode 1, already played, and episode 2, the one to play next; later
    // episodes stay hidden.
    EXPECT_EQ(Listed(3), (std::vector<std::string>{Title(3, 1), Title(3, 2)}));
    EXPECT_EQ(Entry(2, 2).Require<Label>("EpisodeTitle").Text(), "Merciful");
    EXPECT_EQ(Entry(2, 1).Require<Label>("EpisodeTitle").Text(), "");
    EXPECT_EQ(Entry(3, 2).Require<Label>("EpisodeIntro").Text(),
              TextIn(g.Episode(3, 2).IntroTexts(), Language::EN));
    EXPECT_EQ(Screen().Find("PlayButton")->Parent(), &Entry(3, 2));
    EXPECT_FLOAT_EQ(ContainerX(), -2160.0f);
    // Arrows follow the chapters reached, here 1 to 3: the first page has no left arrow, the last
    // reached page no right one, and the pages between lead onwards.
    EXPECT_TRUE(Arrow(1, "RightButton"));
    EXPECT_TRUE(Arrow(2, "RightButton"));
    EXPECT_FALSE(Arrow(3, "RightButton"));
    EXPECT_FALSE(Arrow(1, "LeftButton"));
    EXPECT_TRUE(Arrow(3, "LeftButton"));

    // Play leads to the character selection for the next episode.
    g.Tap("APRecap", "PlayButton");
    EXPECT_EQ(g.Active(), "APCharSelect");
}

TEST_F(ChapterRecap, QuickTapsOnTheArrowsEndOnWholePagesWithinTheChaptersReached) {
    g.PlayUpTo(3, 1);
    Open();
    // Three quick taps left from chapter 3: two pages, then the first page holds.
    g.Tap("APRecap", "ChaptersContainer/Chapter 3/LeftButton");
    g.Run(0.1);
    g.Tap("APRecap", "ChaptersContainer/Chapter 3/LeftButton");
    g.Run(0.1);
    g.Tap("APRecap", "ChaptersContainer/Chapter 2/LeftButton");
    // The page number changes at the tap, while the container is still sliding; only after the
    // further second does the position match it.
    EXPECT_EQ(Controller().PageInView(), 1);
    g.Run(1.0);
    EXPECT_FLOAT_EQ(ContainerX(), 0.0f);

    // Quick taps right never go past the current chapter.
    for (int i = 0; i < 5; ++i) {
        // True moves towards higher chapters. From page 1 the first two calls reach page 3 and the
        // remaining three must change nothing.
        Controller().OnChapterSwipe(true);
        g.Run(0.05);
    }
    EXPECT_EQ(Controller().PageInView(), 3);
    g.Run(1.0);
    EXPECT_FLOAT_EQ(ContainerX(), -2160.0f);

    // A slide halfway is taken over by the next tap, still ending on a whole page.
    Controller().OnChapterSwipe(false);
    // A quarter of a second is short enough to catch the slide between page 3 at -2160 and page 2
    // at -1080, which the two bounds below confirm.
    g.Run(0.25);
    EXPECT_GT(ContainerX(), -2160.0f);
    EXPECT_LT(ContainerX(), -1080.0f);
    Controller().OnChapterSwipe(true);
    g.Run(1.0);
    EXPECT_FLOAT_EQ(ContainerX(), -2160.0f);

    // Opening the recap again puts the current chapter in view at once.
    Controller().OnChapterSwipe(false);
    g.Run(1.0);
    Open();
    // No time is run after Open, so a container that slid into place instead of being set there
    // would fail here.
    EXPECT_FLOAT_EQ(ContainerX(), -2160.0f);
}

TEST_F(ChapterRecap, SetsTheActionMusicToTheNextEpisodesMoodAndIntensity) {
    g.PlayUpTo(5, 1); // aggressive, intensity 2
    // Entries logged while the game was being set up would otherwise satisfy the searches below.
    g.tracks.log.clear();
    Open();
    const auto& log = g.tracks.log;
    auto at = [&](const std::string& entry) {
        return std::find(log.begin(), log.end(), entry);
    };
    // A missing entry gives the end iterator, and the order check below would pass if only the
    // start were missing. These asserts rule that out first.
    ASSERT_NE(at("AP Mood=3"), log.end());
    ASSERT_NE(at("AP Intensity=2"), log.end());
    ASSERT_NE(at("AP start"), log.end());
    // Iterators into the same log compare by position, so this demands that the mood is set before
    // the music starts.
    EXPECT_LT(at("AP Mood=3"), at("AP start"));
}

TEST_F(ChapterRecap, ALoadedGameResumesAtTheRecapOnTheSavedChaptersPage) {
    g.PlayUpTo(5, 2);
    Open();
    // The run goes on elsewhere: another page in view, another screen.
    Controller().OnChapterSwipe(false);
    g.Run(1.0);
    g.State().SetCurrentEpisode(&g.Episode(1, 1));
    g.SwitchTo("MainMenu");

    ASSERT_TRUE(g.State().LoadGame());
    EXPECT_EQ(g.Active(), "APRecap");
    EXPECT_EQ(g.State().CurrentEpisode(), &g.Episode(5, 2));
    EXPECT_EQ(Controller().PageInView(), 5);
    EXPECT_FLOAT_EQ(ContainerX(), ChapterRecapRules::ContainerPositionFor(5));
    EXPECT_EQ(Screen().Find("PlayButton")->Parent(), &Entry(5, 2));
    EXPECT_EQ(Listed(5), (std::vector<std::string>{Title(5, 1), Title(5, 2)}));
}

TEST_F(ChapterRecap, ChapterSevensLongListScrollsToItsNewestEntries) {
    // Marks the whole story as played, so that the last chapter has its full list of twelve
    // entries.
    for (NarrativeEpisode* e : g.State().EpisodesList()) {
        e->SetHasBeenPlayed(true);
    }
    g.State().SetCurrentEpisode(&g.Episode(7, 12));
    Open();
    EXPECT_EQ(Listed(7).size(), 12u);
    Node& list = Page(7).Require("EpisodesView/Episodes");
    // The list is 6 units plus, for each entry, its height and 24 more. With entries 100 high that
    // would be 6 + 12 * 124 = 1494.
    EXPECT_FLOAT_EQ(list.Rect().Size().y, 6.0f + 12 * (24.0f + Entry(7, 1).Rect().Size().y));
    ScrollView& view = Page(7).Require<ScrollView>("EpisodesView");
    // The list must be longer than its view, or the position check below would say nothing about
    // scrolling. Position 0 is the bottom end, where the newest entries are.
    EXPECT_GT(view.ScrollableLength(), 0.0f);
    EXPECT_FLOAT_EQ(view.VerticalNormalizedPosition(), 0.0f);
}

TEST_F(ChapterRecap, HeadingsTitlesAndIntroductionsFollowALanguageChange) {
    g.PlayUpTo(2, 1);
    Open();
    // The language changes while the recap is open and it is not reopened, so the texts must be
    // refreshed in place, including those on chapter 1's page, which is out of view.
    g.State().ChangeLanguage(Language::FR);
    EXPECT_EQ(Page(2).Require<Label>("Heading").Text(), "Chapitre 2");
    EXPECT_EQ(Entry(1, 3).Require<Label>("EpisodeText").Text(),
              TextIn(g.Episode(1, 3).TitleTexts(), Language::FR));
    EXPECT_EQ(Entry(2, 1).Require<Label>("EpisodeIntro").Text(),
              TextIn(g.Episode(2, 1).IntroTexts(), Language::FR));
    EXPECT_EQ(Screen().Find("PlayButton")->Require<Label>("Caption").Text(), "Jouer");
}

} // namespace
} // namespace turf::testing
