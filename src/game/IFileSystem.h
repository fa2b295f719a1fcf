#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace turf {

// What became of one file operation. `error` names the file and what went wrong when `ok` is false;
// with `ok` true it may hold a note on something that went wrong without undoing the operation.
struct FileResult {
    bool ok = true;
    std::string error;

    static FileResult Ok() { return {}; }
    static FileResult Fail(std::string message) { return {false, std::move(message)}; }
    explicit operator bool() const { return ok; }
};

// The few file operations the save file and the preferences need, behind one seam so that tests can
// make any step fail and look at what is left on disk. A system call interrupted by a signal is made
// again, never reported.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    // True when `path` names an existing regular file.
    virtual bool Exists(const std::filesystem::path& path) const = 0;

    // Reads the whole file into `text`.
    virtual FileResult ReadWhole(const std::filesystem::path& path, std::string& text) const = 0;

    // Creates or truncates `path` and writes `text` to it, flushed and synced to the device. On failure
    // the file is deleted. Meant for a temporary file that is then renamed into place.
    virtual FileResult WriteSynced(const std::filesystem::path& path, std::string_view text) = 0;

    // Replaces the file with `text` so that a crash at any moment leaves either the old or the new
    // content: writes "<path>.tmp" in the same folder (WriteSynced), renames it over `path`, then
    // syncs the folder. On failure before the rename the old file is untouched; a failed folder sync
    // after it leaves the new content in place, and the result is a success with a note.
    virtual FileResult WriteAtomic(const std::filesystem::path& path, std::string_view text) = 0;

    // Deletes the file; a file that does not exist is not an error.
    virtual FileResult Remove(const std::filesystem::path& path) = 0;

    // Renames `from` over `to` (replacing it), in one step; the folder is not synced.
    virtual FileResult Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;

    // Makes the renames and deletions in `folder` durable.
    virtual FileResult SyncFolder(const std::filesystem::path& folder) = 0;
};

} // namespace turf
