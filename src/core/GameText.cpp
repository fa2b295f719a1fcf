/*
 * Answers text lookups from a table that is built from the authored lists on first use. TextFor
 * goes through TextsOf, and TextsOf through Text(), so whichever is called first triggers the
 * build.
 */
#include "core/GameText.h"

#include "core/MissingTextError.h"

namespace turf {

// The optional is set only once RetrieveDictionary has returned, so an exception leaves it unset.
// A table that is built but empty still counts as built and is not made again.
const GameTextTable& GameText::Text() const {
    if (!_text) {
        _text = _gameTextWrapper.RetrieveDictionary();
    }
    return *_text;
}

// The returned reference points into the cached table, so it must not outlive this object. The key
// is made once and serves both the lookup and the error.
const LanguageTexts& GameText::TextsOf(std::string_view identifier) const {
    const std::string key(identifier);
    if (const auto* texts = Text().Find(key)) {
        return *texts;
    }
    throw MissingTextError(key);
}

// The two kinds of absence stay apart: an unknown identifier throws from TextsOf, while a missing
// language comes back as an empty optional.
std::optional<std::string> GameText::TextFor(std::string_view identifier, Language language) const {
    return TextsOf(identifier).TryGet(language);
}

} // namespace turf
