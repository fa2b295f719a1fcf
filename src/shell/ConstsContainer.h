#pragma once

#include <cstdint>

namespace turf {

// The design surface the screens are laid out on.
struct ConstsContainer {
    // Width of the design surface; one chapter page of the chapter recap.
    static constexpr std::int32_t BASELINE_WIDTH = 1080;
    // Height of the design surface; taller screens enlarge the episode text.
    static constexpr std::int32_t BASELINE_HEIGHT = 1920;
    // The tallest design height.
    static constexpr std::int32_t MAX_HEIGHT = 2688;
};

} // namespace turf
