#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace turf {

// What became of one file operation. `error` names the file and what went wrong when `ok` is false.
struct FileResult {
    bool ok = true;
    std::string error;

    static FileResult Ok() { return {}; }
    static FileResult Fail(std::string message) { return {false, std::move(message)}; }
    explicit operator bool() const { return ok; }
};

// The few file operations the save file and the preferences need, behind one seam so that tests can
// make any step fail and look at what is left on disk.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    // True when `path` names an existing regular file.
    virtual bool Exists(const std::filesystem::path& path) const = 0;

    // Reads the whole file into `text`.
    virtual FileResult ReadWhole(const std::filesystem::path& path, std::string& text) const = 0;

    // Replaces the file with `text` so that a crash at any moment leaves either the old or the new
    // content: writes "<path>.tmp" in the same folder, flushes and syncs it, renames it over `path`,
    // then syncs the folder. On failure the old file is untouched.
    virtual FileResult WriteAtomic(const std::filesystem::path& path, std::string_view text) = 0;

    // Replaces `to` with the content of `from`, atomically as WriteAtomic does.
    virtual FileResult Copy(const std::filesystem::path& from, const std::filesystem::path& to) = 0;

    // Deletes the file; a file that does not exist is not an error.
    virtual FileResult Remove(const std::filesystem::path& path) = 0;

    // Renames `from` over `to` (replacing it) and syncs the folder.
    virtual FileResult Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
};

} // namespace turf
