/*
 * Numbers the kinds of resource and pairs each value with its text in a compile-time table.
 */
#pragma once

#include "core/EnumNames.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace turf {

// The organisation's three resources.
enum class Resource : std::int32_t { None = 0, Money = 1, Thugs = 2, Respect = 3 };

template <>
struct EnumNames<Resource> {
    // The row count is written out, so a new enumerator needs both a row and a larger count.
    static constexpr std::array<std::pair<Resource, std::string_view>, 4> entries{{
        {Resource::None, "None"},
        {Resource::Money, "Money"},
        {Resource::Thugs, "Thugs"},
        {Resource::Respect, "Respect"},
    }};
};

} // namespace turf
