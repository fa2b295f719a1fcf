#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace turf {

// How the not-yet-typed characters of a typing animation look: not shown at all (None), or shown as
// random characters of a set, changing every frame.
enum class ScrambleMode { None, All, Uppercase, Lowercase, Numerals };

// The characters a mode draws from ("ABC…Z", "abc…z", "0…9", all three for All; empty for None).
std::u32string_view ScrambleCharacters(ScrambleMode mode);
// The mode's authored name ("None", "All", "Uppercase", "Lowercase", "Numerals").
std::string_view ScrambleModeName(ScrambleMode mode);
// The mode of an authored name; nullopt for an unknown one.
std::optional<ScrambleMode> ScrambleModeFromName(std::string_view name);

} // namespace turf
