#pragma once

#include "game/IFileSystem.h"
#include "game/SaveFileData.h"
#include "game/SavingManager.h"

#include <filesystem>
#include <string>

namespace turf {

class GameManagerMono;

// The game in progress on the device: "/SaveGame.json" with the newest save and "/BackupSaveGame.json"
// with the one before, in the persistent data folder.
//
// Writing never leaves a damaged file as the only copy: the whole text is made first, written to a
// temporary file that is synced and renamed over the save, and only then does the previous save (if it
// still reads back) become the backup. Reading checks a whole file against the game's content before
// anything in the game changes; a save that does not load falls back to the backup, and when neither
// loads the game stays exactly as it was.
class SaveStateManager {
public:
    static constexpr const char* SAVE_FILE = "/SaveGame.json";
    static constexpr const char* BACKUP_FILE = "/BackupSaveGame.json";

    // How a load went.
    struct LoadResult {
        enum class Source { None, Save, Backup };
        // None when no copy was read: either no save exists (`error` empty) or none loads (`error` says
        // why, file by file). Backup with an `error` when the save itself did not load.
        Source source = Source::None;
        std::string error;
        bool Failed() const { return source == Source::None && !error.empty(); }
    };

    SaveStateManager(GameManagerMono& gameManager, IFileSystem& fileSystem,
                     const std::filesystem::path& dataDirectory);
    SaveStateManager(const SaveStateManager&) = delete;
    SaveStateManager& operator=(const SaveStateManager&) = delete;

    // Writes the game state (which already holds its save point). The save point argument is not used.
    FileResult SaveGame(SavingManager manager);
    // Reads the newest copy that loads into the game state; see LoadResult.
    LoadResult LoadGame();
    // Deletes the save and then the backup; a missing file is not an error.
    FileResult DeleteSaves();

    bool DoesSaveFileExists() const;
    bool DoesBackupFileExists() const;
    bool DoesAnySaveExists() const { return DoesSaveFileExists() || DoesBackupFileExists(); }

    const std::filesystem::path& Path() const { return _path; }
    const std::filesystem::path& BackupPath() const { return _backupPath; }

    // The complete text of a save of the game as it stands (takes the content snapshot).
    std::string ComposeText();
    // Reads, parses and checks one file against the content without changing the game; `error` names
    // the file and what is wrong.
    bool ReadChecked(const std::filesystem::path& path, SaveFileData& data, std::string& error) const;
    // Checks parsed save data against the game's content; empty when it fits.
    std::string CheckAgainstContent(const SaveFileData& data) const;
    // Puts checked save data into the game state, every member in place, the snapshot last.
    void Apply(const SaveFileData& data);

private:
    SaveFileData Capture();

    GameManagerMono& _gameManager;
    IFileSystem& m_fileSystem;
    std::filesystem::path _path;
    std::filesystem::path _backupPath;
};

} // namespace turf
