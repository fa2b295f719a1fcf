#pragma once

#include "core/EnumNames.h"
#include "core/OrderedTable.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace turf {

// The six languages of the game ("SP" is Spanish).
enum class Language : std::int32_t { None = 0, EN = 1, IT = 2, FR = 3, DE = 4, SP = 5, PT = 6 };

// The six languages in their fixed order.
inline constexpr std::array<Language, 6> LANGUAGES{Language::EN, Language::IT, Language::FR,
                                                   Language::DE, Language::SP, Language::PT};

// One text in several languages, in the order the languages were given.
using LanguageTexts = OrderedTable<Language, std::string>;

template <>
struct EnumNames<Language> {
    static constexpr std::array<std::pair<Language, std::string_view>, 7> entries{{
        {Language::None, "None"},
        {Language::EN, "EN"},
        {Language::IT, "IT"},
        {Language::FR, "FR"},
        {Language::DE, "DE"},
        {Language::SP, "SP"},
        {Language::PT, "PT"},
    }};
};

} // namespace turf
