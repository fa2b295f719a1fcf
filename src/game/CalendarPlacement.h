#pragma once

#include "core/Mission.h"

#include <array>
#include <cstdint>
#include <vector>

namespace turf {

// Where the week's missions go on the six-day calendar. The first four missions placed (longest
// first) open a row each; every further one takes the first row with a long enough run of free days,
// or a new row. Starting days are drawn from the shared random source.
class CalendarPlacement {
public:
    static constexpr int MANDATORY_ROWS_TO_BE_FILLED = 4;
    static constexpr int DAYS_IN_A_WEEK = 6;

    struct Placement {
        std::size_t missionIndex = 0; // position in the week's list
        int startingDay = 0;          // 0 = Monday
        int row = 0;
    };
    struct Result {
        std::vector<Placement> placements; // in placing order
        int numberOfRows = 0;
    };

    // Lays out an ordinary week; in a tutorial week a mission that opens a row starts on the earliest
    // of its authored days instead (the draw is still made, so the random sequence is the same).
    static Result Place(const std::vector<Mission>& missions, bool isTutorialWeek);

    // A week read back from the save file: each mission where it was, on as many rows as were saved
    // (more when a mission names a higher row).
    static Result Restore(const std::vector<Mission>& missions, int numberOfRows);

    // The first mission of greatest duration; the list must not be empty.
    static std::size_t GetHighestDurationElement(const std::vector<const Mission*>& list);

    // The index (Monday = 0) of the earliest day in the set; 0 for no day.
    static int EarliestDay(Day days);
};

} // namespace turf
