/*
 * Checks narrative content from the inside out: a choice says where the story goes, a scene
 * collects choices, an episode holds scenes, and a container finds episodes. Texts and tag tables
 * are read through getters that return the same object each time, so references to them can be
 * kept. Content stays fixed while an episode also carries state from the current run, which
 * ResetRunState puts back to its starting values.
 */
#include "core/EpisodesContainer.h"
#include "core/NarrativeEpisode.h"
#include "core/NarrativeScene.h"
#include "core/NarrativeSceneChoice.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <vector>

using turf::Language;
using turf::LanguageTexts;
using turf::Mood;
using turf::NarrativeEpisode;
using turf::NarrativeScene;
using turf::NarrativeSceneChoice;
using turf::PlayerResources;
using turf::Statistics;
using turf::TagTable;
using turf::TextWrapper;
using turf::Title;
using turf::Titles;

namespace {

// The single nextScene number means a scene or an episode depending on isLastScene. The tables
// default to empty, so a test passes them when tags matter.
NarrativeSceneChoice MakeChoice(int nextScene, bool isLastScene, TagTable modifiers = {},
                                TagTable checks = {}) {
    return NarrativeSceneChoice(nextScene, isLastScene, LanguageTexts{{Language::EN, "Pay him."}},
                                Statistics(0, 0, 12, 0, 0, 0), Titles(0, 2, 0, 0), PlayerResources(-20, 0, 5),
                                modifiers, checks, "Vito", "");
}

} // namespace

TEST(NarrativeSceneChoice, WhereItLeadsDependsOnWhetherItEndsTheEpisode) {
    // One number goes in and two getters share it: the one that does not apply must answer 0. For
    // 12 that is scene 12 and episode 0 in mid-episode, and the reverse at its end.
    struct Case {
        bool isLastScene;
        int nextSceneID;
        int nextEpisode;
    };
    for (const auto& c : std::vector<Case>{{false, 12, 0}, {true, 0, 12}}) {
        const auto choice = MakeChoice(12, c.isLastScene);
        EXPECT_EQ(choice.IsLastScene(), c.isLastScene);
        EXPECT_EQ(choice.NextSceneID(), c.nextSceneID) << c.isLastScene;
        EXPECT_EQ(choice.NextEpisode(), c.nextEpisode) << c.isLastScene;
    }
    // The sign must survive, since a negative target means something other than an episode number.
    // Taking the absolute value or clamping at 0 would lose that.
    const auto ending = MakeChoice(-3, true); // chapter 3
    EXPECT_EQ(ending.NextEpisode(), -3);
}

TEST(NarrativeSceneChoice, TablesAreBuiltOnceFromTheirListsAndTheRestIsStored) {
    const auto choice =
        MakeChoice(2, false, TagTable{{1, 1}, {2, 0}, {3, -1}}, TagTable{{1, 0}, {2, 1}, {3, 0}});
    const TagTable& checks = choice.TagsChecks();
    // Equal addresses show that the table is kept after the first read and not rebuilt for each
    // call.
    EXPECT_EQ(&choice.TagsChecks(), &checks);
    EXPECT_EQ(checks, (TagTable{{1, 0}, {2, 1}, {3, 0}}));
    EXPECT_EQ(choice.TagsModifiers(), (TagTable{{1, 1}, {2, 0}, {3, -1}}));
    EXPECT_EQ(&choice.Texts(), &choice.Texts());
    EXPECT_EQ(choice.Texts().At(Language::EN), "Pay him.");
    EXPECT_EQ(choice.RequiredStats(), Statistics(0, 0, 12, 0, 0, 0));
    EXPECT_EQ(choice.TitlesValues(), Titles(0, 2, 0, 0));
    EXPECT_EQ(choice.Resources(), PlayerResources(-20, 0, 5));
    EXPECT_EQ(choice.CharacterToAdd(), "Vito");
    EXPECT_TRUE(choice.CharacterToRemove().empty());

    // This constructor takes tags and values as two parallel lists, where tag 4 appears twice.
    // Construction itself succeeds and the error comes with the first read of the modifiers, so
    // loading content does not reveal such a mistake until the table is used.
    const NarrativeSceneChoice broken(1, false, 0, TextWrapper(), turf::TagsWrapper({4, 4}, {1, 1}),
                                      turf::TagsWrapper(), Statistics(), Titles(), PlayerResources(), "", "");
    EXPECT_THROW(broken.TagsModifiers(), std::invalid_argument); // a repeated tag is broken content
}

// Choices come back in the order they were added, so an index into the list identifies a choice.
// The size is asserted before the entries are indexed.
TEST(NarrativeScene, SceneFromATableWithChoicesAddedInOrder) {
    NarrativeScene scene(4, "",
                         LanguageTexts{{Language::EN, "Rain on the docks."}, {Language::IT, "Pioggia."}},
                         Mood::Scare, 2);
    EXPECT_EQ(scene.SceneID(), 4);
    EXPECT_TRUE(scene.PictureName().empty()); // no picture is valid
    EXPECT_TRUE(scene.Choices().empty());
    scene.AddChoice(MakeChoice(5, false));
    scene.AddChoice(MakeChoice(1, true));
    ASSERT_EQ(scene.Choices().size(), 2u);
    EXPECT_EQ(scene.Choices()[0].NextSceneID(), 5);
    EXPECT_TRUE(scene.Choices()[1].IsLastScene());
    EXPECT_EQ(scene.Texts().size(), 2u);
    EXPECT_EQ(&scene.Texts(), &scene.Texts());
    EXPECT_EQ(scene.MusicMood(), Mood::Scare);
    EXPECT_EQ(scene.MusicIntensity(), 2);
}

// Scene IDs and list positions differ on purpose: scene 7 sits at index 1, so a lookup by position
// would fail. Unknown IDs give a null pointer, which callers have to check.
TEST(NarrativeEpisode, ContentTablesAndRunStateThatANewGameResets) {
    std::vector<NarrativeScene> scenes;
    scenes.emplace_back(1, "scenes/c01e01_office", LanguageTexts{{Language::EN, "The office."}},
                        Mood::Solitude, 1);
    scenes.emplace_back(7, "", LanguageTexts{{Language::EN, "The street."}}, Mood::Aggressive, 3);
    std::vector<std::unique_ptr<NarrativeEpisode>> episodes;
    episodes.push_back(std::make_unique<NarrativeEpisode>(
        1, 2, TextWrapper({Language::EN, Language::FR}, {"Debts", "Dettes"}),
        TextWrapper({Language::EN}, {"Intro"}), std::move(scenes), 2, std::vector<turf::Character*>{},
        Mood::Melancholy, 1));
    // The container takes over the episodes, so the test reaches its episode through the container
    // from here on. The container is const, yet the episode behind the pointer can still be
    // changed.
    const turf::EpisodesContainer container(std::move(episodes));
    NarrativeEpisode& episode = *container.Episodes().front();

    EXPECT_EQ(container.FindEpisode(1, 2), &episode);
    // The same two numbers in reverse order must not match, which catches swapped arguments in the
    // lookup.
    EXPECT_EQ(container.FindEpisode(2, 1), nullptr);
    EXPECT_EQ(episode.TitleTexts().At(Language::FR), "Dettes");
    EXPECT_EQ(&episode.TitleTexts(), &episode.TitleTexts());
    EXPECT_EQ(episode.IntroTexts().size(), 1u);
    EXPECT_EQ(episode.Scenes().front().SceneID(), 1);
    EXPECT_EQ(episode.FindScene(7), &episode.Scenes()[1]);
    EXPECT_EQ(episode.FindScene(3), nullptr);
    EXPECT_EQ(episode.RequiredNumberOfCharacters(), 2);
    EXPECT_EQ(episode.MusicMood(), Mood::Melancholy);

    EXPECT_FALSE(episode.HasBeenPlayed());
    EXPECT_EQ(episode.GainedTitles(), Titles(0, 0, 0, 0));
    EXPECT_EQ(episode.GainedNamedTitle(), Title::None);
    episode.SetHasBeenPlayed(true);
    // GainedTitles returns a reference into the episode, so AddValues changes the stored titles
    // directly. All three pieces of run state are made non-default before the reset, otherwise the
    // checks after it would prove nothing.
    episode.GainedTitles().AddValues(Titles(3, 0, 1, 0));
    episode.SetGainedNamedTitle(Title::Bloody);
    episode.ResetRunState();
    EXPECT_FALSE(episode.HasBeenPlayed());
    EXPECT_EQ(episode.GainedTitles(), Titles(0, 0, 0, 0));
    EXPECT_EQ(episode.GainedNamedTitle(), Title::None);
}
