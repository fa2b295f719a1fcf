/*
 * Converts the text table between its keyed form and two parallel lists, where position i in one
 * belongs to position i in the other. The constructor splits a table without checks, and
 * RetrieveDictionary joins the lists again and validates them on the way.
 */
#include "core/GameTextWrapper.h"

#include <stdexcept>

namespace turf {

GameTextWrapper::GameTextWrapper(const GameTextTable& dict) {
    m_IDKey.reserve(dict.size());
    _textWrapperValue.reserve(dict.size());
    for (const auto& [identifier, texts] : dict) {
        m_IDKey.push_back(identifier);
        _textWrapperValue.emplace_back(texts);
    }
}

GameTextTable GameTextWrapper::RetrieveDictionary() const {
    // Texts beyond the last identifier are ignored, but a shortage would make the loop below index
    // past the end.
    if (_textWrapperValue.size() < m_IDKey.size()) {
        throw std::invalid_argument("text table: " + std::to_string(m_IDKey.size()) +
                                    " identifiers but only " + std::to_string(_textWrapperValue.size()) +
                                    " texts");
    }
    GameTextTable table;
    for (std::size_t i = 0; i < m_IDKey.size(); ++i) {
        if (table.Contains(m_IDKey[i])) {
            throw std::invalid_argument("text table: identifier \"" + m_IDKey[i] + "\" appears twice");
        }
        try {
            table.Add(m_IDKey[i], _textWrapperValue[i].RetrieveDictionary());
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument("text table: identifier \"" + m_IDKey[i] + "\": " + error.what());
        }
    }
    return table;
}

} // namespace turf
