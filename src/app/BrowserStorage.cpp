/*
 * Forwards file changes to the wrapped file system and passes their results through one shared
 * step, which in a browser build asks the page to store the folder.
 */
#include "app/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace turf {

FileResult BrowserStorage::Persisted(FileResult result) {
#ifdef __EMSCRIPTEN__
    // A failed change makes no request. Success reports only the change in m_files, because
    // nothing waits for the page or reads an answer from it.
    if (result) {
        EM_ASM({
            if (Module.turfPersist) {
                Module.turfPersist();
            }
        });
    }
#endif
    return result;
}

FileResult BrowserStorage::WriteAtomic(const std::filesystem::path& path, std::string_view text) {
    return Persisted(m_files.WriteAtomic(path, text));
}

FileResult BrowserStorage::WriteSynced(const std::filesystem::path& path, std::string_view text) {
    return Persisted(m_files.WriteSynced(path, text));
}

FileResult BrowserStorage::SyncFolder(const std::filesystem::path& folder) {
    return Persisted(m_files.SyncFolder(folder));
}

FileResult BrowserStorage::Remove(const std::filesystem::path& path) {
    return Persisted(m_files.Remove(path));
}

FileResult BrowserStorage::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return Persisted(m_files.Rename(from, to));
}

} // namespace turf
