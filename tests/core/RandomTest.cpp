/*
 * Exercises the game's random rolls and the rounding helpers. Rolls go through static functions to
 * one current source, which a ScopedRandomSource replaces for as long as it lives, so the source
 * must be declared outside the guard's scope. Seeded sources give repeatable statistical checks,
 * and scripted ones dictate each draw and throw when a request does not fit. Without a guard,
 * rolls use the game's own generator, whose seed can be read and set.
 */
#include "core/Extensions.h"
#include "core/RandomHelper.h"
#include "core/ScopedRandomSource.h"
#include "core/ScriptedRandomSource.h"
#include "core/SeededRandomSource.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

using turf::Extensions;
using turf::RandomHelper;
using turf::ScopedRandomSource;
using turf::ScriptedRandomSource;
using turf::SeededRandomSource;

// The set must reach 50 different values, which fails if either bound is left out. With a fixed
// seed the 5000 rolls are the same in each run, so the result does not depend on luck.
TEST(RandomHelper, RollIntIncludesBothBoundsAndNothingOutside) {
    SeededRandomSource seeded(7);
    ScopedRandomSource guard(seeded);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        const int roll = RandomHelper::RollInt(1, 50);
        ASSERT_GE(roll, 1);
        ASSERT_LE(roll, 50);
        seen.insert(roll);
    }
    EXPECT_EQ(seen.size(), 50u);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(RandomHelper::RollInt(0, 0), 0);
        // A max exactly one below min stands for an empty range and yields min, here 3.
        ASSERT_EQ(RandomHelper::RollInt(3, 2), 3);
    }
    const int lowest = std::numeric_limits<int>::min();
    const int highest = std::numeric_limits<int>::max();
    EXPECT_EQ(RandomHelper::RollInt(lowest, lowest), lowest);
    // From lowest to highest there are 2^32 values, one more than 32 bits can count, so the width
    // has to be computed in a wider type.
    const int wide = RandomHelper::RollInt(lowest, highest); // the full range is one valid span
    EXPECT_GE(wide, lowest);
}

// The limit is min - 1: for a min of 3, a max of 2 is the accepted empty range and 1 is an error.
TEST(RandomHelper, AMaxBelowMinMinusOneIsAnArgumentError) {
    for (const auto& [min, max] : std::vector<std::pair<int, int>>{{3, 1}, {0, -2}, {50, 1}}) {
        EXPECT_THROW(RandomHelper::RollInt(min, max), std::invalid_argument) << min << ", " << max;
    }
}

// The upper bound is excluded, which matters to code that scales the result to an index or
// compares it with a probability of 1.
TEST(RandomHelper, DoublesStayInTheirHalfOpenRange) {
    SeededRandomSource seeded(11);
    ScopedRandomSource guard(seeded);
    for (int i = 0; i < 5000; ++i) {
        const double u = RandomHelper::RollDouble();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        const double variation = RandomHelper::RollDouble(-0.1, 0.1);
        ASSERT_GE(variation, -0.1);
        ASSERT_LT(variation, 0.1);
    }
}

TEST(RandomHelper, ScriptedDrawsComeInOrderAndAMismatchFailsLoudly) {
    ScriptedRandomSource script{ScriptedRandomSource::Draw::Int(4), ScriptedRandomSource::Draw::Double(0.25),
                                ScriptedRandomSource::Draw::Int(2)};
    {
        ScopedRandomSource guard(script);
        EXPECT_EQ(RandomHelper::RollInt(1, 6), 4);
        // A scripted double is the fraction of the range, not the result: 10 + 0.25 * (20 - 10) =
        // 12.5.
        EXPECT_DOUBLE_EQ(RandomHelper::RollDouble(10.0, 20.0), 12.5);
        // If the empty range returned early without a draw, the 2 would stay in the script and
        // shift the draws of any test that follows such a roll with others.
        EXPECT_EQ(RandomHelper::RollInt(2, 1), 2); // the empty range still takes its draw
        EXPECT_EQ(script.Remaining(), 0u);
        EXPECT_THROW(RandomHelper::RollInt(1, 6), std::logic_error); // script exhausted
    }
    // One script holds an integer where a double is requested, the other a 9 where 1 to 6 is
    // allowed. Both are logic errors and not silent conversions, so a test notices when the order
    // of draws in the code changes.
    auto wrongKind = ScriptedRandomSource::Ints({3});
    auto outOfRange = ScriptedRandomSource::Ints({9});
    {
        ScopedRandomSource guard(wrongKind);
        EXPECT_THROW(RandomHelper::RollDouble(), std::logic_error);
    }
    {
        ScopedRandomSource guard(outOfRange);
        EXPECT_THROW(RandomHelper::RollInt(1, 6), std::logic_error);
    }
}

// Each guard puts back the source that was current when it was made. The inner one yields 2, and
// after its scope the outer script is still at its first draw, 1.
TEST(RandomHelper, GuardsNestAndTheGameSourceComesBack) {
    auto outer = ScriptedRandomSource::Ints({1});
    auto inner = ScriptedRandomSource::Ints({2});
    {
        ScopedRandomSource a(outer);
        {
            ScopedRandomSource b(inner);
            EXPECT_EQ(RandomHelper::RollInt(0, 9), 2);
        }
        EXPECT_EQ(RandomHelper::RollInt(0, 9), 1);
    }
    // Back on the game's own generator: draws keep coming without a script.
    EXPECT_NO_THROW(RandomHelper::RollInt(0, 9));
}

TEST(RandomHelper, ReseedingRepeatsTheSameSequenceAndTheSeedIsReadable) {
    // The generator is shared by the whole process, so the old seed is saved here and set again at
    // the end. That restarts its sequence and does not resume it where it stood.
    const auto previous = RandomHelper::Seed();
    RandomHelper::SetSeed(12345);
    EXPECT_EQ(RandomHelper::Seed(), 12345u);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) {
        first.push_back(RandomHelper::RollInt(1, 1000));
    }
    RandomHelper::SetSeed(12345);
    std::vector<int> second;
    for (int i = 0; i < 20; ++i) {
        second.push_back(RandomHelper::RollInt(1, 1000));
    }
    EXPECT_EQ(first, second);

    // Seeds that share their low 32 bits are still different games.
    const std::uint64_t wide = (std::uint64_t{1} << 32) + 12345;
    // The number is 4294979641, whose low 32 bits are 12345. Cutting the seed to 32 bits would
    // make the third sequence equal the first.
    RandomHelper::SetSeed(wide);
    EXPECT_EQ(RandomHelper::Seed(), wide);
    std::vector<int> third;
    for (int i = 0; i < 20; ++i) {
        third.push_back(RandomHelper::RollInt(1, 1000));
    }
    EXPECT_NE(third, first);
    RandomHelper::SetSeed(previous);
}

// Each percentage is divided by 100 and keeps its place, so index 0 is 60 / 100 = 0.6. Empty input
// gives an empty list.
TEST(RandomHelper, PercentagesBecomeFractionsInOrder) {
    const auto fractions = RandomHelper::ConvertProbabilitiesIntToDouble({60, 30, 10});
    ASSERT_EQ(fractions.size(), 3u);
    EXPECT_DOUBLE_EQ(fractions[0], 0.6);
    EXPECT_DOUBLE_EQ(fractions[1], 0.3);
    EXPECT_DOUBLE_EQ(fractions[2], 0.1);
    EXPECT_TRUE(RandomHelper::ConvertProbabilitiesIntToDouble({}).empty());
}

// Halves go away from zero, so 2.5 becomes 3 and -2.5 becomes -3. Down means towards negative
// infinity and not towards zero: -0.2 goes down to -1 and up to 0. Values too large for an int,
// such as 1e12, stop at the largest int.
TEST(Extensions, HalvesRoundAwayFromZeroAndFloorsAndCeilingsFollowTheSign) {
    struct Case {
        double value;
        int nearest;
        int down;
        int up;
    };
    const std::vector<Case> cases{
        {2.5, 3, 2, 3},
        {-2.5, -3, -3, -2},
        {1.5, 2, 1, 2},
        {0.5, 1, 0, 1},
        {-0.5, -1, -1, 0},
        {2.4999, 2, 2, 3},
        {-1.5, -2, -2, -1},
        {3.0, 3, 3, 3},
        {-0.2, 0, -1, 0},
        {1e12, std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
         std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Extensions::RoundToNearest(c.value), c.nearest) << c.value;
        EXPECT_EQ(Extensions::RoundDown(c.value), c.down) << c.value;
        EXPECT_EQ(Extensions::RoundUp(c.value), c.up) << c.value;
        // Converting to float and back shows whether the value survived. 2.4999, -0.2 and 1e12 do
        // not, so they are checked as doubles alone.
        const float single = static_cast<float>(c.value);
        if (static_cast<double>(single) == c.value) { // the float forms on values a float holds exactly
            EXPECT_EQ(Extensions::RoundToNearest(single), c.nearest) << c.value << "f";
            EXPECT_EQ(Extensions::RoundDown(single), c.down) << c.value << "f";
            EXPECT_EQ(Extensions::RoundUp(single), c.up) << c.value << "f";
        }
    }
    // NaN has no nearest integer, and converting it to int directly is undefined in C++, so 0 is
    // the agreed answer.
    EXPECT_EQ(Extensions::RoundToNearest(std::numeric_limits<double>::quiet_NaN()), 0);
}
