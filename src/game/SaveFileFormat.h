#pragma once

#include "game/SaveFileData.h"

#include <string>
#include <string_view>

namespace turf {

// The save file's text: one JSON object, indented two spaces, UTF-8 without byte-order mark, members
// in their fixed order, enumerations as integers, tags as an object keyed by the tag number.
class SaveFileFormat {
public:
    SaveFileFormat() = delete;

    // The complete text of a save (every member present; a missing calendar is written as null).
    static std::string Write(const SaveFileData& data);

    // Parses and checks the whole text. On success fills `data` and returns true; otherwise returns
    // false and `error` names the JSON path and what is wrong there. Unknown members are skipped;
    // missing root members stay empty.
    static bool Read(std::string_view text, SaveFileData& data, std::string& error);
};

} // namespace turf
