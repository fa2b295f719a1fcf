/*
 * Turns a ScrambleMode into the characters it draws from, and into and out of its authored name.
 * Both name lookups walk the same small table, while the character sets are views of static
 * literals, so callers may keep them without owning anything.
 */
#include "platform/anim/ScrambleMode.h"

#include <array>
#include <utility>

namespace turf {

namespace {

constexpr std::u32string_view UPPER = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::u32string_view LOWER = U"abcdefghijklmnopqrstuvwxyz";
constexpr std::u32string_view NUMERALS = U"0123456789";
constexpr std::u32string_view ALL = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

constexpr std::array<std::pair<ScrambleMode, std::string_view>, 5> NAMES = {{
    {ScrambleMode::None, "None"},
    {ScrambleMode::All, "All"},
    {ScrambleMode::Uppercase, "Uppercase"},
    {ScrambleMode::Lowercase, "Lowercase"},
    {ScrambleMode::Numerals, "Numerals"},
}};

} // namespace

std::u32string_view ScrambleCharacters(ScrambleMode mode) {
    switch (mode) {
    case ScrambleMode::None:
        return {};
    case ScrambleMode::All:
        return ALL;
    case ScrambleMode::Uppercase:
        return UPPER;
    case ScrambleMode::Lowercase:
        return LOWER;
    case ScrambleMode::Numerals:
        return NUMERALS;
    }
    // Reached only by a value outside the enum, which then behaves like None.
    return {};
}

std::string_view ScrambleModeName(ScrambleMode mode) {
    for (const auto& [m, name] : NAMES) {
        if (m == mode) {
            return name;
        }
    }
    return "None";
}

std::optional<ScrambleMode> ScrambleModeFromName(std::string_view name) {
    for (const auto& [m, n] : NAMES) {
        // The match is exact, case included: "All" finds a mode, "all" gives nullopt.
        if (n == name) {
            return m;
        }
    }
    return std::nullopt;
}

} // namespace turf
