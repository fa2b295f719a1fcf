#pragma once

#include "core/SaveFileAccess.h"
#include "core/TagsWrapper.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace turf {

// (tag, value) pairs in tag order: the part of a choice's tag table the rules look at.
using TagList = std::vector<std::pair<std::int32_t, std::int32_t>>;

// The player's story tags: tag number -> value. Choices add to the values in place and are offered
// only when the values pass their checks.
class PlayerTags {
public:
    // Tags 1..length, in that order, each 0; empty for length 0 or less.
    explicit PlayerTags(std::int32_t length);
    // Keeps `wrapper` and makes the live table a copy of its table (later changes leave the
    // wrapper as it was). Throws like TagsWrapper::RetrieveDictionary on broken lists.
    explicit PlayerTags(TagsWrapper wrapper);

    // The live table.
    const TagTable& Dict() const { return _dict; }
    TagTable& Dict() { return _dict; }
    void SetDict(TagTable dict) { _dict = std::move(dict); }

    // The list form the table was made from or snapshot at creation; not kept in step.
    const TagsWrapper& Wrapper() const { return _wrapper; }

    // The story tags a choice's table speaks for: 1 to N, N being the number of its entries other than
    // key 0. Authored tables hold tags 1 to N, so every tag up to the last is used; a table that also
    // holds the placeholder key 0 speaks for 1 to N all the same (four entries 0..3 give tags 1, 2, 3).
    static std::int32_t LastStoryTag(const TagTable& table);
    // Adds each amount of `modifiers` for tags 1 to its last story tag to the player's tag; a tag the
    // player does not have yet starts at 0.
    void ApplyModifiers(const TagTable& modifiers);
    // Whether the player's tags pass every check of `checks` for tags 1 to its last story tag: a
    // positive check wants the tag at or above it, a negative one at or below it, 0 asks nothing. A tag
    // the player does not have counts as 0.
    bool PassesChecks(const TagTable& checks) const;

    // The entries of `table` for tags 1 to its last story tag, in tag order: every one present, or only
    // those other than 0 with `nonZeroOnly`. Applying or checking the list does what the table does;
    // choices keep it so that the story plays without looking every tag up.
    static TagList StoryEntries(const TagTable& table, bool nonZeroOnly);
    void ApplyModifiers(const TagList& modifiers);
    bool PassesChecks(const TagList& checks) const;

private:
    friend struct SaveFileAccess;

    TagsWrapper _wrapper;
    TagTable _dict;
};

} // namespace turf
