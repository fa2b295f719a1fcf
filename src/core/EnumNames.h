#pragma once

#include <optional>
#include <string_view>
#include <type_traits>

namespace turf {

// Name table of an enumeration: specialise with
//   static constexpr std::array<std::pair<E, std::string_view>, N> entries{...};
// listing every enumerator with the name content files and text identifiers use.
template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::entries;
};

// The enumerator's name ("Combat", "EN", "ShowOff"); empty for a value that is no enumerator.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& [entry, name] : EnumNames<E>::entries) {
        if (entry == value) {
            return name;
        }
    }
    return {};
}

// The enumerator with exactly this name (case-sensitive), or nothing.
template <NamedEnum E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
    for (const auto& [entry, entryName] : EnumNames<E>::entries) {
        if (entryName == name) {
            return entry;
        }
    }
    return std::nullopt;
}

// The enumerator with this stored number, or nothing when no enumerator has it (a damaged save).
template <NamedEnum E>
constexpr std::optional<E> EnumFromInt(long long value) {
    for (const auto& [entry, name] : EnumNames<E>::entries) {
        if (static_cast<long long>(entry) == value) {
            return entry;
        }
    }
    return std::nullopt;
}

} // namespace turf
