#pragma once

#include "core/Language.h"

#include <string>
#include <vector>

namespace turf {

// List form of one text in several languages, as authored content stores it.
class TextWrapper {
public:
    TextWrapper() = default;
    // The languages and texts of `dict` in its order.
    explicit TextWrapper(const LanguageTexts& dict);
    // Authored lists, kept as given; RetrieveDictionary checks them.
    TextWrapper(std::vector<Language> textKeys, std::vector<std::string> textValues)
        : _textKeys(std::move(textKeys)), _textValues(std::move(textValues)) {}

    const std::vector<Language>& TextKeys() const { return _textKeys; }
    const std::vector<std::string>& TextValues() const { return _textValues; }

    // A new table of (keys[i], values[i]) in list order. Throws std::invalid_argument naming the
    // language when one repeats, or when there are fewer texts than languages.
    LanguageTexts RetrieveDictionary() const;

    bool operator==(const TextWrapper&) const = default;

private:
    std::vector<Language> _textKeys;
    std::vector<std::string> _textValues;
};

} // namespace turf
