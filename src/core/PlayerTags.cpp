/*
 * Reduces a tag table to a list of pairs and runs both overloads of adding and checking through
 * the same list loop, so the two forms cannot drift apart. Additions change _dict alone.
 */
#include "core/PlayerTags.h"

namespace turf {

PlayerTags::PlayerTags(std::int32_t length) {
    for (std::int32_t tag = 1; tag <= length; ++tag) {
        _dict.Add(tag, 0);
    }
    _wrapper = TagsWrapper(_dict);
}

// _wrapper is declared before _dict and so is initialised first; the table has to be read from the
// member, because the parameter has already been moved from.
PlayerTags::PlayerTags(TagsWrapper wrapper)
    : _wrapper(std::move(wrapper)), _dict(_wrapper.RetrieveDictionary()) {}

std::int32_t PlayerTags::LastStoryTag(const TagTable& table) {
    const auto count = static_cast<std::int32_t>(table.size());
    return table.Contains(0) ? count - 1 : count;
}

TagList PlayerTags::StoryEntries(const TagTable& table, bool nonZeroOnly) {
    TagList entries;
    const std::int32_t last = LastStoryTag(table);
    for (std::int32_t k = 1; k <= last; ++k) {
        if (const std::int32_t* value = table.Find(k); value != nullptr && (!nonZeroOnly || *value != 0)) {
            entries.emplace_back(k, *value);
        }
    }
    return entries;
}

void PlayerTags::ApplyModifiers(const TagTable& modifiers) {
    ApplyModifiers(StoryEntries(modifiers, false));
}

void PlayerTags::ApplyModifiers(const TagList& modifiers) {
    for (const auto& [tag, amount] : modifiers) {
        _dict[tag] += amount;
    }
}

bool PlayerTags::PassesChecks(const TagTable& checks) const {
    // Zero checks can be dropped here, since a check of 0 meets neither failing condition in the
    // list overload.
    return PassesChecks(StoryEntries(checks, true));
}

bool PlayerTags::PassesChecks(const TagList& checks) const {
    for (const auto& [k, check] : checks) {
        const std::int32_t* found = _dict.Find(k);
        const std::int32_t tag = found != nullptr ? *found : 0;
        // A check of -3 fails a tag of -2 and passes -3; a check of 3 fails a tag of 2.
        if ((check < 0 && tag > check) || (check > 0 && tag < check)) {
            return false;
        }
    }
    return true;
}

} // namespace turf
