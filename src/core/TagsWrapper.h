#pragma once

#include "core/OrderedTable.h"

#include <cstdint>
#include <vector>

namespace turf {

// Story tags or a choice's tag table: tag number -> value, in the order the tags were added.
using TagTable = OrderedTable<std::int32_t, std::int32_t>;

// List form of a tag table, as authored content stores it.
class TagsWrapper {
public:
    TagsWrapper() = default;
    // The keys and values of `dict` in its order.
    explicit TagsWrapper(const TagTable& dict);
    // Authored lists, kept as given; RetrieveDictionary checks them.
    TagsWrapper(std::vector<std::int32_t> keys, std::vector<std::int32_t> values)
        : _keys(std::move(keys)), _values(std::move(values)) {}

    const std::vector<std::int32_t>& Keys() const { return _keys; }
    const std::vector<std::int32_t>& Values() const { return _values; }

    // A new table of (keys[i], values[i]) in list order. Throws std::invalid_argument naming the tag
    // when a key repeats, or when there are fewer values than keys.
    TagTable RetrieveDictionary() const;

    bool operator==(const TagsWrapper&) const = default;

private:
    std::vector<std::int32_t> _keys;
    std::vector<std::int32_t> _values;
};

} // namespace turf
