/*
 * Exercises the four title scores and the numbered player tags. Titles looks for the highest
 * positive score and draws an index among the titles sharing it, so the tests install a random
 * source first: a script where the outcome must be exact, a seeded generator where frequencies are
 * measured. Tag tables keep their pairs in insertion order; TagsWrapper holds them as two parallel
 * lists, and PlayerTags works on its own table, to which modifiers and checks apply from key 1 up.
 */
#include "core/PlayerTags.h"
#include "core/RandomHelper.h"
#include "core/ScopedRandomSource.h"
#include "core/ScriptedRandomSource.h"
#include "core/SeededRandomSource.h"
#include "core/TagsWrapper.h"
#include "core/Titles.h"

#include <array>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using turf::PlayerTags;
using turf::ScopedRandomSource;
using turf::ScriptedRandomSource;
using turf::TagsWrapper;
using turf::TagTable;
using turf::Title;
using turf::Titles;

namespace {

std::array<int, 4> Scores(const Titles& titles) {
    std::array<int, 4> scores{};
    for (std::size_t i = 0; i < scores.size(); ++i) {
        scores[i] = titles.TitleWrappers()[i].Value();
    }
    return scores;
}

} // namespace

TEST(Titles, HighestTitleNeedsAPositiveScoreAndDrawsOnlyOnATieOfTwoOrMore) {
    struct Case {
        std::string what;
        std::array<int, 4> scores;
        std::vector<int> draws;
        Title expected;
    };
    // The draw is an index into the tied titles, not into all four: with {3, 1, 3, 2} the tied
    // ones are Bloody and Merciful, so a draw of 1 gives Merciful. A single positive score uses up
    // a draw too, as its script must end empty; the rows without a positive score take none.
    const std::vector<Case> cases{
        {"all zero", {0, 0, 0, 0}, {}, Title::None},
        {"all negative", {-1, -5, -2, -9}, {}, Title::None},
        {"single positive", {-3, 1, -1, -1}, {0}, Title::BusinessWoman},
        {"tie, first drawn", {3, 1, 3, 2}, {0}, Title::Bloody},
        {"tie, second drawn", {3, 1, 3, 2}, {1}, Title::Merciful},
        {"last of four tied", {2, 2, 2, 2}, {3}, Title::Relentless},
    };
    for (const auto& c : cases) {
        const Titles titles(c.scores[0], c.scores[1], c.scores[2], c.scores[3]);
        // Declared before the guard, so the script is destroyed after it and outlives its
        // installation. A fresh script for each case keeps unused draws from reaching the next
        // one.
        ScriptedRandomSource script;
        for (int draw : c.draws) {
            script.Push(ScriptedRandomSource::Draw::Int(draw));
        }
        ScopedRandomSource guard(script);
        EXPECT_EQ(titles.GetHighestValueType(), c.expected) << c.what;
        EXPECT_EQ(script.Remaining(), 0u) << c.what << ": every scripted draw is used";
    }
}

TEST(Titles, TiedTitlesAreEquallyLikelyAndOthersNeverWin) {
    turf::SeededRandomSource seeded(20261222);
    ScopedRandomSource guard(seeded);
    const Titles titles(3, 1, 3, 2);
    std::map<Title, int> wins;
    constexpr int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        ++wins[titles.GetHighestValueType()];
    }
    // This check has to come before the two below: operator[] on a map inserts a missing title,
    // which would change the size.
    EXPECT_EQ(wins.size(), 2u);
    // The share over 20000 even draws has a standard deviation of about 0.0035, so a tolerance of
    // 0.02 leaves more than five of them. The fixed seed makes the run repeatable.
    EXPECT_NEAR(wins[Title::Bloody] / double(draws), 0.5, 0.02);
    EXPECT_NEAR(wins[Title::Merciful] / double(draws), 0.5, 0.02);
}

TEST(Titles, NameIsTheEnumeratorNameOfTheHighestTitle) {
    const std::vector<std::pair<std::array<int, 4>, std::string>> cases{
        {{0, 0, 0, 0}, "None"},      {{1, 0, 0, 0}, "Bloody"},     {{0, 4, 0, 0}, "BusinessWoman"},
        {{0, 0, 2, -1}, "Merciful"}, {{0, 0, 0, 9}, "Relentless"},
    };
    for (const auto& [scores, name] : cases) {
        // The all-zero case leaves this draw unused, so a check that the script is empty would not
        // hold for every row here.
        auto script = ScriptedRandomSource::Ints({0});
        ScopedRandomSource guard(script);
        EXPECT_EQ(Titles(scores[0], scores[1], scores[2], scores[3]).GetHighestValueName(), name);
    }
}

TEST(Titles, AddValuesMatchesByTitleNotByPositionAndIsUnbounded) {
    Titles own(1, 2, 3, 4);
    own.AddValues(Titles(10, -20, 30, -40));
    EXPECT_EQ(Scores(own), (std::array<int, 4>{11, -18, 33, -36}));

    // A record whose entries were stored in another order still adds Bloody to Bloody.
    const Titles reordered(
        {{Title::Relentless, 100}, {Title::Merciful, 10}, {Title::Bloody, 1000}, {Title::BusinessWoman, 1}});
    // Traced by title: 11 + 1000, -18 + 1, 33 + 10 and -36 + 100. Adding by position would put
    // Relentless's 100 on Bloody and give 111.
    own.AddValues(reordered);
    EXPECT_EQ(Scores(own), (std::array<int, 4>{1011, -17, 43, 64}));

    own.AddValues(own); // adding a record to itself doubles it
    EXPECT_EQ(Scores(own), (std::array<int, 4>{2022, -34, 86, 128}));
    // ResetValues keeps the four entries and sets them to 0, so they can still be read by
    // position, unlike after OnDeserializingMethod.
    own.ResetValues();
    EXPECT_EQ(Scores(own), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST(Titles, ARecordEmptiedForReadingHoldsNoEntriesAndEarnsNoTitle) {
    Titles titles(5, 0, 0, 0);
    titles.OnDeserializingMethod();
    EXPECT_TRUE(titles.TitleWrappers().empty());
    EXPECT_EQ(titles.GetHighestValueType(), Title::None);
}

TEST(TagsWrapper, KeepsTableOrderBothWaysAndRejectsBrokenLists) {
    // The keys go in as 4 and then 2, so a container that sorted them would fail the order checks.
    TagTable table;
    table.Add(4, 1);
    table.Add(2, -1);
    const TagsWrapper wrapper(table);
    EXPECT_EQ(wrapper.Keys(), (std::vector<int>{4, 2}));
    EXPECT_EQ(wrapper.Values(), (std::vector<int>{1, -1}));
    EXPECT_EQ(wrapper.RetrieveDictionary(), table);

    EXPECT_THROW(TagsWrapper({1, 2, 1}, {0, 0, 0}).RetrieveDictionary(), std::invalid_argument);
    EXPECT_THROW(TagsWrapper({1, 2}, {0}).RetrieveDictionary(), std::invalid_argument);
    // The length rule is one-sided: a key without a value throws, but a surplus value is ignored,
    // so 6 is dropped here.
    EXPECT_EQ(TagsWrapper({1}, {5, 6}).RetrieveDictionary(), (TagTable{{1, 5}}));
}

TEST(PlayerTags, NewTagsAreNumberedFromOneAndTheLiveTableIsACopy) {
    struct Case {
        int length;
        std::vector<int> keys;
    };
    // A length of zero or below gives an empty table and not an error.
    for (const auto& c : std::vector<Case>{{3, {1, 2, 3}}, {0, {}}, {-2, {}}}) {
        const PlayerTags tags(c.length);
        std::vector<int> keys;
        for (const auto& [key, value] : tags.Dict()) {
            keys.push_back(key);
            EXPECT_EQ(value, 0);
        }
        EXPECT_EQ(keys, c.keys) << c.length;
        EXPECT_EQ(tags.Wrapper().Keys(), c.keys) << c.length;
    }

    // Dict is the live table and the wrapper is what it was built from: adding 10 takes tag 5 from
    // 1 to 11, while the wrapper still holds 1 and 2.
    PlayerTags tags(TagsWrapper({5, 7}, {1, 2}));
    tags.Dict()[5] += 10;
    EXPECT_EQ(tags.Dict().At(5), 11);
    EXPECT_EQ(tags.Wrapper().Values(), (std::vector<int>{1, 2}));
    EXPECT_THROW(PlayerTags(TagsWrapper({1, 1}, {0, 0})), std::invalid_argument);
}

namespace {

TagTable Table(std::initializer_list<std::pair<int, int>> entries) {
    TagTable table;
    for (const auto& [key, value] : entries) {
        table.Add(key, value);
    }
    return table;
}

// Returns the values in table order, which for a PlayerTags built from a length is tag 1 first.
std::vector<int> Values(const PlayerTags& tags) {
    std::vector<int> values;
    for (const auto& [key, value] : tags.Dict()) {
        values.push_back(value);
    }
    return values;
}

} // namespace

// Authored tables hold tags 1 to N: the last one counts like the others. A table that carries the
// placeholder key 0 still applies only its tags from 1 (four entries 0..3 give tags 1, 2 and 3).
TEST(PlayerTags, ModifiersReachEveryTagUpToTheLastButNeverKeyZero) {
    struct Case {
        const char* what;
        TagTable modifiers;
        std::vector<int> expected; // tags 1..4 afterwards
    };
    // Each row starts from four tags at 0, so the expected values are the modifiers that were
    // applied. In the second row key 0's 9 goes nowhere and tag 4, which has no modifier, stays at
    // 0.
    const std::vector<Case> cases{
        {"tags 1 to 4, the last included", Table({{1, 1}, {2, -1}, {3, 0}, {4, 2}}), {1, -1, 0, 2}},
        {"four entries with key 0 apply 1, 2, 3", Table({{0, 9}, {1, 1}, {2, 1}, {3, 1}}), {1, 1, 1, 0}},
        {"five entries with key 0 reach tag 4", Table({{0, 9}, {1, 0}, {2, 0}, {3, 0}, {4, 5}}), {0, 0, 0, 5}},
        {"empty", TagTable{}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        PlayerTags tags(4);
        tags.Dict()[2] = 0;
        tags.ApplyModifiers(c.modifiers);
        EXPECT_EQ(Values(tags), c.expected) << c.what;
        // A lookup that inserts missing keys would add tag 0 to the player's table, even if its
        // value were then left alone.
        EXPECT_FALSE(tags.Dict().Contains(0)) << c.what;
    }
}

TEST(PlayerTags, ChecksTestEveryTagUpToTheLast) {
    struct Case {
        const char* what;
        TagTable checks;
        std::vector<int> tags; // tags 1..3
        bool passes;
    };
    // A positive check is a minimum: +2 fails at 1 and passes at 2 and 3. A check of -1 works in
    // the other direction, passing at -1 and failing at 0. In the row with three entries and key
    // 0, the last key is 2, and its -1 against a tag of 0 is what fails.
    const std::vector<Case> cases{
        {"+2 on tag 1 at 1 fails", Table({{1, 2}, {2, 0}, {3, 0}}), {1, 0, 0}, false},
        {"+2 on tag 1 at 2 passes", Table({{1, 2}, {2, 0}, {3, 0}}), {2, 0, 0}, true},
        {"+2 on tag 1 at 3 passes", Table({{1, 2}, {2, 0}, {3, 0}}), {3, 0, 0}, true},
        {"-1 on tag 3 at -1 passes", Table({{1, 0}, {2, 0}, {3, -1}}), {0, 0, -1}, true},
        {"-1 on tag 3 at 0 fails: the last tag is tested", Table({{1, 0}, {2, 0}, {3, -1}}), {0, 0, 0}, false},
        {"three entries with key 0 test 1 and 2", Table({{0, 0}, {1, 0}, {2, -1}}), {0, 0, 0}, false},
        {"key 0 itself is never tested", Table({{0, 4}, {1, 0}}), {0, 0, 0}, true},
        {"no checks", TagTable{}, {-5, 5, 0}, true},
    };
    for (const auto& c : cases) {
        PlayerTags tags(3);
        for (int k = 1; k <= 3; ++k) {
            // The vector counts from 0 and the tags from 1, hence the k - 1.
            tags.Dict()[k] = c.tags[static_cast<std::size_t>(k - 1)];
        }
        EXPECT_EQ(tags.PassesChecks(c.checks), c.passes) << c.what;
    }
}
