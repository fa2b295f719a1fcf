#include "core/PlayerTags.h"

namespace turf {

PlayerTags::PlayerTags(std::int32_t length) {
    for (std::int32_t tag = 1; tag <= length; ++tag) {
        _dict.Add(tag, 0);
    }
    _wrapper = TagsWrapper(_dict);
}

PlayerTags::PlayerTags(TagsWrapper wrapper)
    : _wrapper(std::move(wrapper)), _dict(_wrapper.RetrieveDictionary()) {}

} // namespace turf
