#include "core/InlineList.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using turf::InlineList;

namespace {

using List = InlineList<int, 3>;

std::vector<int> Items(const List& list) {
    return std::vector<int>(list.begin(), list.end());
}

} // namespace

// A list grows past its inline room onto the heap and keeps every record in order, through copies,
// moves and a clear; a moved-from list is empty and usable again.
TEST(InlineList, KeepsItsRecordsInOrderInsideAndBeyondItsRoom) {
    for (int count : {0, 2, 3, 4, 9}) {
        List list;
        std::vector<int> expected;
        for (int i = 0; i < count; ++i) {
            list.push_back(i * 10);
            expected.push_back(i * 10);
        }
        ASSERT_EQ(list.size(), expected.size()) << count;
        EXPECT_EQ(Items(list), expected) << count;
        EXPECT_TRUE(list == expected);

        List copy = list;
        EXPECT_EQ(copy, list);
        copy.push_back(99);
        EXPECT_EQ(Items(list), expected) << "the copy is its own";

        List moved = std::move(copy);
        expected.push_back(99);
        EXPECT_EQ(Items(moved), expected) << count;
        EXPECT_TRUE(copy.empty()); // NOLINT(bugprone-use-after-move): a moved-from list is empty
        copy.push_back(7);
        EXPECT_EQ(Items(copy), std::vector<int>{7});

        List assigned{1, 2};
        assigned = moved;
        EXPECT_EQ(assigned, moved);
        assigned = List{5};
        EXPECT_EQ(Items(assigned), std::vector<int>{5});

        moved.clear();
        EXPECT_TRUE(moved.empty());
        moved.push_back(1);
        EXPECT_EQ(moved.front(), 1);
        EXPECT_EQ(moved.back(), 1);
    }
    EXPECT_FALSE((List{1, 2} == std::vector<int>{1, 2, 3}));
    EXPECT_FALSE((List{1, 2, 3, 4} == List{1, 2, 3, 5}));
}
