#pragma once

#include "core/EnumNames.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace turf {

// Days of the six-day week as flags; a set of days is the bitwise OR of its members. Day index d
// (0 = Monday ... 5 = Saturday) is the bit 2^d. There is no Sunday.
enum class Day : std::int32_t {
    None = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 4,
    Thursday = 8,
    Friday = 16,
    Saturday = 32
};

// Number of days in a week of the management phase.
inline constexpr int DAYS_IN_A_WEEK = 6;
// Every day of the week at once.
inline constexpr Day ALL_DAYS = static_cast<Day>(63);

constexpr Day operator|(Day a, Day b) {
    return static_cast<Day>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr Day operator&(Day a, Day b) {
    return static_cast<Day>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
// The complement within the six days of the week.
constexpr Day operator~(Day a) {
    return static_cast<Day>(~static_cast<std::int32_t>(a) & 63);
}
constexpr Day& operator|=(Day& a, Day b) {
    return a = a | b;
}
constexpr Day& operator&=(Day& a, Day b) {
    return a = a & b;
}

// The day with index 0 (Monday) to 5 (Saturday); None for any other index.
constexpr Day DayFromIndex(int index) {
    return index >= 0 && index < DAYS_IN_A_WEEK ? static_cast<Day>(1 << index) : Day::None;
}

// True when the set holds at least one of the given days.
constexpr bool HasAnyDay(Day set, Day days) {
    return (set & days) != Day::None;
}

// True when the number is a set of days of the week (a stored value is checked with this).
constexpr bool IsDaySet(long long value) {
    return value >= 0 && value <= 63;
}

template <>
struct EnumNames<Day> {
    static constexpr std::array<std::pair<Day, std::string_view>, 7> entries{{
        {Day::None, "None"},
        {Day::Monday, "Monday"},
        {Day::Tuesday, "Tuesday"},
        {Day::Wednesday, "Wednesday"},
        {Day::Thursday, "Thursday"},
        {Day::Friday, "Friday"},
        {Day::Saturday, "Saturday"},
    }};
};

} // namespace turf
