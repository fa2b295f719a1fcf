#pragma once

#include "game/SaveFileData.h"

#include <string>
#include <string_view>
#include <vector>

namespace turf {

// The save file's text: one JSON object, indented two spaces, UTF-8 without byte-order mark, members
// in their fixed order, enumerations as integers, tags as an object keyed by the tag number.
class SaveFileFormat {
public:
    SaveFileFormat() = delete;

    // The member that closes every file written: a checksum of all the text before it. Files written
    // before it existed lack it and still read; a reader that skips unknown members ignores it.
    static constexpr const char* CHECKSUM_MEMBER = "_checksum";
    static constexpr const char* CHECKSUM_KIND = "fnv1a64:";

    enum class ChecksumState {
        Absent,  // an older file, or one that lost it: nothing to verify
        Matches, // the text is exactly as written
        Differs, // the text was changed after writing (damage), or the checksum itself was
    };

    // What a successful read found besides the data: the root members it lacked (this game always
    // writes every one, so a missing one is damage) and the checksum.
    struct ReadReport {
        std::vector<std::string> missingMembers;
        ChecksumState checksum = ChecksumState::Absent;
        bool Whole() const { return missingMembers.empty() && checksum != ChecksumState::Differs; }
    };

    // The complete text of a save (every member present; a missing calendar is written as null),
    // closed by the checksum.
    static std::string Write(const SaveFileData& data);

    // Parses and checks the whole text. On success fills `data` (and `report`) and returns true;
    // otherwise returns false and `error` names the JSON path and what is wrong there. Unknown members
    // are skipped; missing root members stay empty (and are listed in the report). A text that is not
    // JSON, nests too deep, holds a number out of range or none of a save's members is an error.
    static bool Read(std::string_view text, SaveFileData& data, std::string& error,
                     ReadReport* report = nullptr);
};

} // namespace turf
