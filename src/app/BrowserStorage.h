#pragma once

#include "game/IFileSystem.h"

namespace turf {

// The browser build's files: the data folder lives in the page's memory and is mirrored into the
// browser's IndexedDB. After every change that completes (a save written and rotated, a preference
// stored) the whole folder is handed to IndexedDB in one transaction, so a page closed at any moment
// keeps either the files as they were after the last finished hand-over or the new ones, never a mix:
// a save interrupted there is lost alone, and the one before it stays.
class BrowserStorage : public IFileSystem {
public:
    explicit BrowserStorage(IFileSystem& files) : m_files(files) {}

    bool Exists(const std::filesystem::path& path) const override { return m_files.Exists(path); }
    FileResult ReadWhole(const std::filesystem::path& path, std::string& text) const override {
        return m_files.ReadWhole(path, text);
    }
    FileResult WriteSynced(const std::filesystem::path& path, std::string_view text) override;
    FileResult WriteAtomic(const std::filesystem::path& path, std::string_view text) override;
    FileResult Remove(const std::filesystem::path& path) override;
    FileResult Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    FileResult SyncFolder(const std::filesystem::path& folder) override;

private:
    // Asks the page to mirror the folder (the page queues a request made while one runs).
    static FileResult Persisted(FileResult result);

    IFileSystem& m_files;
};

} // namespace turf
