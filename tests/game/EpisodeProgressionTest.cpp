/*
 * Checks how an episode moves on: which episode follows, what its end settles, and what a single
 * choice changes. NextEpisodeNumbers is tested alone with a table of cases, while the EpisodeEnd
 * fixture runs EndEpisode and ApplyChoice on a real game with a six-episode story. Choices add
 * title points to the running episode, and its end adds those points to the organisation's titles,
 * marks the episode played and selects the next one. CheckChoice and NextScene come before that
 * path, since a choice leading nowhere has to be refused before it is applied.
 */
#include "game/EpisodeProgression.h"
#include "core/ScopedRandomSource.h"
#include "core/SeededRandomSource.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

using namespace turf;
using turf::testing::GameFixture;

namespace {

using Numbers = EpisodeProgression::EpisodeNumbers;
using Handover = EpisodeProgression::Handover;

// For a choice that ends the episode, the first number is an episode, not a scene: a positive one
// stays in the current chapter, while a negative one names a chapter to jump to.
NarrativeSceneChoice Ending(int nextEpisode, Titles titles = Titles{}) {
    return NarrativeSceneChoice(nextEpisode, true, LanguageTexts{}, Statistics{}, titles, PlayerResources{},
                                TagTable{}, TagTable{}, "", "");
}

// The container owns the episodes, so the pointers the tests take from it are valid as long as the
// returned object lives.
std::unique_ptr<EpisodesContainer> Episodes(std::initializer_list<std::pair<int, int>> numbers) {
    std::vector<std::unique_ptr<NarrativeEpisode>> episodes;
    for (const auto& [chapter, episode] : numbers) {
        episodes.push_back(turf::testing::MakeEpisode(chapter, episode, 5));
    }
    return std::make_unique<EpisodesContainer>(std::move(episodes));
}

PlayerTags TagTwoAt(int value) {
    PlayerTags tags(3);
    tags.Dict()[2] = value;
    return tags;
}

} // namespace

TEST(EpisodeProgression, NextEpisodeByChoiceChapterJumpTagAndTitle) {
    auto list = Episodes({{2, 2}, {4, 4}, {7, 4}});
    const NarrativeEpisode& c2e2 = *list->Episodes()[0];
    const NarrativeEpisode& c4e4 = *list->Episodes()[1];
    const NarrativeEpisode& c7e4 = *list->Episodes()[2];
    const Titles none(0, 0, 0, 0);
    struct Case {
        const char* what;
        const NarrativeEpisode* current;
        int nextEpisode;
        int scene;
        PlayerTags tags;
        Titles titles;
        Numbers expected;
    };
    // A jump to chapter 5 lands on episode 2 if tag 2 is at 1, but on episode 1 at 0 or -1. From
    // chapter 7 episode 4, the final scene and the highest title pick the episode: with titles 1,
    // 2, 6, 0 Merciful leads, and scene 43 then gives 7.7. A scene outside that table, or no title
    // above 0, keeps the choice's own number, and a chapter jump is followed without consulting
    // the titles.
    const std::vector<Case> cases{
        {"episode 3 of the chapter", &c2e2, 3, 1, TagTwoAt(0), none, {2, 3}},
        {"-3 is chapter 3", &c2e2, -3, 1, TagTwoAt(0), none, {3, 1}},
        {"0 asks for chapter 0", &c2e2, 0, 1, TagTwoAt(0), none, {0, 1}},
        {"chapter 5 with tag 2 at 1", &c4e4, -5, 1, TagTwoAt(1), none, {5, 2}},
        {"chapter 5 with tag 2 at 0", &c4e4, -5, 1, TagTwoAt(0), none, {5, 1}},
        {"chapter 5 with tag 2 at -1", &c4e4, -5, 1, TagTwoAt(-1), none, {5, 1}},
        {"scene 43, Merciful", &c7e4, 5, 43, TagTwoAt(0), Titles(1, 2, 6, 0), {7, 7}},
        {"scene 40, Bloody", &c7e4, 5, 40, TagTwoAt(0), Titles(9, 2, 6, 0), {7, 11}},
        {"scene 39, BusinessWoman", &c7e4, 5, 39, TagTwoAt(0), Titles(0, 4, 0, 0), {7, 9}},
        {"scene 39, Relentless", &c7e4, 5, 39, TagTwoAt(0), Titles(0, 0, 0, 4), {7, 8}},
        {"scene 41 keeps the choice's episode", &c7e4, 5, 41, TagTwoAt(0), Titles(9, 0, 0, 0), {7, 5}},
        {"no title above 0 keeps it", &c7e4, 6, 43, TagTwoAt(0), Titles(0, -2, 0, -1), {7, 6}},
        {"-8 from chapter 7 episode 4 skips the table", &c7e4, -8, 43, TagTwoAt(0), Titles(9, 0, 0, 0), {8, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EpisodeProgression::NextEpisodeNumbers(*c.current, Ending(c.nextEpisode), c.scene, c.tags,
                                                         c.titles),
                  c.expected)
            << c.what;
    }
}

struct EpisodeEnd : ::testing::Test, GameFixture {
    // The tests address these episodes by position: 0 is 1.1, 1 is 1.2, 2 is 2.1, 3 is 2.2, 4 is
    // 7.4 and 5 is 7.7. Inserting one shifts the indices used below.
    std::unique_ptr<EpisodesContainer> story = Episodes({{1, 1}, {1, 2}, {2, 1}, {2, 2}, {7, 4}, {7, 7}});

    // The story is a member initialised before this body runs, so its pointer is ready when the
    // new run is built around it.
    EpisodeEnd() {
        auto values = Values();
        values.episodesContainer = story.get();
        NewRun(values);
    }
    NarrativeEpisode* At(int i) { return story->Episodes()[static_cast<std::size_t>(i)]; }
};

TEST_F(EpisodeEnd, SettlesTheEpisodeAndHandsOverToTheRightScreen) {
    // Chapter 1 episode 1 leads to chapter 1 episode 2, whose screen is the episode player's own choice.
    At(0)->GainedTitles().AddValues(Titles(0, 3, 1, 0));
    EXPECT_EQ(EpisodeProgression::EndEpisode(*game, Ending(2), 1), Handover::StartingManager);
    // The named title is the one with the most points, here BusinessWoman with 3 against Merciful
    // with 1.
    EXPECT_EQ(At(0)->GainedNamedTitle(), Title::BusinessWoman);
    EXPECT_TRUE(At(0)->HasBeenPlayed());
    EXPECT_EQ(game->PreviousEpisode(), At(0));
    EXPECT_EQ(game->CurrentEpisode(), At(1));
    EXPECT_EQ(game->Titles().ValueOf(Title::BusinessWoman), 3);

    // No points: no title earned.
    EXPECT_EQ(EpisodeProgression::EndEpisode(*game, Ending(-2), 1), Handover::NextManager);
    EXPECT_EQ(At(1)->GainedNamedTitle(), Title::None);
    EXPECT_EQ(game->CurrentEpisode(), At(2));

    // Chapter 7 episode 4 ending on scene 43 with Merciful the organisation's highest title.
    game->SetCurrentEpisode(At(4));
    // These 10 points outweigh the 3 BusinessWoman points carried over from the first episode, so
    // Merciful leads and scene 43 selects episode 7.
    At(4)->GainedTitles().AddValues(Titles(0, 0, 10, 0));
    EXPECT_EQ(EpisodeProgression::EndEpisode(*game, Ending(5), 43), Handover::NextManager);
    EXPECT_EQ(game->CurrentEpisode(), At(5));

    // The last episode: nothing follows.
    EXPECT_EQ(EpisodeProgression::EndEpisode(*game, Ending(0), 1), Handover::EndOfGame);
    EXPECT_EQ(game->CurrentEpisode(), nullptr);
    EXPECT_EQ(game->PreviousEpisode(), At(5));
}

TEST_F(EpisodeEnd, AManagementWeekFollowsEveryEpisodeInTheTutorialAndEveryOtherOneAfter) {
    // A day below 0 is the tutorial. The flag starts as false, so the loop shows it being switched
    // on and then staying on.
    game->SetGameDay(-1);
    game->SetIsNextMPPhaseActive(false);
    for (int i = 0; i < 3; ++i) {
        // Each end moves the game on to 2.2, so the episode is set back to repeat the same step.
        game->SetCurrentEpisode(At(2));
        EpisodeProgression::EndEpisode(*game, Ending(2), 1);
        EXPECT_TRUE(game->IsNextMPPhaseActive()) << i;
    }
    game->SetGameDay(0);
    std::vector<bool> seen;
    for (int i = 0; i < 3; ++i) {
        game->SetCurrentEpisode(At(2));
        EpisodeProgression::EndEpisode(*game, Ending(2), 1);
        seen.push_back(game->IsNextMPPhaseActive());
    }
    // The flag was left true by the tutorial loop, and from day 0 each end flips it: false, true,
    // false.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}

TEST_F(EpisodeEnd, AChoiceChangesTheEpisodeTitlesResourcesRosterPartyAndEveryTag) {
    Character& bruno = CharacterAt(0);
    Character& carla = CharacterAt(1);
    Character& elsa = CharacterAt(3);
    // Both start in the party, so the choice has to take Bruno out of the party as well as the
    // roster.
    game->SetEpisodeSelectedCharacters({&bruno, &carla});
    game->Resources().UpdateResources(5, 5, 5);
    // Five tags are written and the last has a value of its own, so a loop that stops one short
    // would leave tag 5 unchanged.
    TagTable modifiers;
    for (int tag = 1; tag <= 5; ++tag) {
        modifiers.Add(tag, tag == 5 ? 2 : 0); // the last tag counts
    }
    // The last two names are the character who joins and the one who leaves.
    const NarrativeSceneChoice choice(2, false, LanguageTexts{}, Statistics{}, Titles(1, 0, 0, 2),
                                      PlayerResources(-20, 3, 0), modifiers, TagTable{}, "Elsa", "Bruno");
    // A reference to the episode's own titles, not a copy, so the points added by the choice stay
    // with the episode until its end.
    Titles& running = At(0)->GainedTitles();
    EpisodeProgression::ApplyChoice(*game, running, choice, *characters);
    EXPECT_EQ(running.ValueOf(Title::Relentless), 2);
    EXPECT_EQ(game->Titles().ValueOf(Title::Relentless), 0) << "the organisation's titles wait for the end";
    // Money goes from 5 to 0 with a cost of 20, Thugs from 5 to 8, and Respect stays at 5.
    EXPECT_EQ(game->Resources(), PlayerResources(0, 8, 5)) << "a cost above the purse stops at 0";
    // Elsa is added at the end and the others keep their order, in the roster and in the party
    // alike.
    EXPECT_EQ(game->Characters(), (std::vector<Character*>{&carla, &CharacterAt(2), &elsa}));
    EXPECT_EQ(game->EpisodeSelectedCharacters(), (std::vector<Character*>{&carla, &elsa}));
    EXPECT_EQ(game->Tags().Dict().At(5), 2);

    // The same character joining twice, and names nobody has, change nothing more.
    const NarrativeSceneChoice again(2, false, LanguageTexts{}, Statistics{}, Titles{}, PlayerResources{},
                                     TagTable{}, TagTable{}, "Elsa", "Nobody");
    const NarrativeSceneChoice stranger(2, false, LanguageTexts{}, Statistics{}, Titles{}, PlayerResources{},
                                        TagTable{}, TagTable{}, "Stranger", "");
    EpisodeProgression::ApplyChoice(*game, running, again, *characters);
    EpisodeProgression::ApplyChoice(*game, running, stranger, *characters);
    EXPECT_EQ(game->Characters(), (std::vector<Character*>{&carla, &CharacterAt(2), &elsa}));
    EXPECT_EQ(game->EpisodeSelectedCharacters(), (std::vector<Character*>{&carla, &elsa}));
}

TEST_F(EpisodeEnd, AChoiceLeadingToASceneTheEpisodeLacksIsRefusedBeforeAnythingChanges) {
    const NarrativeSceneChoice lost(17, false, LanguageTexts{}, Statistics{}, Titles{}, PlayerResources{},
                                    TagTable{}, TagTable{}, "", "");
    // NextScene signals an unknown scene with null, and CheckChoice turns the same case into a
    // message naming the scene. An empty message means the choice may be applied.
    EXPECT_EQ(EpisodeProgression::NextScene(*At(0), lost), nullptr);
    EXPECT_NE(EpisodeProgression::CheckChoice(*At(0), lost).find("scene 17"), std::string::npos);
    const NarrativeSceneChoice home(1, false, LanguageTexts{}, Statistics{}, Titles{}, PlayerResources{},
                                    TagTable{}, TagTable{}, "", "");
    EXPECT_EQ(EpisodeProgression::NextScene(*At(0), home), &At(0)->Scenes()[0]);
    EXPECT_TRUE(EpisodeProgression::CheckChoice(*At(0), home).empty());
    // Here 3 is an episode number, so it is not looked up among the scenes of this episode.
    EXPECT_TRUE(EpisodeProgression::CheckChoice(*At(0), Ending(3)).empty());
}
