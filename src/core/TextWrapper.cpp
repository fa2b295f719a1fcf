/*
 * Splits a table of texts by language into two parallel lists and joins such lists back into a
 * table. The lists are checked only on joining, which refuses too few texts or a repeated
 * language.
 */
#include "core/TextWrapper.h"

#include <stdexcept>

namespace turf {

TextWrapper::TextWrapper(const LanguageTexts& dict) {
    _textKeys.reserve(dict.size());
    _textValues.reserve(dict.size());
    for (const auto& [language, text] : dict) {
        _textKeys.push_back(language);
        _textValues.push_back(text);
    }
}

LanguageTexts TextWrapper::RetrieveDictionary() const {
    if (_textValues.size() < _textKeys.size()) {
        throw std::invalid_argument("text: " + std::to_string(_textKeys.size()) + " languages but only " +
                                    std::to_string(_textValues.size()) + " texts");
    }
    LanguageTexts table;
    for (std::size_t i = 0; i < _textKeys.size(); ++i) {
        if (table.Contains(_textKeys[i])) {
            // A language without an enumerator name is reported by its number, so the message
            // still identifies it.
            const auto name = EnumName(_textKeys[i]);
            throw std::invalid_argument(
                "text: language " +
                (name.empty() ? std::to_string(static_cast<int>(_textKeys[i])) : std::string(name)) +
                " appears twice");
        }
        table.Add(_textKeys[i], _textValues[i]);
    }
    return table;
}

} // namespace turf
