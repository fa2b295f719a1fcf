/*
 * Rounds floating-point amounts to 32-bit whole numbers in two steps: a standard library function
 * picks the whole number, then ToInt32 brings it into range. Every overload ends in ToInt32, so
 * they share the same limits and the same answer for NaN.
 */
#include "core/Extensions.h"

#include <cmath>
#include <limits>

namespace turf {

namespace {

// Converting an out-of-range double to int is undefined; saturate instead.
std::int32_t ToInt32(double whole) {
    // Must come before the range checks: comparisons with NaN are false, so it would slip past
    // both and reach the undefined cast.
    if (std::isnan(whole)) {
        return 0;
    }
    // Both limits are exact as doubles, so the comparison loses nothing. For example, -3e9 gives
    // -2147483648 and 3e9 gives 2147483647.
    if (whole <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (whole >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(whole);
}

} // namespace

std::int32_t Extensions::RoundToNearest(double value) {
    return ToInt32(std::round(value));
}
std::int32_t Extensions::RoundDown(double value) {
    return ToInt32(std::floor(value));
}
std::int32_t Extensions::RoundUp(double value) {
    return ToInt32(std::ceil(value));
}
// Widening a float to double is exact, so the halves stay halves: 2.5f still gives 3.
std::int32_t Extensions::RoundToNearest(float value) {
    return RoundToNearest(static_cast<double>(value));
}
std::int32_t Extensions::RoundDown(float value) {
    // std::floor picks its float overload here; the result is widened only for the range check.
    return ToInt32(static_cast<double>(std::floor(value)));
}
std::int32_t Extensions::RoundUp(float value) {
    return ToInt32(static_cast<double>(std::ceil(value)));
}

} // namespace turf
