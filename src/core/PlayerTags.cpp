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

std::int32_t PlayerTags::LastStoryTag(const TagTable& table) {
    const auto count = static_cast<std::int32_t>(table.size());
    return table.Contains(0) ? count - 1 : count;
}

void PlayerTags::ApplyModifiers(const TagTable& modifiers) {
    const std::int32_t last = LastStoryTag(modifiers);
    for (std::int32_t k = 1; k <= last; ++k) {
        if (const std::int32_t* amount = modifiers.Find(k)) {
            _dict[k] += *amount;
        }
    }
}

bool PlayerTags::PassesChecks(const TagTable& checks) const {
    const std::int32_t last = LastStoryTag(checks);
    for (std::int32_t k = 1; k <= last; ++k) {
        const std::int32_t* check = checks.Find(k);
        if (check == nullptr || *check == 0) {
            continue;
        }
        const std::int32_t tag = _dict.TryGet(k).value_or(0);
        if ((*check < 0 && tag > *check) || (*check > 0 && tag < *check)) {
            return false;
        }
    }
    return true;
}

} // namespace turf
