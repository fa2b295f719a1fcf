/*
 * Covers a single resource amount and the record that groups money, thugs and respect.
 * Construction keeps amounts as given, even negative ones, while a change clamps the result at
 * zero and caps it at the largest int. One changing call on a record raises one process-wide
 * notification, however many entries it touches. Records read from storage may hold fewer entries
 * than usual, and combining them must pair just the entries both sides have.
 */
#include "core/PlayerResources.h"
#include "core/ResourceWrapper.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using turf::PlayerResources;
using turf::Resource;
using turf::ResourceWrapper;

namespace {

// Puts the three amounts in one array so that a single comparison covers the whole record.
std::array<int, 3> Amounts(const PlayerResources& resources) {
    return {resources.Money(), resources.Thugs(), resources.Respect()};
}

// Counts the raises of the process-wide notification while the fixture lives.
class ResourcesTest : public ::testing::Test {
protected:
    // Declared before the token, so it is set up before the callback can run and destroyed after
    // the token has ended the subscription. Swapping the two would break that order.
    int raised = 0;
    turf::Subscription token = PlayerResources::ResourcesUpdated().Subscribe([this] { ++raised; });
};

} // namespace

// The return value tells whether the amount after the change is above zero, not whether the change
// was applied in full. Adding 2 to -5 gives -3, which is stored as 0 and reports false; had the
// constructor already clamped the start to 0, the result would be 2.
TEST(ResourceWrapper, ClampsAtZeroAndReportsWhetherTheResultIsPositive) {
    struct Case {
        std::string what;
        int start;
        std::function<bool(ResourceWrapper&)> change;
        int amount;
        bool result;
    };
    const std::vector<Case> cases{
        {"update to 0", 7, [](ResourceWrapper& w) { return w.UpdateResource(0); }, 0, false},
        {"update below 0", 7, [](ResourceWrapper& w) { return w.UpdateResource(-4); }, 0, false},
        {"update to 9", 7, [](ResourceWrapper& w) { return w.UpdateResource(9); }, 9, true},
        {"add 2 to -5", -5, [](ResourceWrapper& w) { return w.AddResource(2); }, 0, false},
        {"add -3 to 3", 3, [](ResourceWrapper& w) { return w.AddResource(-3); }, 0, false},
        {"add 1 to 0", 0, [](ResourceWrapper& w) { return w.AddResource(1); }, 1, true},
        {"add a huge amount", std::numeric_limits<int>::max(),
         [](ResourceWrapper& w) { return w.AddResource(5); }, std::numeric_limits<int>::max(), true},
    };
    for (const auto& c : cases) {
        ResourceWrapper wrapper(Resource::Thugs, c.start);
        EXPECT_EQ(c.change(wrapper), c.result) << c.what;
        EXPECT_EQ(wrapper.Amount(), c.amount) << c.what;
        EXPECT_EQ(wrapper.Type(), Resource::Thugs) << c.what;
    }
}

// Negative amounts must survive construction because records also serve as costs and differences,
// such as -1 money here. Building one is not a change, so the counter stays at 0.
TEST_F(ResourcesTest, ConstructionKeepsOrderAndNegativeAmountsWithoutRaising) {
    const PlayerResources resources(-1, 0, 4);
    ASSERT_EQ(resources.ResourceWrappers().size(), 3u);
    EXPECT_EQ(resources.ResourceWrappers()[0].Type(), Resource::Money);
    EXPECT_EQ(resources.ResourceWrappers()[1].Type(), Resource::Thugs);
    EXPECT_EQ(resources.ResourceWrappers()[2].Type(), Resource::Respect);
    EXPECT_EQ(Amounts(resources), (std::array<int, 3>{-1, 0, 4}));
    EXPECT_EQ(raised, 0);
}

// The clamp applies to the final amount of each entry, not to the operand: subtracting (3, 6, -2)
// from (10, 5, 7) gives 7, then -1 stored as 0, then 9. Adding nothing still raises the
// notification, and it also lifts an untouched -3 to 0.
TEST_F(ResourcesTest, EveryChangeClampsEachEntryAndRaisesExactlyOnce) {
    struct Case {
        std::string what;
        std::array<int, 3> start;
        std::function<void(PlayerResources&)> change;
        std::array<int, 3> expected;
    };
    // In the last case 1 minus the lowest int is 2147483649, two more than an int can hold.
    // Negating the operand in int would overflow, so the sum needs a wider type before it is
    // capped.
    const std::vector<Case> cases{
        {"subtract record",
         {10, 5, 7},
         [](PlayerResources& r) { r.SubtractResources(PlayerResources(30, 0, 0)); },
         {0, 5, 7}},
        {"subtract values", {10, 5, 7}, [](PlayerResources& r) { r.SubtractResources(3, 6, -2); }, {7, 0, 9}},
        {"add negative values", {3, 1, 1}, [](PlayerResources& r) { r.AddResources(-5, 0, 0); }, {0, 1, 1}},
        {"add record",
         {3, 1, 1},
         [](PlayerResources& r) { r.AddResources(PlayerResources(2, -4, 0)); },
         {5, 0, 1}},
        {"add nothing", {3, 1, 1}, [](PlayerResources& r) { r.AddResources(0, 0, 0); }, {3, 1, 1}},
        {"update values", {3, 1, 1}, [](PlayerResources& r) { r.UpdateResources(-2, 4, 0); }, {0, 4, 0}},
        {"update record",
         {3, 1, 1},
         [](PlayerResources& r) { r.UpdateResources(PlayerResources(8, -1, 2)); },
         {8, 0, 2}},
        {"untouched negative is fixed by a change",
         {-3, 1, 1},
         [](PlayerResources& r) { r.AddResources(0, 0, 0); },
         {0, 1, 1}},
        {"subtract lowest int",
         {1, 1, 1},
         [](PlayerResources& r) { r.SubtractResources(std::numeric_limits<int>::min(), 0, 0); },
         {std::numeric_limits<int>::max(), 1, 1}},
    };
    for (const auto& c : cases) {
        PlayerResources resources(c.start[0], c.start[1], c.start[2]);
        // Reset after the record is built, so that the count covers the change alone.
        raised = 0;
        c.change(resources);
        EXPECT_EQ(Amounts(resources), c.expected) << c.what;
        EXPECT_EQ(raised, 1) << c.what;
    }
}

// Target and operand are the same object here, so an amount must be read before it is overwritten.
// Doubling gives 4 + 4 = 8, and subtracting the record from itself then gives 0 in each entry.
TEST_F(ResourcesTest, CombiningARecordWithItselfUsesTheOldAmounts) {
    PlayerResources resources(4, 2, 1);
    resources.AddResources(resources);
    EXPECT_EQ(Amounts(resources), (std::array<int, 3>{8, 4, 2}));
    resources.SubtractResources(resources);
    EXPECT_EQ(Amounts(resources), (std::array<int, 3>{0, 0, 0}));
}

// The first case holds a -1 and still counts as all zero, so the check is "not above zero" and not
// "equal to zero". The record (0, 0, 1) separates the two questions: one entry is positive, yet
// others are not.
TEST(PlayerResources, ZeroChecksCountNegativesAsZero) {
    struct Case {
        std::array<int, 3> amounts;
        bool allZero;
        bool anyZero;
    };
    const std::vector<Case> cases{
        {{-1, 0, 0}, true, true},
        {{0, 0, 1}, false, true},
        {{1, 2, 3}, false, false},
        {{0, 0, 0}, true, true},
    };
    for (const auto& c : cases) {
        const PlayerResources resources(c.amounts[0], c.amounts[1], c.amounts[2]);
        EXPECT_EQ(resources.CheckAllResourcesAreZero(), c.allZero)
            << c.amounts[0] << c.amounts[1] << c.amounts[2];
        EXPECT_EQ(resources.IsAnyResourceLessOrEqualZero(), c.anyZero)
            << c.amounts[0] << c.amounts[1] << c.amounts[2];
    }
}

// OnDeserializingMethod drops the three entries so that reading can fill the list afresh. With no
// entries, "all are zero" holds and "one is zero or less" does not, so the two answers may look
// contradictory. A change on the empty record still raises once.
TEST_F(ResourcesTest, ARecordEmptiedForReadingHoldsNoEntriesAndChangesSafely) {
    PlayerResources resources(5, 5, 5);
    resources.OnDeserializingMethod();
    EXPECT_TRUE(resources.ResourceWrappers().empty());
    EXPECT_TRUE(resources.CheckAllResourcesAreZero());
    EXPECT_FALSE(resources.IsAnyResourceLessOrEqualZero());
    resources.AddResources(1, 2, 3); // nothing to change, and nothing read past the end
    EXPECT_TRUE(resources.ResourceWrappers().empty());
    EXPECT_EQ(raised, 1);
}

// This constructor takes the stored entries as they are, without clamping -2 and without adding
// missing ones. The getter for an absent resource answers 0, as Thugs does on the short record.
TEST(PlayerResources, ARecordReadBackHoldsExactlyTheStoredEntries) {
    const PlayerResources stored(
        std::vector<ResourceWrapper>{{Resource::Money, 40}, {Resource::Thugs, -2}, {Resource::Respect, 9}});
    ASSERT_EQ(stored.ResourceWrappers().size(), 3u);
    EXPECT_EQ(Amounts(stored), (std::array<int, 3>{40, -2, 9}));
    EXPECT_EQ(stored, PlayerResources(40, -2, 9));

    PlayerResources shortRecord(std::vector<ResourceWrapper>{{Resource::Money, 5}});
    shortRecord.AddResources(PlayerResources(1, 1, 1)); // only the entry it has is paired
    EXPECT_EQ(shortRecord.ResourceWrappers().size(), 1u);
    EXPECT_EQ(shortRecord.Money(), 6);
    EXPECT_EQ(shortRecord.Thugs(), 0);
    PlayerResources full(1, 1, 1);
    // The short record holds 6 money by now, so 1 + 6 = 7, while thugs and respect stay at 1.
    full.AddResources(shortRecord); // the other record's missing entries are not read
    EXPECT_EQ(Amounts(full), (std::array<int, 3>{7, 1, 1}));
}

// The subscription lasts as long as the token. The change inside the block raises the count to 1,
// and the one after it must not, or the callback would outlive its owner.
TEST(PlayerResources, NotificationReachesNobodyOnceTheTokenIsGone) {
    int raised = 0;
    {
        // The lambda refers to the local counter, which is declared outside the block and so
        // outlives the token.
        auto token = PlayerResources::ResourcesUpdated().Subscribe([&] { ++raised; });
        PlayerResources(1, 1, 1).AddResources(1, 1, 1);
    }
    PlayerResources(1, 1, 1).AddResources(1, 1, 1);
    EXPECT_EQ(raised, 1);
}
