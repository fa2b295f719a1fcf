/*
 * Implements the file operations on POSIX calls, nearly all of them made through Attempt or
 * CloseDescriptor, which let BeforeStep inject a fault first. WriteAtomic builds on the others:
 * WriteSynced fills a temporary file, Rename moves it over the target, and SyncFolder makes the
 * rename durable. Failures travel through errno, so it has to be read or copied before another
 * call can change it. The two clean-up unlinks bypass BeforeStep, and their results are ignored.
 */
#include "game/PosixFileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace turf {

namespace {

std::string Describe(const std::filesystem::path& path, const char* what, int error) {
    return path.string() + ": " + what + ": " + std::strerror(error);
}

std::filesystem::path TempPathFor(const std::filesystem::path& path) {
    // Appending to the name rather than adding a component turns "a/save" into "a/save.tmp". Both
    // names share a folder, which keeps the later rename within one directory.
    std::filesystem::path temp = path;
    temp += ".tmp";
    return temp;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    // A bare file name has an empty parent path, which open() would reject; "." names the current
    // folder instead.
    return folder.empty() ? std::filesystem::path(".") : folder;
}

} // namespace

const char* FileStepName(FileStep step) {
    switch (step) {
    case FileStep::Open:
        return "open";
    case FileStep::Read:
        return "read";
    case FileStep::Write:
        return "write";
    case FileStep::Sync:
        return "sync";
    case FileStep::Close:
        return "close";
    case FileStep::Rename:
        return "rename";
    case FileStep::OpenFolder:
        return "open folder";
    case FileStep::SyncFolder:
        return "sync folder";
    case FileStep::Remove:
        return "delete";
    }
    return "?";
}

template <typename Call>
long PosixFileSystem::Attempt(FileStep step, const std::filesystem::path& path, Call call) const {
    for (;;) {
        // Asked anew on every retry, so an override that injects EINTR must eventually return
        // something else or the loop never ends.
        const int fault = BeforeStep(step, path);
        long result = 0;
        if (fault > 0) {
            errno = fault;
            result = -1;
        } else if (fault == WRITE_NOTHING && step == FileStep::Write) {
            // For a step other than Write, WRITE_NOTHING falls through to the real call.
            result = 0;
        } else {
            result = static_cast<long>(call());
        }
        if (result < 0 && errno == EINTR) {
            continue;
        }
        return result;
    }
}

int PosixFileSystem::CloseDescriptor(int fd, const std::filesystem::path& path) const {
    const int fault = BeforeStep(FileStep::Close, path);
    if (fault > 0 && fault != EINTR) {
        ::close(fd); // the descriptor is released all the same
        return fault;
    }
    // An injected EINTR still reaches this real close, but with a non-zero fault its result is
    // ignored and the function returns 0.
    if (::close(fd) != 0 && fault == 0 && errno != EINTR) {
        return errno;
    }
    return 0;
}

bool PosixFileSystem::Exists(const std::filesystem::path& path) const {
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined simply counts as not
    // existing.
    return std::filesystem::is_regular_file(path, error);
}

FileResult PosixFileSystem::ReadWhole(const std::filesystem::path& path, std::string& text) const {
    const int fd = static_cast<int>(
        Attempt(FileStep::Open, path, [&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }));
    if (fd < 0) {
        return FileResult::Fail(Describe(path, "cannot open", errno));
    }
    std::string content;
    char buffer[16384];
    for (;;) {
        const long got = Attempt(FileStep::Read, path, [&] { return ::read(fd, buffer, sizeof buffer); });
        if (got < 0) {
            // Copied before the close, which may overwrite errno.
            const int error = errno;
            CloseDescriptor(fd, path);
            return FileResult::Fail(Describe(path, "cannot read", error));
        }
        if (got == 0) {
            break;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    // Everything was read; a failed close of a file opened for reading loses nothing.
    CloseDescriptor(fd, path);
    // Assigned only after the end of the file was reached, so a failed read leaves the caller's
    // string untouched.
    text = std::move(content);
    return FileResult::Ok();
}

FileResult PosixFileSystem::WriteSynced(const std::filesystem::path& path, std::string_view text) {
    const int fd = static_cast<int>(Attempt(FileStep::Open, path, [&] {
        return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }));
    if (fd < 0) {
        return FileResult::Fail(Describe(path, "cannot create", errno));
    }
    // The error arrives by value, so the close and unlink here cannot change what is reported.
    // Pass open as false once a close was attempted, or the descriptor would be closed twice.
    auto failAndClean = [&](const char* what, int error, bool open) {
        if (open) {
            CloseDescriptor(fd, path);
        }
        ::unlink(path.c_str());
        return FileResult::Fail(Describe(path, what, error));
    };

    // Two halves, so that a fault (or a kill) can leave a half-written file behind.
    const std::size_t half = text.size() / 2;
    // Five bytes split into 2 and 3, one byte into 0 and 1. Empty text skips the write loop and
    // still yields a synced, empty file.
    const std::string_view parts[2] = {text.substr(0, half), text.substr(half)};
    for (std::string_view part : parts) {
        while (!part.empty()) {
            const long written =
                Attempt(FileStep::Write, path, [&] { return ::write(fd, part.data(), part.size()); });
            if (written < 0) {
                return failAndClean("cannot write", errno, true);
            }
            if (written == 0) {
                // A write that takes nothing would be asked again forever.
                return failAndClean("cannot write", EIO, true);
            }
            // write() may take fewer bytes than offered; the loop goes on with the remainder.
            part.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    if (Attempt(FileStep::Sync, path, [&] { return ::fsync(fd); }) != 0) {
        return failAndClean("cannot sync", errno, true);
    }
    if (const int error = CloseDescriptor(fd, path)) {
        return failAndClean("cannot close", error, false);
    }
    return FileResult::Ok();
}

FileResult PosixFileSystem::WriteAtomic(const std::filesystem::path& path, std::string_view text) {
    const std::filesystem::path temp = TempPathFor(path);
    // The data must be synced before the rename, otherwise a crash could leave the final name on
    // incomplete content. On failure WriteSynced has already deleted the temporary file.
    if (FileResult written = WriteSynced(temp, text); !written) {
        return written;
    }
    if (FileResult renamed = Rename(temp, path); !renamed) {
        ::unlink(temp.c_str());
        return renamed;
    }
    if (FileResult synced = SyncFolder(FolderOf(path)); !synced) {
        // The new content is in place; only its survival of a power cut is in doubt.
        return {true, path.string() + " was written, but " + synced.error};
    }
    return FileResult::Ok();
}

FileResult PosixFileSystem::Remove(const std::filesystem::path& path) {
    // ENOENT is accepted, so deleting twice succeeds both times.
    if (Attempt(FileStep::Remove, path, [&] { return ::unlink(path.c_str()); }) != 0 && errno != ENOENT) {
        return FileResult::Fail(Describe(path, "cannot delete", errno));
    }
    return FileResult::Ok();
}

FileResult PosixFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    // BeforeStep sees the destination path here, while the error message starts with the source.
    if (Attempt(FileStep::Rename, to, [&] { return ::rename(from.c_str(), to.c_str()); }) != 0) {
        return FileResult::Fail(
            Describe(from, ("cannot rename to " + to.filename().string()).c_str(), errno));
    }
    return FileResult::Ok();
}

FileResult PosixFileSystem::SyncFolder(const std::filesystem::path& folder) {
    const int fd = static_cast<int>(Attempt(FileStep::OpenFolder, folder, [&] {
        return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }));
    if (fd < 0) {
        return FileResult::Fail(Describe(folder, "cannot open folder", errno));
    }
    // Some file systems do not sync folders (EINVAL); the rename is then as durable as it gets.
    if (Attempt(FileStep::SyncFolder, folder, [&] { return ::fsync(fd); }) != 0 && errno != EINVAL) {
        const int error = errno;
        CloseDescriptor(fd, folder);
        return FileResult::Fail(Describe(folder, "cannot sync folder", error));
    }
    CloseDescriptor(fd, folder);
    return FileResult::Ok();
}

} // namespace turf
