// Where the week's missions go on the calendar.
#include "game/CalendarPlacement.h"

#include "core/ScopedRandomSource.h"
#include "core/ScriptedRandomSource.h"

#include <gtest/gtest.h>

namespace turf {
namespace {

const MissionType TYPE{"Stakeout", TypeCategory::Stalk, {Statistic::Oratory}, {}};

std::vector<Mission> WithDurations(std::initializer_list<int> durations) {
    std::vector<Mission> missions;
    for (int d : durations) {
        missions.emplace_back(PlayerResources(1, 0, 0), PlayerResources(1, 0, 0), PlayerResources(),
                              std::vector<const MissionType*>{&TYPE}, 1, 1, d, d, 0, 0);
    }
    return missions;
}

TEST(CalendarPlacement, TheFirstFourMissionsLongestFirstOpenARowEach) {
    auto missions = WithDurations({3, 1, 3, 2});
    ScriptedRandomSource draws = ScriptedRandomSource::Ints({3, 0, 4, 5});
    ScopedRandomSource scoped(draws);
    const auto result = CalendarPlacement::Place(missions, false);
    ASSERT_EQ(result.placements.size(), 4u);
    const std::size_t order[] = {0, 2, 3, 1};
    const int days[] = {3, 0, 4, 5};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(result.placements[i].missionIndex, order[i]);
        EXPECT_EQ(result.placements[i].row, static_cast<int>(i));
        EXPECT_EQ(result.placements[i].startingDay, days[i]);
    }
    EXPECT_EQ(result.numberOfRows, 4);
}

TEST(CalendarPlacement, LaterMissionsTakeTheFirstRowWithRoomOrOpenANewOne) {
    // Four long missions fill rows 0 to 3 from Tuesday to Friday; then a two-day mission finds no
    // two free days in a row anywhere and opens row 4.
    {
        auto missions = WithDurations({4, 4, 4, 4, 2});
        ScriptedRandomSource draws = ScriptedRandomSource::Ints({1, 1, 1, 1, 2});
        ScopedRandomSource scoped(draws);
        const auto result = CalendarPlacement::Place(missions, false);
        EXPECT_EQ(result.placements[4].row, 4);
        EXPECT_EQ(result.placements[4].startingDay, 2);
        EXPECT_EQ(result.numberOfRows, 5);
    }
    // Row 0 is taken Monday to Wednesday: a two-day mission has Thursday and Friday as candidates on
    // it (Saturday alone is too short) and draws between those two.
    {
        auto missions = WithDurations({3, 3, 3, 3, 2});
        ScriptedRandomSource draws = ScriptedRandomSource::Ints({0, 0, 0, 0, 1});
        ScopedRandomSource scoped(draws);
        const auto result = CalendarPlacement::Place(missions, false);
        EXPECT_EQ(result.placements[4].row, 0);
        EXPECT_EQ(result.placements[4].startingDay, 4);
        EXPECT_EQ(result.numberOfRows, 4);
    }
}

TEST(CalendarPlacement, ATutorialMissionIsDrawnOnItsOwnDaysAndASavedWeekWhereItWas) {
    std::vector<Mission> missions;
    missions.emplace_back(PlayerResources(1, 0, 0), PlayerResources(1, 0, 0), PlayerResources(),
                          std::vector<const MissionType*>{&TYPE}, 1, 1, 2, 2, 1, 0,
                          Day::Tuesday | Day::Wednesday, false);
    ScriptedRandomSource draws = ScriptedRandomSource::Ints({4});
    ScopedRandomSource scoped(draws);
    const auto result = CalendarPlacement::Place(missions, true);
    EXPECT_EQ(result.placements[0].startingDay, 1);
    EXPECT_EQ(draws.Consumed(), 1u);

    auto saved = WithDurations({2, 6});
    saved[0].AssignDays(3, 2);
    saved[1].AssignDays(0, 0);
    const auto restored = CalendarPlacement::Restore(saved, 3);
    EXPECT_EQ(restored.numberOfRows, 3);
    EXPECT_EQ(restored.placements[0].row, 2);
    EXPECT_EQ(restored.placements[0].startingDay, 3);
    EXPECT_EQ(CalendarPlacement::Restore(saved, 0).numberOfRows, 3);
}

} // namespace
} // namespace turf
