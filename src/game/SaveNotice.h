#pragma once

#include <string>

namespace turf {

// Something the player must be told about their saved game or the folder it lives in. The screens
// show a short text in the player's language for the kind; `detail` names the files and what is
// wrong with them, for the log.
struct SaveNotice {
    enum class Kind {
        // Neither the save nor its backup could be used; the damaged files were put aside.
        NothingLoaded,
        // The save could not be used: the game goes on from the backup, one save earlier.
        BackupUsed,
        // No whole copy was left: the game goes on from what could be read of one.
        DamagedCopyUsed,
        // The data folder cannot be written: progress (and options) will not be kept.
        CannotWrite,
    };
    Kind kind = Kind::NothingLoaded;
    std::string detail;
};

} // namespace turf
