#pragma once

#include "game/IFileSystem.h"

namespace turf {

// The system calls file operations are made of; a test double can make any one of them fail.
enum class FileStep {
    Open,
    Read,
    Write,
    Sync,
    Close,
    Rename,
    OpenFolder,
    SyncFolder,
    Remove,
};

const char* FileStepName(FileStep step);

// The real file system (POSIX calls, fsync on files and folders).
class PosixFileSystem : public IFileSystem {
public:
    // Returned by BeforeStep for a Write step: the write call returns 0 (wrote nothing).
    static constexpr int WRITE_NOTHING = -1;

    bool Exists(const std::filesystem::path& path) const override;
    FileResult ReadWhole(const std::filesystem::path& path, std::string& text) const override;
    FileResult WriteSynced(const std::filesystem::path& path, std::string_view text) override;
    FileResult WriteAtomic(const std::filesystem::path& path, std::string_view text) override;
    FileResult Remove(const std::filesystem::path& path) override;
    FileResult Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    FileResult SyncFolder(const std::filesystem::path& folder) override;

protected:
    // Consulted before every system call; returning an errno value makes that call fail with it as if
    // the system had refused (EINTR included, which is then retried as a real one would be), and
    // WRITE_NOTHING makes a write return 0. The text is written in two halves, so a fault can land in
    // the middle of it.
    virtual int BeforeStep(FileStep /*step*/, const std::filesystem::path& /*path*/) const { return 0; }

private:
    // Makes one system call through BeforeStep, again as long as it is interrupted by a signal.
    template <typename Call>
    long Attempt(FileStep step, const std::filesystem::path& path, Call call) const;
    // Closes a descriptor: 0 or an errno value. EINTR counts as closed (the descriptor is gone on
    // Linux, and a second close could close a descriptor another thread just opened).
    int CloseDescriptor(int fd, const std::filesystem::path& path) const;
};

} // namespace turf
