#pragma once

#include "core/SaveFileAccess.h"
#include "core/TagsWrapper.h"

#include <cstdint>

namespace turf {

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

private:
    friend struct SaveFileAccess;

    TagsWrapper _wrapper;
    TagTable _dict;
};

} // namespace turf
