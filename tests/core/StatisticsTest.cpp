/*
 * Exercises a record of six statistics and the bounded value that each entry wraps. The value's
 * setters accept results from 1 to 20 and otherwise keep the old value, while construction stores
 * whatever it is given. The tests use that difference: they build records holding 0, 21 or 25 and
 * then watch which operations let such values through. Two helpers turn a record into a plain
 * array of six ints and back, in the record's fixed order, so one comparison covers the whole
 * record.
 */
#include "core/Statistics.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using turf::Statistic;
using turf::Statistics;
using turf::StatisticWrapper;

namespace {

// Indexes six entries without a size check, so it must not be called on a record that
// OnDeserializingMethod has emptied.
std::array<int, 6> Values(const Statistics& stats) {
    std::array<int, 6> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = stats.StatWrappers()[i].Value();
    }
    return values;
}

Statistics Make(std::array<int, 6> v) {
    return Statistics(v[0], v[1], v[2], v[3], v[4], v[5]);
}

} // namespace

TEST(StatisticWrapper, RefusesValuesOutsideOneToTwentyInsteadOfClamping) {
    struct Case {
        int start;
        bool add; // AddValue, else UpdateValue
        int argument;
        int expected;
    };
    // The range check applies to the result, not to the argument: 5 + -4 = 1 is accepted, while 19
    // + 2 = 21 is refused and leaves 19. Starting values of 0 and 25 get past the constructor;
    // from 25, adding -5 lands on 20 and is stored, but adding 1 gives 26 and leaves 25.
    const std::vector<Case> cases{
        {10, false, 0, 10}, {10, false, -3, 10}, {10, false, 21, 10}, {10, false, 1, 1}, {10, false, 20, 20},
        {20, true, 1, 20},  {19, true, 1, 20},   {1, true, -1, 1},    {19, true, 2, 19}, {5, true, -4, 1},
        {0, true, 1, 1},    {25, true, -5, 20},  {25, true, 1, 25},   {0, false, 0, 0},
    };
    for (const auto& c : cases) {
        StatisticWrapper wrapper(Statistic::Oratory, c.start);
        if (c.add) {
            wrapper.AddValue(c.argument);
        } else {
            wrapper.UpdateValue(c.argument);
        }
        EXPECT_EQ(wrapper.Value(), c.expected)
            << (c.add ? "AddValue(" : "UpdateValue(") << c.argument << ") on " << c.start;
    }
    EXPECT_EQ(StatisticWrapper::STAT_MAX_VALUE, 20);
}

TEST(Statistics, ConstructorKeepsTheFixedOrderAndUncheckedValues) {
    const Statistics stats(0, 2, 3, 4, 5, 25, turf::CombatProficiency::Firearms,
                           turf::ThieveryProficiency::Steal, turf::OratoryProficiency::Rhetoric,
                           turf::ToughnessProficiency::Stamina, turf::LeadershipProficiency::Morale);
    ASSERT_EQ(stats.StatWrappers().size(), 6u);
    // Position i has to hold STATISTICS[i], because the array comparisons in these tests identify
    // a statistic by its position alone.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(stats.StatWrappers()[i].Stat(), turf::STATISTICS[i]);
    }
    EXPECT_EQ(Values(stats), (std::array<int, 6>{0, 2, 3, 4, 5, 25}));
    EXPECT_EQ(stats.CombatProf(), turf::CombatProficiency::Firearms);
    EXPECT_EQ(stats.LeadershipProf(), turf::LeadershipProficiency::Morale);
}

TEST(Statistics, UpdateStatFindsTheEntryByStatisticAndProficiencySettersStore) {
    Statistics stats(5, 5, 5, 5, 5, 5);
    stats.UpdateStat(Statistic::Toughness, 12);
    stats.UpdateStat(Statistic::Loyalty, 21); // refused
    stats.UpdateStat(Statistic::None, 3);     // no such entry: nothing happens
    EXPECT_EQ(Values(stats), (std::array<int, 6>{5, 5, 5, 12, 5, 5}));
    stats.UpdateLoyaltyProf(turf::LeadershipProficiency::Command); // sets the leadership label
    stats.UpdateOratoryProf(turf::OratoryProficiency::Manipulation);
    EXPECT_EQ(stats.LeadershipProf(), turf::LeadershipProficiency::Command);
    EXPECT_EQ(stats.OratoryProf(), turf::OratoryProficiency::Manipulation);
}

TEST(Statistics, ResetTakesOnlyValidStartingValuesAndDropsProficiencies) {
    Statistics current(9, 9, 9, 9, 9, 9, turf::CombatProficiency::CQC);
    // Reset goes entry by entry: 0, 21 and -2 are out of range, so the 9s at indexes 0, 2 and 5
    // survive, while 3, 20 and 1 are taken over. Firearms is not copied either; the proficiency
    // falls back to None.
    const Statistics starting(0, 3, 21, 20, 1, -2, turf::CombatProficiency::Firearms);
    current.Reset(starting);
    EXPECT_EQ(Values(current), (std::array<int, 6>{9, 3, 9, 20, 1, 9}));
    EXPECT_EQ(current.CombatProf(), turf::CombatProficiency::None);
}

TEST(Statistics, OneMetRequirementIsEnoughAndZerosRequireNothing) {
    struct Case {
        std::string what;
        std::array<int, 6> own;
        std::array<int, 6> required;
        bool met;
    };
    // A required 0 is skipped rather than counted as met. Otherwise "none met" would pass, since 1
    // is at least 0 in four of its places. In "one of two met", 4 misses 5 but 7 reaches 7, which
    // is enough.
    const std::vector<Case> cases{
        {"no requirement", {1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}, true},
        {"one of two met", {4, 1, 7, 1, 1, 1}, {5, 0, 7, 0, 0, 0}, true},
        {"none met", {4, 1, 6, 1, 1, 1}, {5, 0, 7, 0, 0, 0}, false},
        {"equal is enough", {1, 1, 1, 1, 1, 12}, {0, 0, 0, 0, 0, 12}, true},
        {"cleared party fails", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Make(c.own).IsOneStatEqualOrHigher(Make(c.required)), c.met) << c.what;
    }
}

TEST(Statistics, BestOfThePartyStartsFromAClearedRecord) {
    Statistics best(7, 7, 7, 7, 7, 7, turf::CombatProficiency::CQC);
    // Clear brings the entries to 0, which the setters would refuse. Starting there matters: every
    // valid value is higher, so the first party member's six values are all taken.
    best.Clear();
    EXPECT_EQ(Values(best), (std::array<int, 6>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(best.CombatProf(), turf::CombatProficiency::None);

    best.GetHighestStats(Make({3, 10, 1, 2, 20, 5}));
    best.GetHighestStats(Make({9, 4, 1, 25, 19, 5})); // 25 is no valid value and is not taken over
    EXPECT_EQ(Values(best), (std::array<int, 6>{9, 10, 1, 2, 20, 5}));
}

TEST(Statistics, ARecordReadBackHoldsTheStoredEntriesAndNoProficiencies) {
    std::vector<StatisticWrapper> stored;
    for (std::size_t i = 0; i < 6; ++i) {
        stored.emplace_back(turf::STATISTICS[i], static_cast<int>(i) + 10);
    }
    const Statistics stats(stored);
    EXPECT_EQ(stats.StatWrappers(), stored);
    EXPECT_EQ(stats.CombatProf(), turf::CombatProficiency::None);
    EXPECT_EQ(stats, Statistics(10, 11, 12, 13, 14, 15));
}

TEST(Statistics, ARecordEmptiedForReadingHoldsNoEntries) {
    Statistics stats(4, 4, 4, 4, 4, 4, turf::CombatProficiency::CQC);
    // The entries are removed here, not zeroed, so the calls below have to cope with an empty
    // list: a lookup gives 0 and the updates do nothing.
    stats.OnDeserializingMethod();
    EXPECT_TRUE(stats.StatWrappers().empty());
    EXPECT_EQ(stats.ValueOf(Statistic::Combat), 0);
    stats.UpdateStat(Statistic::Combat, 5);          // nothing to update
    stats.GetHighestStats(Make({9, 9, 9, 9, 9, 9})); // pairs nothing
    stats.Reset(Make({9, 9, 9, 9, 9, 9}));
    EXPECT_TRUE(stats.StatWrappers().empty());
}
