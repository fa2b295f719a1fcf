#pragma once

#include "core/EnumNames.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace turf {

// The music's mood in the action phase; together with an intensity it drives the music.
enum class Mood : std::int32_t { None = 0, Solitude = 1, Melancholy = 2, Scare = 3, Aggressive = 4 };

template <>
struct EnumNames<Mood> {
    static constexpr std::array<std::pair<Mood, std::string_view>, 5> entries{{
        {Mood::None, "None"},
        {Mood::Solitude, "Solitude"},
        {Mood::Melancholy, "Melancholy"},
        {Mood::Scare, "Scare"},
        {Mood::Aggressive, "Aggressive"},
    }};
};

} // namespace turf
