/*
 * Checks the path from a folder of JSON content files to the linked records the game plays with,
 * and the exit codes of the command that checks such a folder. The first tests load a small valid
 * content and compare what was built. The broken cases start from that same content, change a few
 * values through a ContentFixture and expect a problem with a given file, JSON pointer and
 * message. Most tests go through LoadContent, which returns a result holding both the problems and
 * the content. The ShippedContent tests instead call ContentReader and BuildContent one after the
 * other, then run the mission generator over many seeded weeks.
 */
#include "content/ContentLoader.h"

#include "content/CheckContentCommand.h"
#include "content/ContentReader.h"
#include "content/support/ContentFixture.h"
#include "core/GameTextConstsContainer.h"
#include "core/ScopedRandomSource.h"
#include "core/SeededRandomSource.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace turf {
namespace {

using testing::ContentFixture;
using Json = nlohmann::json;

// Gives failure messages something to show even when the list is empty. A load that fails without
// naming a problem then prints "(no problems)" rather than a blank.
std::string Describe(const ContentProblems& problems) {
    return problems.Empty() ? "(no problems)" : problems.Text();
}

// Covers one value or more of each kind of record, so a field that is read but not carried over
// into the built record shows up here. The expected numbers come from the small content's files
// and have to change together with them.
TEST(ContentLoader, BuildsTheSmallContentIntoTheGameRecords) {
    const auto result = LoadContent(testing::MinimalContentFolder());
    // This has to be an ASSERT: the next line dereferences the content, and a failed load has none
    // to dereference. The problem list is printed because it says why the load failed.
    ASSERT_TRUE(result.Ok()) << Describe(result.problems);
    const LoadedContent& c = *result.content;

    // Two languages and two kinds of key are sampled. "MP Category ShowOff" is a composed key that
    // the load itself insists on, as the composed_category_missing case shows.
    EXPECT_EQ(c.gameTexts.TextFor("Yes", Language::DE), "Yes (DE)");
    EXPECT_EQ(c.gameTexts.TextFor("MP Category ShowOff", Language::SP), "MP Category ShowOff (SP)");

    ASSERT_EQ(c.characters.Characters().size(), 3u);
    const Character* ada = c.characters.FindByName("Ada");
    ASSERT_NE(ada, nullptr);
    // The character data and the starting stats are separate tables. One statistic is read from
    // each, Thievery 12 and Loyalty 15, so filling one table from the other would be noticed.
    EXPECT_EQ(ada->CharacterData().Stats().ValueOf(Statistic::Thievery), 12);
    EXPECT_EQ(ada->StartingStats().ValueOf(Statistic::Loyalty), 15);
    EXPECT_EQ(ada->CharacterData().Stats().ThieveryProf(), ThieveryProficiency::Steal);
    EXPECT_EQ(ada->CharacterData().Description().size(), 6u);
    EXPECT_EQ(ada->PortraitInfo(), "char/ada");

    ASSERT_EQ(c.missionTypes.MissionTypes().size(), 3u);
    const MissionType* robbery = c.missionTypes.FindByName("Robbery");
    ASSERT_NE(robbery, nullptr);
    EXPECT_EQ(robbery->Category(), TypeCategory::Robbery);
    // Vector comparison includes the order, so the statistics must stay in the order the file
    // lists them.
    EXPECT_EQ(robbery->RequiredStats(), (std::vector<Statistic>{Statistic::Thievery, Statistic::Combat}));
    EXPECT_EQ(robbery->Descriptions().size(), 1u);
    EXPECT_EQ(c.missionTypes.FindByName("Recruits Inspiritment")->Category(), TypeCategory::ShowOff);

    // Settings left out of the file keep the generator's defaults.
    EXPECT_EQ(c.generator.NumberOfCharactersAvailable(), 2);
    // These doubles are compared exactly, with no tolerance. That works only while the
    // probabilities go from the file to the settings without arithmetic; normalising them on the
    // way could break this line.
    EXPECT_EQ(c.generator.Settings().missionTypesProb, (std::vector<double>{0.75, 0.2, 0.05}));
    EXPECT_EQ(c.generator.Costs().CostValue(), (std::vector<int>{8, 17, 25}));
    EXPECT_EQ(c.generator.DiffTable().Table().size(), 2u);
    EXPECT_EQ(c.generator.GetManpowerTable().size(), 18u);
    // The generator keeps the address of the mission type list inside the same LoadedContent. The
    // content must therefore stay alive, and stay where it is in memory, for as long as the
    // generator is used.
    EXPECT_EQ(c.generator.MissionTypeList(), &c.missionTypes);

    ASSERT_EQ(c.tutorialWeeks.size(), 1u);
    const auto& missions = c.tutorialWeeks[0].Missions();
    ASSERT_EQ(missions.size(), 3u);
    // A mission points at the type records in the container instead of holding its own, so the
    // comparison is by address. The two types must also keep their order from the file.
    EXPECT_EQ(missions[1].Types(),
              (std::vector<const MissionType*>{c.missionTypes.FindByName("Convoy Escort"), robbery}));
    // The occupied days are flags joined with |, while the starting day is an index counted from
    // Monday as 0. A mission from Tuesday to Thursday therefore has three flags set and starts on
    // day 1, and the two forms have to agree.
    EXPECT_EQ(missions[1].DaysOccupied(), Day::Tuesday | Day::Wednesday | Day::Thursday);
    EXPECT_EQ(missions[1].StartingDay(), 1);
    EXPECT_EQ(missions[1].Row(), 1);
    EXPECT_EQ(missions[0].Manpower(), 4);
    // The two costs differ in both amount and position, 20 in the first resource and 5 in the
    // second, so swapping the cost of ignoring a mission with the cost of issuing it cannot pass.
    EXPECT_EQ(missions[0].NotIssuedCost(), PlayerResources(20, 0, 0));
    EXPECT_EQ(missions[0].Cost(), PlayerResources(0, 5, 0));
    EXPECT_TRUE(missions[2].IsTraining);
    // Training pays nothing, and that is a rule of the content rather than a chance of this data:
    // the training_with_a_reward case expects a problem as soon as a reward is added.
    EXPECT_TRUE(missions[2].Reward().CheckAllResourcesAreZero());

    // Starting characters are named in the file and resolved to the container's own records.
    // Comparing pointers makes sure that no second Ada is created, and the order of the roster
    // counts too.
    EXPECT_EQ(c.game.startingCharacters,
              (std::vector<Character*>{c.characters.FindByName("Ada"), c.characters.FindByName("Bo")}));
    // The starting day lies before the first week that is played. From -1 the first played week is
    // game day 0, which is why this content has one tutorial week and why a week for game day -1
    // is reported as never played.
    EXPECT_EQ(c.game.startingGameDay, -1);
    EXPECT_EQ(c.game.language, Language::IT);
    EXPECT_EQ(c.game.APEvent, "AP");
    // The limit is exactly used up: the opening scene has three choices. Lowering it to 1 gives
    // the too_many_choices problem.
    EXPECT_EQ(c.game.maxChoicesPerScene, 3);
    EXPECT_EQ(c.tutorialWindows.windows.size(), 30u);
    EXPECT_EQ(c.soundEvents, (std::vector<std::string>{"MM", "MP", "AP", "GI"}));
    EXPECT_EQ(c.pictures.size(), 4u);
}

// Covers the handover from loaded content to a game state: which week a game day gets, and whether
// the values point at the loaded records.
TEST(ContentLoader, HandsTheGameStateItsValuesAndEachTutorialWeekItsList) {
    auto result = LoadContent(testing::MinimalContentFolder());
    ASSERT_TRUE(result.Ok()) << Describe(result.problems);
    LoadedContent& c = *result.content;
    // Game day 0 has the only tutorial week. The days on either side, -1 and 1, must give a null
    // pointer rather than an index outside the vector, so callers can use null to mean an ordinary
    // week.
    EXPECT_EQ(c.TutorialWeekFor(0), &c.tutorialWeeks[0]);
    EXPECT_EQ(c.TutorialWeekFor(-1), nullptr);
    EXPECT_EQ(c.TutorialWeekFor(1), nullptr);

    // The containers, generator and tutorial weeks are handed over as addresses inside the
    // LoadedContent. Whoever takes these values depends on the content outliving them.
    const GameAuthoredValues values = c.AuthoredValues();
    EXPECT_EQ(values.gameTexts, &c.gameTexts);
    EXPECT_EQ(values.charactersContainer, &c.characters);
    EXPECT_EQ(values.episodesContainer, &c.episodes);
    EXPECT_EQ(values.startingCharacters, c.game.startingCharacters);
    EXPECT_EQ(values.gameDay, -1);
    EXPECT_EQ(values.language, Language::IT);
    EXPECT_EQ(values.GIEvent, "GI");
    EXPECT_EQ(values.generator, &c.generator);
    EXPECT_EQ(values.tutorialWeeks, &c.tutorialWeeks);
}

// Follows two linked episodes through their scenes and choices. Choices list only the tags they
// use in the file, but the built tables must have an entry for each declared tag, so that a lookup
// by tag number finds one.
TEST(ContentLoader, BuildsEpisodesWithEveryTagTableOverAllDeclaredTags) {
    const auto result = LoadContent(testing::MinimalContentFolder());
    ASSERT_TRUE(result.Ok()) << Describe(result.problems);
    const auto& episodes = result.content->episodes.Episodes();
    ASSERT_EQ(episodes.size(), 2u);
    const NarrativeEpisode& first = *episodes[0];
    EXPECT_EQ(first.MusicMood(), Mood::Melancholy);
    ASSERT_EQ(first.Scenes().size(), 2u);
    const NarrativeScene& opening = first.Scenes()[0];
    EXPECT_EQ(opening.SceneID(), 1);
    EXPECT_EQ(opening.PictureName(), "scenes/c01e01_bar");
    // The mood belongs to the scene and differs from the episode's Melancholy above, so a scene
    // that simply took over its episode's mood would fail.
    EXPECT_EQ(opening.MusicMood(), Mood::Scare);
    EXPECT_EQ(opening.MusicIntensity(), 2);

    // The first choice sizes a new game's tags: it lists tags 1..3, with 0 for the ones it leaves alone.
    const NarrativeSceneChoice& pay = opening.Choices()[0];
    EXPECT_EQ(pay.TagsModifiers(), (TagTable{{1, 1}, {2, 0}, {3, 0}}));
    EXPECT_EQ(pay.TagsChecks(), (TagTable{{1, 0}, {2, 0}, {3, 0}}));
    // A choice either leads to another scene or ends the episode, and the field for the way not
    // taken reads 0. Here the next scene is 2 and the next episode 0; the hire choice below is the
    // reverse. Ask IsLastScene() first, because 0 can also be written as the value of endEpisode,
    // as the episode_unreachable case does.
    EXPECT_EQ(pay.NextSceneID(), 2);
    EXPECT_FALSE(pay.IsLastScene());
    EXPECT_EQ(pay.NextEpisode(), 0);
    EXPECT_EQ(pay.Resources(), PlayerResources(-20, 0, 0));
    EXPECT_EQ(pay.TitlesValues().ValueOf(Title::BusinessWoman), 1);
    EXPECT_EQ(opening.Choices()[1].RequiredStats().ValueOf(Statistic::Combat), 10);
    // A statistic the file doesn't list reads as 0, so code that goes through the requirements
    // needs no separate test for absent ones.
    EXPECT_EQ(opening.Choices()[1].RequiredStats().ValueOf(Statistic::Oratory), 0);

    const NarrativeSceneChoice& hire = first.Scenes()[1].Choices()[0];
    EXPECT_TRUE(hire.IsLastScene());
    EXPECT_EQ(hire.NextSceneID(), 0);
    EXPECT_EQ(hire.NextEpisode(), 2);
    // Only tag 2 is asked for, at 1; tags 1 and 3 are filled in with 0. Since no choice in this
    // content sets tag 2, this choice also serves the every_free_choice_hidden_by_tags case
    // further down.
    EXPECT_EQ(hire.TagsChecks(), (TagTable{{1, 0}, {2, 1}, {3, 0}}));
    EXPECT_EQ(hire.CharacterToAdd(), "Cy");
    EXPECT_EQ(hire.Texts().size(), 6u);

    const NarrativeEpisode& second = *episodes[1];
    EXPECT_EQ(second.Chapter(), 1);
    EXPECT_EQ(second.Episode(), 2);
    EXPECT_EQ(second.RequiredNumberOfCharacters(), 2);
    // Required characters are resolved to records, while the characters to add or remove stay
    // plain names. A wrong name in either place is still reported at load, as the Episodes cases
    // show.
    EXPECT_EQ(second.RequiredNamedCharacters(),
              (std::vector<Character*>{result.content->characters.FindByName("Ada")}));
    EXPECT_EQ(second.Scenes()[1].Choices()[0].CharacterToRemove(), "Bo");
}

// The episode player changes and tests every declared tag, the last one too.
TEST(ContentLoader, AcceptsChoicesThatChangeAndCheckTheLastTag) {
    // Tag 3 is the highest declared number, so it is the one that a loop or range check stopping
    // one too early would miss. Both a modifier and a check use it here.
    ContentFixture fixture("last_tag_used");
    fixture.Edit("episodes/c01e01.json", "/scenes/0/choices/0/tagsModifiers/3", 1);
    fixture.Edit("episodes/c01e01.json", "/scenes/1/choices/0/tagsChecks/3", 1);
    const auto result = LoadContent(fixture.Folder());
    ASSERT_TRUE(result.Ok()) << Describe(result.problems);
    // Ok() alone would not be enough, because content with playable problems also counts as Ok.
    // The list itself must be empty to show that tag 3 raised no complaint at all.
    EXPECT_TRUE(result.problems.All().empty()) << Describe(result.problems);
    const auto& opening = result.content->episodes.Episodes()[0]->Scenes()[0];
    EXPECT_EQ(opening.Choices()[0].TagsModifiers().At(3), 1);
}

// One way of breaking the small content, and the problem it must give.
struct BrokenCase {
    // Used both as the fixture's name and as the last part of the test name. GoogleTest accepts
    // only letters, digits and underscores there, and names must not repeat within one
    // instantiation.
    const char* name;
    // The pointer is a JSON pointer, so array elements are counted from 0: /scenes/0 is the scene
    // with id 1. An empty optional removes the value instead of replacing it.
    std::vector<std::tuple<std::string, std::string, std::optional<Json>>> edits; // file, pointer, value
    // Relative to the content folder and compared exactly. The bare name "texts" stands for the
    // text files as a whole, used when a needed key is in none of them and no single file can be
    // blamed.
    const char* file;
    // Compared exactly. An empty path means that the problem concerns the whole file, not one
    // value in it.
    const char* path;
    const char* message; // a part of the message
    // The game can still run: the content is built and the problem listed.
    bool playable = false;
};

// GoogleTest uses this to print the parameter when a case fails; without it the report would show
// the struct's raw bytes. It sits in the same namespace as BrokenCase so that argument-dependent
// lookup finds it.
std::ostream& operator<<(std::ostream& out, const BrokenCase& c) {
    return out << c.name;
}

// Holds no state of its own. It exists so that the single test body below can be instantiated once
// for each group of cases.
class BrokenContent : public ::testing::TestWithParam<BrokenCase> {};

// Each case gets a fixture of its own, so cases neither see each other's edits nor depend on the
// order in which they run.
TEST_P(BrokenContent, IsReportedWithFileAndPath) {
    const BrokenCase& c = GetParam();
    ContentFixture fixture(c.name);
    // Loading starts only after the last edit, so a case may pass through a state that is itself
    // invalid. For example, scene_without_an_end first removes endEpisode, leaving the choice
    // leading nowhere, and then adds nextScene.
    for (const auto& [file, pointer, value] : c.edits) {
        fixture.Edit(file, pointer, value);
    }
    const auto result = LoadContent(fixture.Folder());
    // An EXPECT, not an ASSERT, so the search for the problem still runs and a failure shows both
    // the wrong outcome and the list. The outcome is false for the cases that leave playable at
    // its default.
    EXPECT_EQ(result.Ok(), c.playable) << (c.playable ? "the game should run with this" : "nothing is built");
    const auto& all = result.problems.All();
    // File and path must match exactly and the message only in part, so its wording can grow.
    // Further problems in the list are allowed, because one edit can break several rules at once.
    const bool found = std::any_of(all.begin(), all.end(), [&](const ContentProblem& p) {
        return p.file == c.file && p.path == c.path && p.message.find(c.message) != std::string::npos;
    });
    EXPECT_TRUE(found) << "expected " << c.file << ": " << c.path << ": …" << c.message << "…\ngot:\n"
                       << Describe(result.problems);
}

// Names the empty optional so that the tables read clearly. It deletes the key, which is different
// from setting it to an empty string or an empty object; other cases do those.
std::optional<Json> Removed() {
    return std::nullopt;
}

// These cases break the form of a single file. The string "17" must not be converted to the number
// 17. A missing field is reported at its parent, since the field has no place of its own to point
// to. The first choice already has a nextScene, so adding endEpisode gives it two ways on where
// exactly one is allowed. An episode's numbers must agree with its file name: c01e02.json claiming
// episode 3 is rejected.
INSTANTIATE_TEST_SUITE_P(
    Loading, BrokenContent,
    ::testing::Values(BrokenCase{"unknown_key",
                                 {{"characters.json", "/characters/0/hat", "fedora"}},
                                 "characters.json",
                                 "/characters/0/hat",
                                 "unknown key \"hat\""},
                      BrokenCase{"wrong_type",
                                 {{"generator.json", "/costList/1", "17"}},
                                 "generator.json",
                                 "/costList/1",
                                 "expected a whole number, found a string"},
                      BrokenCase{"missing_field",
                                 {{"mission_types.json", "/missionTypes/0/category", Removed()}},
                                 "mission_types.json",
                                 "/missionTypes/0",
                                 "missing required field \"category\""},
                      BrokenCase{"unknown_statistic",
                                 {{"mission_types.json", "/missionTypes/0/requiredStats/0", "Charm"}},
                                 "mission_types.json",
                                 "/missionTypes/0/requiredStats/0",
                                 "unknown statistic \"Charm\""},
                      BrokenCase{"unknown_mood",
                                 {{"episodes/c01e01.json", "/scenes/1/musicMood", "Jolly"}},
                                 "episodes/c01e01.json",
                                 "/scenes/1/musicMood",
                                 "unknown mood \"Jolly\""},
                      BrokenCase{"tag_key_not_a_number",
                                 {{"episodes/c01e01.json", "/scenes/0/choices/0/tagsModifiers/one", 1}},
                                 "episodes/c01e01.json",
                                 "/scenes/0/choices/0/tagsModifiers/one",
                                 "tag numbers"},
                      BrokenCase{"both_next_scene_and_end",
                                 {{"episodes/c01e01.json", "/scenes/0/choices/0/endEpisode", 2}},
                                 "episodes/c01e01.json",
                                 "/scenes/0/choices/0",
                                 "exactly one of"},
                      BrokenCase{"episode_file_misnamed",
                                 {{"episodes/c01e02.json", "/episode", 3}},
                                 "episodes/c01e02.json",
                                 "",
                                 "not the one its name says"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each text needs all its languages, and a single space counts as no text. A title without any
// language gives one message for the whole object. Keys needed by code, by composed names or by
// tutorial windows are looked up over all text files, so their absence is reported against "texts"
// with an empty path. Markup is checked in each language and also inside episodes, so a stray
// closing tag is found at the exact language that holds it.
INSTANTIATE_TEST_SUITE_P(
    Texts, BrokenContent,
    ::testing::Values(BrokenCase{"text_without_a_language",
                                 {{"texts/game.json", "/texts/Week/DE", Removed()}},
                                 "texts/game.json",
                                 "/texts/Week",
                                 "has no text in DE"},
                      BrokenCase{"text_empty",
                                 {{"texts/game.json", "/texts/Week/FR", " "}},
                                 "texts/game.json",
                                 "/texts/Week",
                                 "has no text in FR"},
                      BrokenCase{"composed_category_missing",
                                 {{"texts/game.json", "/texts/MP Category ShowOff", Removed()}},
                                 "texts",
                                 "",
                                 "needs the text \"MP Category ShowOff\""},
                      BrokenCase{"identifier_missing",
                                 {{"texts/game.json", "/texts/AP Chapter", Removed()}},
                                 "texts",
                                 "",
                                 "needs the text \"AP Chapter\""},
                      BrokenCase{"tutorial_text_missing",
                                 {{"tutorial/windows.json", "/windows/3/textKey", "TT_Nowhere"}},
                                 "texts",
                                 "",
                                 "needs the text \"TT_Nowhere\""},
                      BrokenCase{"markup_never_closed",
                                 {{"texts/game.json", "/texts/Week/EN", "<b>Week"}},
                                 "texts/game.json",
                                 "/texts/Week/EN",
                                 "<b> is never closed"},
                      BrokenCase{"markup_closing_nothing",
                                 {{"episodes/c01e01.json", "/scenes/0/choices/0/text/IT", "Paga</i>"}},
                                 "episodes/c01e01.json",
                                 "/scenes/0/choices/0/text/IT",
                                 "</i> closes no open <i>"},
                      BrokenCase{"markup_unknown_style",
                                 {{"episodes/c01e02.json", "/intro/PT", "<style=CBLUE>Intro</style>"}},
                                 "episodes/c01e02.json",
                                 "/intro/PT",
                                 "the style \"CBLUE\" is not one of the text styles"},
                      BrokenCase{"choice_label_without_french",
                                 {{"episodes/c01e01.json", "/scenes/0/choices/1/text/FR", Removed()}},
                                 "episodes/c01e01.json",
                                 "/scenes/0/choices/1/text",
                                 "has no text in FR"},
                      BrokenCase{"episode_title_without_languages",
                                 {{"episodes/c01e02.json", "/title", Json::object()}},
                                 "episodes/c01e02.json",
                                 "/title",
                                 "has no text in any language"},
                      BrokenCase{"character_description_without_german",
                                 {{"characters.json", "/characters/1/description/DE", ""}},
                                 "characters.json",
                                 "/characters/1/description",
                                 "has no text in DE"}),
    [](const auto& info) { return std::string(info.param.name); });

// These cases follow links between scenes, episodes, characters and pictures. In
// scene_without_an_end, scene 1 leads to 2 and scene 2 to 1 or 2, so each link is valid but play
// never ends. A negative endEpisode names a chapter: -2 means chapter 2 episode 1. Each scene
// needs a choice that is free: in scene 1 the first costs 20 and the second asks for Combat 10, so
// charging 1 Money for the third leaves none. The two picture cases are marked playable, because
// the game can run without that art.
INSTANTIATE_TEST_SUITE_P(
    Episodes, BrokenContent,
    ::testing::Values(
        BrokenCase{"next_scene_missing",
                   {{"episodes/c01e01.json", "/scenes/0/choices/0/nextScene", 17}},
                   "episodes/c01e01.json",
                   "/scenes/0/choices/0/nextScene",
                   "no scene 17 in this episode"},
        BrokenCase{"character_to_add_unknown",
                   {{"episodes/c01e01.json", "/scenes/1/choices/0/characterToAdd", "Zed"}},
                   "episodes/c01e01.json",
                   "/scenes/1/choices/0/characterToAdd",
                   "no character named \"Zed\""},
        BrokenCase{"character_to_remove_unknown",
                   {{"episodes/c01e02.json", "/scenes/1/choices/0/characterToRemove", "Zed"}},
                   "episodes/c01e02.json",
                   "/scenes/1/choices/0/characterToRemove",
                   "no character named \"Zed\""},
        BrokenCase{"tag_undeclared",
                   {{"episodes/c01e01.json", "/scenes/0/choices/0/tagsModifiers/7", 1}},
                   "episodes/c01e01.json",
                   "/scenes/0/choices/0/tagsModifiers/7",
                   "no tag 7"},
        BrokenCase{"too_many_choices",
                   {{"game.json", "/maxChoicesPerScene", 1}},
                   "episodes/c01e01.json",
                   "/scenes/0/choices",
                   "3 choices, but the episode screen has 1 buttons"},
        BrokenCase{"scene_unreachable",
                   {{"episodes/c01e01.json", "/scenes/0/choices/0/nextScene", 1},
                    {"episodes/c01e01.json", "/scenes/0/choices/1/nextScene", 1},
                    {"episodes/c01e01.json", "/scenes/0/choices/2/nextScene", 1}},
                   "episodes/c01e01.json",
                   "/scenes/1",
                   "scene 2 cannot be reached"},
        BrokenCase{"scene_without_an_end",
                   {{"episodes/c01e01.json", "/scenes/1/choices/0/endEpisode", Removed()},
                    {"episodes/c01e01.json", "/scenes/1/choices/0/nextScene", 1},
                    {"episodes/c01e01.json", "/scenes/1/choices/1/endEpisode", Removed()},
                    {"episodes/c01e01.json", "/scenes/1/choices/1/nextScene", 2}},
                   "episodes/c01e01.json",
                   "/scenes/0",
                   "no run of choices ends the episode"},
        BrokenCase{"episode_unreachable",
                   {{"episodes/c01e01.json", "/scenes/1/choices/0/endEpisode", 0},
                    {"episodes/c01e01.json", "/scenes/1/choices/1/endEpisode", 0}},
                   "episodes/c01e02.json",
                   "",
                   "no run of episodes from chapter 1 episode 1 leads here"},
        BrokenCase{"next_episode_missing",
                   {{"episodes/c01e02.json", "/scenes/1/choices/0/endEpisode", -2}},
                   "episodes/c01e02.json",
                   "/scenes/1/choices/0/endEpisode",
                   "leads to chapter 2 episode 1, which does not exist"},
        BrokenCase{"scene_picture_unknown",
                   {{"episodes/c01e01.json", "/scenes/0/picture", "scenes/nowhere"}},
                   "episodes/c01e01.json",
                   "/scenes/0/picture",
                   "no picture named \"scenes/nowhere\"",
                   true},
        BrokenCase{"scene_picture_not_labelled",
                   {{"art/assets.json", "/pictures/2/labels/0", "C01E02"}},
                   "episodes/c01e01.json",
                   "/scenes/0/picture",
                   "is not labelled C01E01",
                   true},
        BrokenCase{"statistics_asked_of_no_party",
                   {{"episodes/c01e01.json", "/requiredNumberOfCharacters", 0},
                    {"episodes/c01e01.json", "/scenes/1/choices/0/characterToAdd", Removed()}},
                   "episodes/c01e01.json",
                   "/scenes/0/choices/1/requiredStats",
                   "can never be picked"},
        BrokenCase{"cost_hidden_by_a_statistic",
                   {{"episodes/c01e01.json", "/scenes/0/choices/1/resources",
                     Json::parse(R"({"Respect": 2, "Thugs": -3})")}},
                   "episodes/c01e01.json",
                   "/scenes/0/choices/1/resources/Thugs",
                   "the player never sees the cost"},
        BrokenCase{
            "every_choice_asks_or_costs",
            {{"episodes/c01e01.json", "/scenes/0/choices/2/resources", Json::parse(R"({"Money": -1})")}},
            "episodes/c01e01.json",
            "/scenes/0/choices",
            "every choice of scene 1 asks for a statistic or costs a resource"},
        // Tag 2 is never set, so hiring Cy is never offered; leaving wants tag 1 at -1 or
        // below, which a player who paid or never met the cop does not have.
        BrokenCase{"every_free_choice_hidden_by_tags",
                   {{"episodes/c01e01.json", "/scenes/1/choices/1/tagsChecks", Json::parse(R"({"1": -1})")}},
                   "episodes/c01e01.json",
                   "/scenes/1/choices",
                   "when tag 1 (paidTheCop) is 0 and tag 2 (truce) is 0, scene 2 shows no choice "
                   "that asks for no statistic and costs nothing"},
        BrokenCase{"tutorial_scene_missing",
                   {{"episodes/c01e02.json", "/scenes/0/id", 3}},
                   "episodes/c01e02.json",
                   "/scenes",
                   "opens window 27 on scene 1 of this episode"},
        BrokenCase{"named_character_unknown",
                   {{"episodes/c01e02.json", "/requiredNamedCharacters/0", "Zed"}},
                   "episodes/c01e02.json",
                   "/requiredNamedCharacters/0",
                   "no character named \"Zed\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Tags must be numbered 1, 2, 3 without a gap, so renumbering the third to 4 is reported at its
// own number. The second case has no gap, since tag 1 alone is a valid run, but tag 2 is required
// to exist in its own right.
INSTANTIATE_TEST_SUITE_P(Story, BrokenContent,
                         ::testing::Values(BrokenCase{"tag_numbers_with_a_gap",
                                                      {{"story/tags.json", "/tags/2/number", 4}},
                                                      "story/tags.json",
                                                      "/tags/2/number",
                                                      "numbered from 1 without gaps"},
                                           BrokenCase{"tag_two_missing",
                                                      {{"story/tags.json", "/tags",
                                                        Json::parse(R"([{"number": 1, "name": "a"}])")}},
                                                      "story/tags.json",
                                                      "/tags",
                                                      "tag 2 must exist"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Rules on generator tables, tutorial, characters, art and screens. The first case puts 0.5 where
// 0.2 belongs, so the row sums to 1.3. Rules that compare several generator settings report an
// empty path. Places chances need exactly three entries here, so both two and four fail. Starting
// at day -2 makes a week for game day -1 necessary, and this content has none. The six edits of
// tutorial_mission_not_what_its_window_explains undo several things the windows describe, though
// only the training message is looked for. Starting statistics must lie between 1 and 20.
INSTANTIATE_TEST_SUITE_P(
    Management, BrokenContent,
    ::testing::Values(
        BrokenCase{"difficulty_row_over_one",
                   {{"generator.json", "/difficultyTable/1/probabilities/2", 0.5}},
                   "generator.json",
                   "/difficultyTable/1/probabilities",
                   "sums to 1.3, not 1"},
        BrokenCase{"difficulty_row_under_one",
                   {{"generator.json", "/difficultyTable/0/probabilities/1", 0.1}},
                   "generator.json",
                   "",
                   "difficulty row 0 (day 1) sums to"},
        BrokenCase{"cost_list_short",
                   {{"generator.json", "/costList", Json::parse("[8, 17]")}},
                   "generator.json",
                   "",
                   "the cost list only 2 entries"},
        BrokenCase{"reward_list_short",
                   {{"generator.json", "/rewardList", Json::parse("[10]")}},
                   "generator.json",
                   "",
                   "the reward list only 1 entries"},
        BrokenCase{"places_chances_one_short",
                   {{"generator.json", "/maxCharactersProb", Json::parse("[0.7, 0.3]")}},
                   "generator.json",
                   "",
                   "maxCharactersProb needs one entry per place count"},
        BrokenCase{"places_chances_one_too_many",
                   {{"generator.json", "/maxCharactersProb", Json::parse("[0.5, 0.3, 0.1, 0.1]")}},
                   "generator.json",
                   "/maxCharactersProb",
                   "one entry per place count"},
        BrokenCase{"too_few_types",
                   {{"generator.json", "/missionTypesProb", Json::parse("[0.7, 0.1, 0.1, 0.1]")}},
                   "generator.json",
                   "",
                   "the mission type list holds only 3"},
        BrokenCase{"type_without_statistics",
                   {{"mission_types.json", "/missionTypes/1/requiredStats", Json::array()}},
                   "mission_types.json",
                   "/missionTypes/1/requiredStats",
                   "at least one statistic"},
        BrokenCase{"tutorial_week_missing",
                   {{"game.json", "/startingGameDay", -2}},
                   "tutorial/weeks.json",
                   "/weeks",
                   "no tutorial week for game day -1"},
        BrokenCase{"tutorial_week_never_played",
                   {{"tutorial/weeks.json", "/weeks/1", Json::parse(R"({"gameDay": 0, "missions": []})")},
                    {"tutorial/weeks.json", "/weeks/0/gameDay", -1}},
                   "tutorial/weeks.json",
                   "/weeks/0/gameDay",
                   "no week of game day -1 is ever played"},
        BrokenCase{"tutorial_mission_not_what_its_window_explains",
                   {{"tutorial/weeks.json", "/weeks/0/missions/0/notIssuedCost", Removed()},
                    {"tutorial/weeks.json", "/weeks/0/missions/1/startingDay", 3},
                    {"tutorial/weeks.json", "/weeks/0/missions/1/days",
                     Json::parse(R"(["Thursday", "Friday", "Saturday"])")},
                    {"tutorial/weeks.json", "/weeks/0/missions/1/row", 2},
                    {"tutorial/weeks.json", "/weeks/0/missions/2/isTraining", false},
                    {"tutorial/weeks.json", "/weeks/0/missions/2/reward/Money", 5}},
                   "tutorial/weeks.json",
                   "/weeks/0/missions/2/isTraining",
                   "window 22 explains training"},
        BrokenCase{"last_tutorial_week_too_short",
                   {{"tutorial/weeks.json", "/weeks/0/missions/2", Removed()}},
                   "tutorial/weeks.json",
                   "/weeks/0/missions",
                   "at least three missions"},
        BrokenCase{
            "tutorial_days_not_consecutive",
            {{"tutorial/weeks.json", "/weeks/0/missions/0/days", Json::parse(R"(["Monday", "Wednesday"])")}},
            "tutorial/weeks.json",
            "/weeks/0/missions/0/days",
            "consecutive days"},
        BrokenCase{"tutorial_missions_overlap",
                   {{"tutorial/weeks.json", "/weeks/0/missions/1/row", 0}},
                   "tutorial/weeks.json",
                   "/weeks/0/missions/1/row",
                   "takes some of these days on row 0"},
        BrokenCase{"tutorial_type_unknown",
                   {{"tutorial/weeks.json", "/weeks/0/missions/1/types/1", "Heist"}},
                   "tutorial/weeks.json",
                   "/weeks/0/missions/1/types/1",
                   "no mission type named \"Heist\""},
        BrokenCase{"training_with_a_reward",
                   {{"tutorial/weeks.json", "/weeks/0/missions/2/reward/Money", 5}},
                   "tutorial/weeks.json",
                   "/weeks/0/missions/2/reward",
                   "pays no reward"},
        BrokenCase{"window_unreachable",
                   {{"tutorial/windows.json", "/windows/1/next", Removed()}},
                   "tutorial/windows.json",
                   "/windows/2",
                   "window 2 never opens"},
        BrokenCase{"window_out_of_order",
                   {{"tutorial/windows.json", "/windows/4/number", 7}},
                   "tutorial/windows.json",
                   "/windows/4/number",
                   "this is position 4, not 7"},
        BrokenCase{"window_next_unknown",
                   {{"tutorial/windows.json", "/windows/1/next", 40}},
                   "tutorial/windows.json",
                   "/windows/1/next",
                   "no window 40"},
        BrokenCase{"window_masks_disagree",
                   {{"tutorial/windows.json", "/windows/9/liftsMasks/0", 1}},
                   "tutorial/windows.json",
                   "/windows/9/liftsMasks",
                   "uncovers masks [3] for window 9, not [1]"},
        BrokenCase{"window_spot_unknown",
                   {{"tutorial/windows.json", "/windows/2/pointer/spot", "Moon"}},
                   "tutorial/windows.json",
                   "/windows/2/pointer/spot",
                   "no screen spot \"Moon\""},
        BrokenCase{"starting_character_unknown",
                   {{"game.json", "/startingCharacters/1", "Zed"}},
                   "game.json",
                   "/startingCharacters/1",
                   "no character named \"Zed\""},
        BrokenCase{"starting_roster_smaller_than_planned",
                   {{"generator.json", "/numberOfCharactersAvailable", 3}},
                   "game.json",
                   "/startingCharacters",
                   "plans weeks for 3 characters"},
        BrokenCase{"starting_statistic_too_high",
                   {{"characters.json", "/characters/0/startingStats/Combat", 25}},
                   "characters.json",
                   "/characters/0/startingStats/Combat",
                   "between 1 and 20, not 25"},
        BrokenCase{"portrait_unknown",
                   {{"characters.json", "/characters/1/portraitInfo", "char/nobody"}},
                   "characters.json",
                   "/characters/1/portraitInfo",
                   "no picture named \"char/nobody\""},
        BrokenCase{"picture_source_missing",
                   {{"art/assets.json", "/pictures/0/svg", "char/gone.svg"}},
                   "art/assets.json",
                   "/pictures/0/svg",
                   "no file art/char/gone.svg"},
        BrokenCase{"picture_source_outside",
                   {{"art/assets.json", "/pictures/0/svg", "../../secret.svg"}},
                   "art/assets.json",
                   "/pictures/0/svg",
                   "a file inside the art folder"},
        BrokenCase{"screen_picture_unknown",
                   {{"screens/menu.json", "/root/picture/sprite", "bg/nowhere"}},
                   "screens/menu.json",
                   "/root/picture/sprite",
                   "no picture named \"bg/nowhere\""},
        BrokenCase{"screen_text_key_unknown",
                   {{"screens/menu.json", "/root/children/0/label/key", "Menu Nowhere"}},
                   "screens/menu.json",
                   "/root/children/0/label/key",
                   "no text \"Menu Nowhere\""},
        BrokenCase{"screen_music_not_in_the_bank",
                   {{"screens/menu.json", "/music", "Jazz"}},
                   "screens/menu.json",
                   "/music",
                   "no event \"Jazz\""},
        BrokenCase{"music_event_not_in_the_bank",
                   {{"audio/bank.json", "/events/MM", Removed()}},
                   "game.json",
                   "/musicEvents/mainMenu",
                   "no event \"MM\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Two files are damaged in one load, to show that a file that cannot be parsed doesn't hide the
// problems found in the others.
TEST(ContentLoader, ReportsBrokenJsonWithItsLineAndKeysWrittenTwice) {
    ContentFixture fixture("broken_json");
    fixture.Write("game.json", "// settings\n{\n  \"startingGameDay\": -1,\n}\n");
    // "Yes" is also defined in texts/game.json, and "No" has EN twice within one object. These are
    // two different kinds of duplicate, one between files and one within a file.
    fixture.Write("texts/extra.json",
                  R"({ "texts": { "Yes": { "EN": "Aye" }, "No": { "EN": "Nay", "EN": "No" } } })");
    const auto result = LoadContent(fixture.Folder());
    ASSERT_FALSE(result.Ok());
    const auto& all = result.problems.All();
    // Same matching rule as in the broken cases: exact file and path, part of the message. The
    // first expectation uses an empty path, because a file that doesn't parse has no values to
    // point at.
    const auto has = [&](const std::string& file, const std::string& path, const std::string& part) {
        return std::any_of(all.begin(), all.end(), [&](const ContentProblem& p) {
            return p.file == file && p.path == path && p.message.find(part) != std::string::npos;
        });
    };
    EXPECT_TRUE(has("game.json", "", "not valid JSON at line 4")) << Describe(result.problems);
    // texts/extra.json is read first, so the second definition is the one in texts/game.json.
    EXPECT_TRUE(has("texts/game.json", "/texts/Yes", "already defined in texts/extra.json"))
        << Describe(result.problems);
    // A plain parse into a map would silently keep just one of the two values, so the repeated key
    // has to be noticed while the text is being read.
    EXPECT_TRUE(has("texts/extra.json", "/texts/No/EN", "the key \"EN\" is written twice"))
        << Describe(result.problems);
}

// Numbers too large for any type and nesting deep enough to exhaust a stack, in any file of the
// content (each is parsed on a thread of its own): the problem list names the file, and the load ends
// without content instead of ending the game.
TEST(ContentLoader, HostileNumbersAndNestingAreOrdinaryProblemsOfTheirFile) {
    struct Case {
        const char* file;
        std::string text;
        const char* part;
    };
    // The brackets are balanced, so depth is the only thing wrong with this text. A million levels
    // would overflow the stack of code that calls itself once per level, whether it is parsing the
    // value or destroying it.
    const std::string deep = std::string(1000000, '[') + std::string(1000000, ']');
    // A double ends near 1.8e308, so 1e400 and -1e999 cannot be stored. The braces in
    // screens/menu.json are never closed, so the depth has to be reported before the missing end
    // is. The text file opens with brackets inside a comment and must still give the depth problem
    // for the real nesting after it.
    const Case cases[] = {
        {"game.json", "{ \"startingGameDay\": 1e400 }", "number overflow"},
        {"characters.json", "{ \"characters\": [ { \"name\": -1e999 } ] }", "number overflow"},
        {"episodes/c01e02.json", "{ \"chapter\": " + deep + " }", "nested more than 128 levels deep"},
        {"screens/menu.json", "{ \"root\": " + std::string(200000, '{') + " }", "levels deep"},
        {"texts/game.json", "// a comment holding [[[[\n{ \"texts\": " + deep + " }", "levels deep"},
    };
    for (const Case& c : cases) {
        // Built inside the loop, so one case's fixture is destroyed before the next is made. They
        // share a name and should not exist at the same time, and each case should damage only one
        // file.
        ContentFixture fixture("hostile");
        fixture.Write(c.file, c.text);
        const auto result = LoadContent(fixture.Folder());
        // EXPECT lets the remaining files be tried after a failure, and the file name is added
        // because the five cases share this line.
        EXPECT_FALSE(result.Ok()) << c.file;
        const auto& all = result.problems.All();
        EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                                [&](const ContentProblem& p) {
                                    return p.file == c.file && p.message.find(c.part) != std::string::npos;
                                }))
            << c.file << ": " << Describe(result.problems);
    }
}

// Builds a gap between chapters while keeping all else valid, so that exactly one problem remains.
// Each edit below removes another complaint that the copied episode would otherwise cause.
TEST(ContentLoader, ReportsAChapterWithoutTheChaptersBeforeIt) {
    ContentFixture fixture("chapter_gap");
    // Copied before c01e02.json gets its new ending below, so the copy keeps the original one and
    // doesn't point at itself.
    fixture.Copy("episodes/c01e02.json", "episodes/c03e01.json");
    // Chapter and episode have to agree with the file name c03e01, or the load would also report a
    // misnamed file.
    fixture.Edit("episodes/c03e01.json", "/chapter", 3);
    fixture.Edit("episodes/c03e01.json", "/episode", 1);
    // Scene pictures must carry the label of their episode, and the copied one was chosen for
    // c01e02. Leaving the picture empty avoids that second problem.
    fixture.Edit("episodes/c03e01.json", "/scenes/0/picture", "");
    // Makes the new episode reachable: -3 leads to chapter 3 episode 1. Without this link it would
    // also be reported as an episode that nothing leads to.
    fixture.Edit("episodes/c01e02.json", "/scenes/1/choices/0/endEpisode", -3);
    const auto result = LoadContent(fixture.Folder());
    ASSERT_FALSE(result.Ok());
    // The exact count is the point of the test, and as an ASSERT it also guards the access to the
    // first entry that follows.
    ASSERT_EQ(result.problems.Count(), 1u) << Describe(result.problems);
    EXPECT_EQ(result.problems.All()[0].Text(),
              "episodes/c03e01.json: /chapter: chapters run from 1 without gaps: no "
              "episode of chapter 2 comes before chapter 3");
}

// The three mistakes are of different kinds: a link to a missing scene, a string where a number
// belongs and an unknown name. The wrong type must not stop the load before references between
// files are checked.
TEST(ContentLoader, ReportsEveryProblemNotOnlyTheFirst) {
    ContentFixture fixture("several_problems");
    fixture.Edit("episodes/c01e01.json", "/scenes/0/choices/0/nextScene", 17);
    fixture.Edit("generator.json", "/costList/1", "17");
    fixture.Edit("game.json", "/startingCharacters/0", "Zed");
    const auto result = LoadContent(fixture.Folder());
    EXPECT_FALSE(result.Ok());
    // Collecting file names in a set ignores how many problems each file has. The comparison still
    // works both ways: the three files must be there, and no file may be blamed for a mistake made
    // in another.
    std::set<std::string> files;
    for (const auto& problem : result.problems.All()) {
        files.insert(problem.file);
    }
    EXPECT_EQ(files, (std::set<std::string>{"episodes/c01e01.json", "generator.json", "game.json"}))
        << Describe(result.problems);
}

// A missing folder has to give one problem, not one for each file that would have been in it. A
// missing file inside an existing folder is reported under its own name.
TEST(ContentLoader, NamesAMissingFolderAndMissingFiles) {
    const auto missing = LoadContent(std::filesystem::path(TURF_BINARY_DIR) / "no_such_content");
    ASSERT_EQ(missing.problems.Count(), 1u);
    EXPECT_NE(missing.problems.All()[0].message.find("no such content folder"), std::string::npos);

    ContentFixture fixture("missing_file");
    std::filesystem::remove(fixture.Folder() / "characters.json");
    const auto result = LoadContent(fixture.Folder());
    ASSERT_FALSE(result.Ok());
    // Only the first entry is compared, because the starting roster and the episodes name
    // characters, so further problems may follow from the same missing file. The cause should come
    // before its consequences.
    EXPECT_EQ(result.problems.All()[0].Text(), "characters.json: file not found");
}

// The command returns 0 when nothing was found, 1 when there is any problem, and 2 when the
// arguments themselves are wrong.
TEST(CheckContentCommand, ExitsByWhatItFound) {
    ContentFixture broken("command_broken");
    broken.Edit("episodes/c01e01.json", "/scenes/0/choices/0/nextScene", 17);
    // The command takes char* arguments, so each path needs a named, writable string that lives
    // until the calls are done. A pointer into a temporary string would dangle.
    std::string good = testing::MinimalContentFolder().string();
    std::string bad = broken.Folder().string();
    std::string option = "--fast";
    // The arrays hold only the arguments after the command's name, so a count of 1 means exactly
    // one folder.
    char* goodArgs[] = {good.data()};
    char* badArgs[] = {bad.data()};
    char* optionArgs[] = {option.data()};
    char* twoArgs[] = {good.data(), bad.data()};
    // Run after the broken fixture was edited, so this also shows that a fixture's changes don't
    // reach the shared small content.
    EXPECT_EQ(RunCheckContentCommand(1, goodArgs), 0);
    EXPECT_EQ(RunCheckContentCommand(1, badArgs), 1);
    // A picture not drawn yet lets the game run, but the content is not finished.
    ContentFixture unfinished("command_unfinished");
    // LoadContent accepts such content, as the scene_picture_unknown case shows. The command is
    // stricter and returns 1, so its exit code can't be read as whether the game would start.
    unfinished.Edit("episodes/c01e01.json", "/scenes/0/picture", "scenes/not_drawn_yet");
    std::string unfinishedFolder = unfinished.Folder().string();
    char* unfinishedArgs[] = {unfinishedFolder.data()};
    EXPECT_EQ(RunCheckContentCommand(1, unfinishedArgs), 1);
    // An argument starting with dashes is refused as a usage mistake and not tried as a folder
    // name, which would give 1 for a missing folder.
    EXPECT_EQ(RunCheckContentCommand(1, optionArgs), 2);
    EXPECT_EQ(RunCheckContentCommand(2, twoArgs), 2);
}

// The shipped files are read without a single format problem and build into the game's records; the
// references between them are the content check's business (CTest content.check).
TEST(ShippedContent, LoadsIntoTheGameRecords) {
    ContentProblems problems;
    // Reading and building are called separately, so the list holds only what ReadAll finds while
    // turning the files into definitions.
    const ContentDefinitions definitions = ContentReader(testing::ShippedContentFolder()).ReadAll(problems);
    EXPECT_TRUE(problems.Empty()) << problems.Text();
    // Declared outside the macro because ASSERT_NO_THROW wraps its statement in a block of its
    // own, and a variable declared in there would be gone on the next line.
    std::unique_ptr<LoadedContent> content;
    ASSERT_NO_THROW(content = BuildContent(definitions));

    // Every mission type of the game's identifiers, and no other.
    std::set<std::string> typeKeys;
    for (const auto* type : content->missionTypes.MissionTypes()) {
        typeKeys.insert(type->TextID());
        // The key or count alone would not say which type is wrong, so each of these checks adds
        // the type's name.
        EXPECT_NE(type->Category(), TypeCategory::None) << type->Name();
        EXPECT_FALSE(type->RequiredStats().empty()) << type->Name();
        EXPECT_GE(type->Descriptions().size(), 2u) << type->Name();
    }
    std::set<std::string> expected;
    for (const auto& id : GameTextConstsContainer::TextIDs()) {
        // With a start position of 0, rfind can match only at the beginning, so this tests for a
        // prefix without searching the rest of the string. Keys such as "MP Category ShowOff" are
        // left out.
        if (id.rfind("MP Type ", 0) == 0) {
            expected.insert(id);
        }
    }
    // Comparing whole sets catches both directions: an identifier without a mission type, and a
    // mission type whose key the game doesn't know.
    EXPECT_EQ(typeKeys, expected);
    EXPECT_TRUE(content->generator.Validate().empty());
    // Two weeks go with the starting day -2 below: the played tutorial weeks are then game days -1
    // and 0. Changing one of these values calls for changing the other.
    EXPECT_EQ(content->tutorialWeeks.size(), 2u);
    EXPECT_EQ(content->game.startingGameDay, -2);
    EXPECT_EQ(content->game.startingCharacters.size(), 5u);
    EXPECT_FALSE(content->episodes.Episodes().empty());
}

// The shipped generator makes every week of a long game: each mission fits the calendar and its
// difficulty has a price, and the week spends no more than the gang can give.
TEST(ShippedContent, GeneratesSoundWeeksForAYearOfPlay) {
    ContentProblems problems;
    const ContentDefinitions definitions = ContentReader(testing::ShippedContentFolder()).ReadAll(problems);
    // An ASSERT here, since building from definitions that were read with problems would make
    // later failures misleading.
    ASSERT_TRUE(problems.Empty()) << problems.Text();
    auto content = BuildContent(definitions);
    MissionsGenerator& generator = content->generator;
    // Counts one unit for each character on each day of the week. With 2 characters and a week of
    // 7 days, for example, the missions of one week could ask for at most 14 together.
    const int budget = generator.NumberOfCharactersAvailable() * generator.DaysInAWeek();
    // Twenty fixed seeds of 52 weeks give 1040 generated weeks, and they are the same ones on each
    // run, so a failure can be repeated from the seed and week in its message.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SeededRandomSource source(seed);
        // The generator is not passed the source, so the source is installed for the length of
        // this scope. It is declared after the source it refers to and is therefore destroyed
        // first, so it never refers to a source that is gone.
        ScopedRandomSource installed(source);
        // One source runs through all the weeks of a seed, so what week 30 draws depends on the
        // weeks before it. To reproduce a failure, start again at week 1 and not at the failing
        // week.
        for (int week = 1; week <= 52; ++week) {
            // Stops the test on an exception, because the mission list could then be left over
            // from an earlier week or be half built.
            ASSERT_NO_THROW(generator.Execute(week)) << "seed " << seed << ", week " << week;
            int manpower = 0;
            for (const Mission& mission : generator.Missions()) {
                manpower += mission.Manpower();
                EXPECT_LE(mission.Duration(), generator.DaysInAWeek());
                // Difficulty counts from 1 and needs an entry in the cost list, so a list of three
                // prices allows 1 to 3. This lower bound matters for the next check too: its cast
                // would turn a negative difficulty into a huge unsigned number.
                EXPECT_GE(mission.Difficulty(), 1);
                EXPECT_LE(static_cast<std::size_t>(mission.Difficulty()),
                          generator.Costs().CostValue().size());
                EXPECT_FALSE(mission.Types().empty());
            }
            // The sum is over the whole week, since missions that each look affordable can still
            // ask for more together than the roster can give.
            EXPECT_LE(manpower, budget) << "seed " << seed << ", week " << week;
            // Without this, a generator that made no missions at all would pass, as the loop above
            // would check nothing and the manpower would stay at 0.
            EXPECT_FALSE(generator.Missions().empty());
        }
    }
}

} // namespace
} // namespace turf
