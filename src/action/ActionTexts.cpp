/*
 * Looks up texts for the story screens and turns a gap in the tables into an empty string.
 */
#include "action/ActionTexts.h"

#include "core/GameText.h"
#include "core/GameTextConstsContainer.h"
#include "core/MissingTextError.h"

namespace turf {

std::string TextOrEmpty(const GameText& texts, std::string_view key, Language language) {
    try {
        return texts.TextFor(key, language).value_or(std::string{});
    } catch (const MissingTextError&) {
        // Only a missing text is swallowed; other exceptions pass on to the caller.
        return {};
    }
}

std::string TextIn(const LanguageTexts& texts, Language language) {
    return texts.TryGet(language).value_or(std::string{});
}

std::string ChapterHeading(const GameText& texts, Language language, int chapter) {
    // Without the chapter word, chapter 4 reads " 4".
    return TextOrEmpty(texts, GameTextConstsContainer::AP_RECAP_CHAPTER, language) + " " +
           std::to_string(chapter);
}

} // namespace turf
