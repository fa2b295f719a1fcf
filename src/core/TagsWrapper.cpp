/*
 * Converts between an ordered tag table and two parallel lists, where position i in both describes
 * one tag. Splitting a table copies it in order; joining checks the lists first, because they can
 * also be supplied directly.
 */
#include "core/TagsWrapper.h"

#include <stdexcept>
#include <string>

namespace turf {

TagsWrapper::TagsWrapper(const TagTable& dict) {
    _keys.reserve(dict.size());
    _values.reserve(dict.size());
    for (const auto& [key, value] : dict) {
        _keys.push_back(key);
        _values.push_back(value);
    }
}

TagTable TagsWrapper::RetrieveDictionary() const {
    // Only a shortage is refused: values beyond the last key are ignored.
    if (_values.size() < _keys.size()) {
        throw std::invalid_argument("tag table: " + std::to_string(_keys.size()) + " tags but only " +
                                    std::to_string(_values.size()) + " values");
    }
    TagTable table;
    for (std::size_t i = 0; i < _keys.size(); ++i) {
        if (table.Contains(_keys[i])) {
            throw std::invalid_argument("tag table: tag " + std::to_string(_keys[i]) + " appears twice");
        }
        table.Add(_keys[i], _values[i]);
    }
    return table;
}

} // namespace turf
