#pragma once

#include "platform/ui/Color.h"

#include <array>
#include <string>

namespace turf {

class Layout;

// The pictures and colours the results screen shows, authored with its layout ("art", "changeColors").
struct ResultsArt {
    // Indexed by MissionResuls: Success, Fail, NotIssued.
    std::array<std::string, 3> results;
    // Icon of Resource value v at index v - 1 (Money, Thugs, Respect).
    std::array<std::string, 3> resources;
    // Icon of Statistic value v at index v - 1 (Combat ... Loyalty).
    std::array<std::string, 6> statistics;
    std::string starFull;
    std::string starEmpty;
    // A net change above, below and at zero.
    Color positive;
    Color negative;
    Color zero;

    // Reads them from the layout; anything missing or of the wrong kind throws std::runtime_error
    // naming the layout file and the member.
    static ResultsArt From(const Layout& layout);
};

} // namespace turf
