#pragma once

#include "core/EnumNames.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace turf {

// The four titles a player can earn at the end of an episode. The names double as the text
// identifiers of the title names.
enum class Title : std::int32_t { None = 0, Bloody = 1, BusinessWoman = 2, Merciful = 3, Relentless = 4 };

template <>
struct EnumNames<Title> {
    static constexpr std::array<std::pair<Title, std::string_view>, 5> entries{{
        {Title::None, "None"},
        {Title::Bloody, "Bloody"},
        {Title::BusinessWoman, "BusinessWoman"},
        {Title::Merciful, "Merciful"},
        {Title::Relentless, "Relentless"},
    }};
};

} // namespace turf
