/*
 * Assigns each mission a starting day and a row on the week's grid. A new week is laid out by
 * taking missions longest first, choosing a row, drawing a day and marking the booked days as
 * bits, so later missions see what is still free. A saved week is rebuilt from the row and day
 * stored in each mission, with no draws.
 */
#include "game/CalendarPlacement.h"

#include "core/RandomHelper.h"

#include <algorithm>

namespace turf {

std::size_t CalendarPlacement::GetHighestDurationElement(const std::vector<const Mission*>& list) {
    std::size_t kept = 0;
    for (std::size_t i = 1; i < list.size(); ++i) {
        // The strict comparison keeps the earlier of equals: durations 2, 3, 3 give position 1.
        if (list[i]->Duration() > list[kept]->Duration()) {
            kept = i;
        }
    }
    return kept;
}

int CalendarPlacement::EarliestDay(Day days) {
    for (int d = 0; d < DAYS_IN_A_WEEK; ++d) {
        if (HasAnyDay(days, DayFromIndex(d))) {
            return d;
        }
    }
    return 0;
}

CalendarPlacement::Result CalendarPlacement::Place(const std::vector<Mission>& missions,
                                                   bool isTutorialWeek) {
    Result result;
    result.placements.reserve(missions.size());
    // A row's booked days, bit d for day d; a week never needs more rows than it has missions.
    std::vector<std::uint8_t> rows;
    rows.reserve(missions.size());
    std::vector<const Mission*> copy;
    copy.reserve(missions.size());
    for (const Mission& mission : missions) {
        copy.push_back(&mission);
    }
    // Turns a pointer back into a list position by subtraction. This holds because every pointer
    // in the working copy points into the storage of the list, which stays unchanged during the
    // call.
    auto missionIndex = [&missions](const Mission* mission) {
        return static_cast<std::size_t>(mission - missions.data());
    };
    auto openRow = [&rows] {
        rows.push_back(0);
        return static_cast<int>(rows.size()) - 1;
    };
    while (!copy.empty()) {
        const std::size_t kept = GetHighestDurationElement(copy);
        const Mission* mission = copy[kept];
        // Erasing keeps the order of the rest, so missions of equal length are placed in list
        // order.
        copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(kept));
        // With the duration held to 1..6, the draw's upper bound cannot fall below 0, and a drawn
        // start leaves room for the whole mission.
        const int duration = std::clamp(mission->Duration(), 1, DAYS_IN_A_WEEK);

        int startingDay = 0;
        int row = -1;
        if (static_cast<int>(rows.size()) < MANDATORY_ROWS_TO_BE_FILLED) {
            startingDay = RandomHelper::RollInt(0, DAYS_IN_A_WEEK - duration);
            row = openRow();
        } else {
            // The search ends at the first row that fits, so a mission uses one draw however many
            // rows are examined.
            for (std::size_t r = 0; r < rows.size() && row < 0; ++r) {
                // The days a mission of this length can start on in this row.
                std::array<int, DAYS_IN_A_WEEK> candidates{};
                int count = 0;
                for (int i = 0; i < DAYS_IN_A_WEEK; ++i) {
                    int free = 0;
                    // Counts the free days in a row from day i. With days 1 and 2 booked, the
                    // counts for days 0 to 5 are 1, 0, 0, 3, 2, 1, so a two-day mission can start
                    // on day 3 or 4.
                    for (int d = i; d < DAYS_IN_A_WEEK && (rows[r] & (1u << d)) == 0; ++d) {
                        ++free;
                    }
                    if (free >= duration) {
                        candidates[static_cast<std::size_t>(count++)] = i;
                    }
                }
                if (count > 0) {
                    row = static_cast<int>(r);
                    startingDay = candidates[static_cast<std::size_t>(RandomHelper::RollInt(0, count - 1))];
                }
            }
            if (row < 0) {
                startingDay = RandomHelper::RollInt(0, DAYS_IN_A_WEEK - duration);
                row = openRow();
            }
        }
        // A tutorial mission keeps its authored days and is drawn on them.
        if (isTutorialWeek) {
            startingDay = EarliestDay(mission->DaysOccupied());
        }
        // The week's end cuts off a run that starts too late: three days from day 4 book only days
        // 4 and 5.
        for (int d = startingDay; d < startingDay + duration && d < DAYS_IN_A_WEEK; ++d) {
            rows[static_cast<std::size_t>(row)] |= static_cast<std::uint8_t>(1u << d);
        }
        result.placements.push_back({missionIndex(mission), startingDay, row});
    }
    result.numberOfRows = static_cast<int>(rows.size());
    return result;
}

CalendarPlacement::Result CalendarPlacement::Restore(const std::vector<Mission>& missions, int numberOfRows) {
    Result result;
    result.numberOfRows = std::max(numberOfRows, 0);
    for (std::size_t i = 0; i < missions.size(); ++i) {
        const int row = std::max(missions[i].Row(), 0);
        const int startingDay = std::clamp(missions[i].StartingDay(), 0, DAYS_IN_A_WEEK - 1);
        // Grows the row count to include this mission's row: a saved count of 4 and a mission on
        // row 5 give 6 rows.
        result.numberOfRows = std::max(result.numberOfRows, row + 1);
        result.placements.push_back({i, startingDay, row});
    }
    return result;
}

} // namespace turf
