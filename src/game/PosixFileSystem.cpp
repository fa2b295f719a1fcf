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

// Closes a descriptor when it goes out of scope, unless it was closed on purpose.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int Get() const { return m_fd; }
    int Release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

std::filesystem::path TempPathFor(const std::filesystem::path& path) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    return temp;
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
    case FileStep::SyncFolder:
        return "sync folder";
    case FileStep::Remove:
        return "delete";
    }
    return "?";
}

bool PosixFileSystem::Exists(const std::filesystem::path& path) const {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

FileResult PosixFileSystem::ReadWhole(const std::filesystem::path& path, std::string& text) const {
    if (const int fault = BeforeStep(FileStep::Open, path)) {
        return FileResult::Fail(Describe(path, "cannot open", fault));
    }
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        return FileResult::Fail(Describe(path, "cannot open", errno));
    }
    std::string content;
    char buffer[16384];
    for (;;) {
        if (const int fault = BeforeStep(FileStep::Read, path)) {
            return FileResult::Fail(Describe(path, "cannot read", fault));
        }
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return FileResult::Fail(Describe(path, "cannot read", errno));
        }
        if (got == 0) {
            break;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    text = std::move(content);
    return FileResult::Ok();
}

FileResult PosixFileSystem::WriteAtomic(const std::filesystem::path& path, std::string_view text) {
    const std::filesystem::path temp = TempPathFor(path);
    auto failAndClean = [&](const char* what, int error) {
        ::unlink(temp.c_str());
        return FileResult::Fail(Describe(temp, what, error));
    };

    if (const int fault = BeforeStep(FileStep::Open, temp)) {
        return FileResult::Fail(Describe(temp, "cannot create", fault));
    }
    Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.Get() < 0) {
        return FileResult::Fail(Describe(temp, "cannot create", errno));
    }

    // Two halves, so that a fault (or a kill) can leave a half-written temporary file behind.
    const std::size_t half = text.size() / 2;
    const std::string_view parts[2] = {text.substr(0, half), text.substr(half)};
    for (std::string_view part : parts) {
        if (const int fault = BeforeStep(FileStep::Write, temp)) {
            return failAndClean("cannot write", fault);
        }
        while (!part.empty()) {
            const ssize_t written = ::write(fd.Get(), part.data(), part.size());
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return failAndClean("cannot write", errno);
            }
            part.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    if (const int fault = BeforeStep(FileStep::Sync, temp)) {
        return failAndClean("cannot sync", fault);
    }
    if (::fsync(fd.Get()) != 0) {
        return failAndClean("cannot sync", errno);
    }
    if (const int fault = BeforeStep(FileStep::Close, temp)) {
        return failAndClean("cannot close", fault);
    }
    if (::close(fd.Release()) != 0) {
        return failAndClean("cannot close", errno);
    }
    if (const int fault = BeforeStep(FileStep::Rename, path)) {
        return failAndClean("cannot rename into place", fault);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        return failAndClean("cannot rename into place", errno);
    }
    return SyncFolder(path);
}

FileResult PosixFileSystem::Copy(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::string text;
    if (FileResult read = ReadWhole(from, text); !read) {
        return read;
    }
    return WriteAtomic(to, text);
}

FileResult PosixFileSystem::Remove(const std::filesystem::path& path) {
    if (const int fault = BeforeStep(FileStep::Remove, path)) {
        return FileResult::Fail(Describe(path, "cannot delete", fault));
    }
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return FileResult::Fail(Describe(path, "cannot delete", errno));
    }
    return FileResult::Ok();
}

FileResult PosixFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (const int fault = BeforeStep(FileStep::Rename, to)) {
        return FileResult::Fail(Describe(from, "cannot rename", fault));
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return FileResult::Fail(Describe(from, "cannot rename", errno));
    }
    return SyncFolder(to);
}

FileResult PosixFileSystem::SyncFolder(const std::filesystem::path& file) const {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    if (const int fault = BeforeStep(FileStep::SyncFolder, folder)) {
        return FileResult::Fail(Describe(folder, "cannot sync folder", fault));
    }
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0) {
        return FileResult::Fail(Describe(folder, "cannot open folder", errno));
    }
    // Some file systems do not sync folders (EINVAL); the rename is then as durable as it gets.
    if (::fsync(fd.Get()) != 0 && errno != EINVAL) {
        return FileResult::Fail(Describe(folder, "cannot sync folder", errno));
    }
    return FileResult::Ok();
}

} // namespace turf
