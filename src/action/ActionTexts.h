#pragma once

#include "core/Language.h"

#include <string>
#include <string_view>

namespace turf {

class GameText;

// The text of `key` in `language`; empty when the table lacks the key or the language, so that a
// gap in the texts shows an empty caption instead of stopping the screen.
std::string TextOrEmpty(const GameText& texts, std::string_view key, Language language);

// The text of a table of texts per language in `language`; empty when it has none.
std::string TextIn(const LanguageTexts& texts, Language language);

// A chapter heading, "<word for chapter> <number>" ("Chapter 4", "Capitolo 4").
std::string ChapterHeading(const GameText& texts, Language language, int chapter);

} // namespace turf
