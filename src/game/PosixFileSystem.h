#pragma once

#include "game/IFileSystem.h"

namespace turf {

// The steps file operations are made of; a test double can make any one of them fail.
enum class FileStep {
    Open,
    Read,
    Write,
    Sync,
    Close,
    Rename,
    SyncFolder,
    Remove,
};

const char* FileStepName(FileStep step);

// The real file system (POSIX calls, fsync on files and folders).
class PosixFileSystem : public IFileSystem {
public:
    bool Exists(const std::filesystem::path& path) const override;
    FileResult ReadWhole(const std::filesystem::path& path, std::string& text) const override;
    FileResult WriteAtomic(const std::filesystem::path& path, std::string_view text) override;
    FileResult Copy(const std::filesystem::path& from, const std::filesystem::path& to) override;
    FileResult Remove(const std::filesystem::path& path) override;
    FileResult Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;

protected:
    // Consulted before every step; returning an errno value makes the step fail with that error
    // as if the system had refused it. The text is written in two halves, each a Write step, so a
    // fault can land in the middle of it.
    virtual int BeforeStep(FileStep /*step*/, const std::filesystem::path& /*path*/) const { return 0; }

private:
    FileResult SyncFolder(const std::filesystem::path& file) const;
};

} // namespace turf
