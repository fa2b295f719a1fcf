#pragma once

#include <cstdint>

namespace turf {

// The four music tracks: main menu, management phase, action phase, game intro.
enum class MusicEvent : std::int32_t {
    None = 0,
    MM = 1,
    MP = 2,
    AP = 3,
    GI = 4,
};

} // namespace turf
