#pragma once

#include <cstdint>
#include <string_view>

namespace turf {

// The options' language rules: the chooser's index is the language's value minus 1
// (0 EN, 1 IT, 2 FR, 3 DE, 4 SP, 5 PT).
struct LanguagePreference {
    static constexpr std::int32_t LANGUAGE_COUNT = 6;

    // The index for a device language (ISO 639-1 code, any case, region suffix allowed: "fr",
    // "de_CH"): French 2, German 3, Italian 1, Spanish 4; English and every other language 0, so a
    // Portuguese device starts in English.
    static std::int32_t IndexForDevice(std::string_view deviceLanguage);

    static bool IsValidIndex(std::int32_t index) { return index >= 0 && index < LANGUAGE_COUNT; }
};

} // namespace turf
