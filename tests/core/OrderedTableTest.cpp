/*
 * Pins a table that finds values by key but iterates and compares in insertion order, and the
 * conversions between enum values, names and integers. Lookups come in several forms that differ
 * in how they report a missing key, and the conversions answer unknown input with an empty result
 * instead of an error.
 */
#include "core/OrderedTable.h"

#include "core/Day.h"
#include "core/Language.h"
#include "core/Statistic.h"
#include "core/TypeCategory.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using turf::OrderedTable;

namespace {

// Collects the keys in iteration order, so a plain vector comparison checks content and order
// together.
std::vector<int> Keys(const OrderedTable<int, std::string>& table) {
    std::vector<int> keys;
    for (const auto& [key, value] : table) {
        keys.push_back(key);
    }
    return keys;
}

} // namespace

TEST(OrderedTable, KeepsInsertionOrderThroughEveryChange) {
    OrderedTable<int, std::string> table;
    table.Add(4, "four");
    table.Add(2, "two");
    table.Add(9, "nine");
    // A failed Add must leave the table as it was; the next line would show a second 2 or a moved
    // entry.
    EXPECT_THROW(table.Add(2, "again"), std::invalid_argument);
    EXPECT_EQ(Keys(table), (std::vector<int>{4, 2, 9}));

    table.Set(2, "TWO");   // in place
    table.Set(7, "seven"); // appended
    table[1] = "one";      // appended with a default value first
    EXPECT_EQ(Keys(table), (std::vector<int>{4, 2, 9, 7, 1}));
    EXPECT_EQ(table.At(2), "TWO");

    // Removing the first entry moves the others forward by one: key 1 goes from position 4 to 3.
    // Any stored positions must follow.
    EXPECT_TRUE(table.Erase(4));
    EXPECT_FALSE(table.Erase(4));
    EXPECT_EQ(Keys(table), (std::vector<int>{2, 9, 7, 1}));
    EXPECT_EQ(table.At(1), "one"); // lookups still find the moved entries
    EXPECT_EQ(table.At(9), "nine");
    EXPECT_EQ(table.TryGet(4), std::nullopt);
    EXPECT_EQ(table.Find(4), nullptr);
    // At throws for a missing key, while TryGet gives nullopt and Find gives null. The cast drops
    // the unused result.
    EXPECT_THROW((void)table.At(4), std::out_of_range);
}

TEST(OrderedTable, EqualityFollowsOrder) {
    const OrderedTable<int, int> a{{1, 0}, {2, 0}};
    const OrderedTable<int, int> b{{2, 0}, {1, 0}};
    EXPECT_NE(a, b);
    EXPECT_EQ(a, (OrderedTable<int, int>{{1, 0}, {2, 0}}));
    EXPECT_THROW((OrderedTable<int, int>{{1, 0}, {1, 1}}), std::invalid_argument);
}

TEST(EnumNames, NamesNumbersAndParsingRoundTrip) {
    EXPECT_EQ(turf::EnumName(turf::TypeCategory::ShowOff), "ShowOff");
    EXPECT_EQ(turf::EnumName(turf::Language::SP), "SP");
    EXPECT_EQ(turf::EnumName(static_cast<turf::Statistic>(42)), "");
    EXPECT_EQ(turf::ParseEnum<turf::Statistic>("Loyalty"), turf::Statistic::Loyalty);
    EXPECT_EQ(turf::ParseEnum<turf::Statistic>("loyalty"), std::nullopt); // case-sensitive
    EXPECT_EQ(turf::EnumFromInt<turf::Day>(32), turf::Day::Saturday);
    EXPECT_EQ(turf::EnumFromInt<turf::Day>(3), std::nullopt); // a set of days, not one day
    // Six days use the bits 1 to 32, which add up to 63. 64 is the first bit beyond Saturday, and
    // a negative number is refused although its low bits are set.
    EXPECT_TRUE(turf::IsDaySet(63));
    EXPECT_FALSE(turf::IsDaySet(64));
    EXPECT_FALSE(turf::IsDaySet(-1));
}
