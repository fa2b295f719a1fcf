#pragma once

#include "core/Language.h"
#include "core/OrderedTable.h"
#include "core/TextWrapper.h"

#include <string>
#include <vector>

namespace turf {

// The whole text table: identifier -> texts per language, in authored order.
using GameTextTable = OrderedTable<std::string, LanguageTexts>;

// List form of the text table, as authored content stores it.
class GameTextWrapper {
public:
    GameTextWrapper() = default;
    // The identifiers of `dict` in its order, each with the list form of its texts.
    explicit GameTextWrapper(const GameTextTable& dict);
    // Authored lists, kept as given; RetrieveDictionary checks them.
    GameTextWrapper(std::vector<std::string> IDKey, std::vector<TextWrapper> textWrapperValue)
        : m_IDKey(std::move(IDKey)), _textWrapperValue(std::move(textWrapperValue)) {}

    const std::vector<std::string>& IDKey() const { return m_IDKey; }
    const std::vector<TextWrapper>& TextWrapperValue() const { return _textWrapperValue; }

    // A new table of identifier i -> the table of text i. Throws std::invalid_argument naming the
    // identifier when one repeats, when its texts are broken, or when there are fewer texts than
    // identifiers.
    GameTextTable RetrieveDictionary() const;

private:
    std::vector<std::string> m_IDKey;
    std::vector<TextWrapper> _textWrapperValue;
};

} // namespace turf
