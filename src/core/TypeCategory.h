#pragma once

#include "core/EnumNames.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace turf {

// The category of a mission type. The enumerator names compose the category's text identifier
// ("MP Category ShowOff"), so they are spelled exactly as here.
enum class TypeCategory : std::int32_t {
    None = 0,
    Robbery = 1,
    Escort = 2,
    Murder = 3,
    Sneak = 4,
    Raid = 5,
    Stalk = 6,
    Management = 7,
    ShowOff = 8,
    Hustle = 9,
    Menace = 10,
    Smuggle = 11,
    Recruit = 12
};

template <>
struct EnumNames<TypeCategory> {
    static constexpr std::array<std::pair<TypeCategory, std::string_view>, 13> entries{{
        {TypeCategory::None, "None"},
        {TypeCategory::Robbery, "Robbery"},
        {TypeCategory::Escort, "Escort"},
        {TypeCategory::Murder, "Murder"},
        {TypeCategory::Sneak, "Sneak"},
        {TypeCategory::Raid, "Raid"},
        {TypeCategory::Stalk, "Stalk"},
        {TypeCategory::Management, "Management"},
        {TypeCategory::ShowOff, "ShowOff"},
        {TypeCategory::Hustle, "Hustle"},
        {TypeCategory::Menace, "Menace"},
        {TypeCategory::Smuggle, "Smuggle"},
        {TypeCategory::Recruit, "Recruit"},
    }};
};

} // namespace turf
