#pragma once

#include "game/IFileSystem.h"
#include "game/SaveFileData.h"
#include "game/SavingManager.h"

#include <filesystem>
#include <string>
#include <vector>

namespace turf {

class GameManagerMono;

// The game in progress on the device: "/SaveGame.json" with the newest save and "/BackupSaveGame.json"
// with the one before, in the persistent data folder.
//
// Writing never leaves a damaged file as the only copy: the whole text is made first and written to a
// temporary file that is synced; then the backup is set aside, the previous save (if sound) becomes the
// backup and the new save is renamed into place. A failure at any step is undone, so the files are
// always the old pair or the new pair, and the result says which (with a note on anything else that
// went wrong). Reading checks a whole file against the game's content before anything in the game
// changes; a save that does not load, or loads only in part, gives way to a sound backup, and when
// neither loads the game stays exactly as it was.
class SaveStateManager {
public:
    static constexpr const char* SAVE_FILE = "/SaveGame.json";
    static constexpr const char* BACKUP_FILE = "/BackupSaveGame.json";

    // What one copy (the save or the backup) turned out to be when a game was continued.
    struct CopyReport {
        enum class State {
            Missing,    // no such file
            Unreadable, // the system would not read it
            Invalid,    // not a save this game can use: not JSON, a wrong member, or not this content
            Incomplete, // a save of this game that lacks members (this game always writes every one)
            Altered,    // the text is not what was written: its checksum does not match
            Sound,      // whole, and its checksum matches (or it is older than the checksum)
        };
        State state = State::Missing;
        // The root members an Incomplete copy lacks.
        std::vector<std::string> missingMembers;
        // A checksum vouched for the text (false for saves written before there was one).
        bool verified = false;
        // For every state but Missing and Sound: the file and what is wrong with it.
        std::string error;
        // Can be loaded, if no better copy exists.
        bool Usable() const { return state >= State::Incomplete; }
    };

    // How a load went. A sound save is used; else a sound backup; else a damaged (incomplete or
    // altered) save, else a damaged backup; nothing when neither can be used.
    struct LoadResult {
        enum class Source { None, Save, Backup };
        // None when no copy was read: either no save exists (`error` empty) or none loads (`error` says
        // why, file by file).
        Source source = Source::None;
        CopyReport save;
        CopyReport backup;
        // Empty when the save itself loaded sound (or no file exists); otherwise what was wrong, file by
        // file, ending with which copy was used.
        std::string error;
        bool Failed() const { return source == Source::None && !error.empty(); }
        // The copy that was loaded is damaged (the player should hear that the game may not be as left).
        bool UsedDamagedCopy() const {
            const CopyReport& used = source == Source::Save ? save : backup;
            return source != Source::None && used.state != CopyReport::State::Sound;
        }
    };

    SaveStateManager(GameManagerMono& gameManager, IFileSystem& fileSystem,
                     const std::filesystem::path& dataDirectory);
    SaveStateManager(const SaveStateManager&) = delete;
    SaveStateManager& operator=(const SaveStateManager&) = delete;

    // Writes the game state (which already holds its save point). The save point argument is not used.
    // Succeeds when the new save is in place, and then the backup holds the save before it (unless
    // that one was damaged, as the note says); fails with the old files as they were.
    FileResult SaveGame(SavingManager manager);
    // Reads the best copy into the game state; see LoadResult.
    LoadResult LoadGame();
    // What the last LoadGame found (for the player's notice).
    const LoadResult& LastLoad() const { return m_lastLoad; }
    // Deletes the backup and then the save (a missing file is not an error); fails, naming the file,
    // when one cannot be deleted, and then leaves the save in place.
    FileResult DeleteSaves();

    bool DoesSaveFileExists() const;
    bool DoesBackupFileExists() const;
    bool DoesAnySaveExists() const { return DoesSaveFileExists() || DoesBackupFileExists(); }

    const std::filesystem::path& Path() const { return _path; }
    const std::filesystem::path& BackupPath() const { return _backupPath; }

    // The complete text of a save of the game as it stands (takes the content snapshot).
    std::string ComposeText();
    // Reads, parses and checks one file against the content without changing the game; `error` names
    // the file and what is wrong. A usable but damaged copy (incomplete or altered) counts as read.
    bool ReadChecked(const std::filesystem::path& path, SaveFileData& data, std::string& error) const;
    // The same, telling what the copy is.
    CopyReport Examine(const std::filesystem::path& path, SaveFileData& data) const;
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
    LoadResult m_lastLoad;
};

} // namespace turf
