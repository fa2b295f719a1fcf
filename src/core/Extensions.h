#pragma once

#include <cstdint>

namespace turf {

// Rounding of the generator's floating-point amounts to whole numbers. Results outside the 32-bit
// range saturate at its ends (NaN gives 0).
class Extensions {
public:
    Extensions() = delete;

    // Nearest whole number; an exact half goes away from zero (2.5 -> 3, -2.5 -> -3).
    static std::int32_t RoundToNearest(double value);
    // Largest whole number not above the value (-1.5 -> -2).
    static std::int32_t RoundDown(double value);
    // Smallest whole number not below the value (-1.5 -> -1).
    static std::int32_t RoundUp(double value);
    // Widened to double, then as RoundToNearest(double).
    static std::int32_t RoundToNearest(float value);
    // Floor in single precision.
    static std::int32_t RoundDown(float value);
    // Ceiling in single precision.
    static std::int32_t RoundUp(float value);
};

} // namespace turf
