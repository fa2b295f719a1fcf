#pragma once

#include "game/IFileSystem.h"

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace turf {

// The device's key-value store of integers and floats (volumes, mutes, language), kept as a small JSON
// file in the persistent data folder and written atomically. A damaged file gives defaults: every key
// it held is treated as absent, and LoadMessage() says what was wrong. Values live in memory until
// Save(); Set* alone never touches the disk.
class PreferenceStore {
public:
    static constexpr const char* FILE_NAME = "Preferences.json";

    // Reads "<dataFolder>/Preferences.json" if it exists.
    PreferenceStore(IFileSystem& fileSystem, std::filesystem::path dataFolder);

    bool HasKey(const std::string& key) const;
    // The stored integer, or `defaultValue` when the key is absent or holds a float.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    // The stored float, or `defaultValue` when the key is absent or holds an integer.
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    void SetInt(const std::string& key, int value);
    // A value that is not finite is refused (it could not be written back); the key keeps its value.
    void SetFloat(const std::string& key, float value);
    void DeleteKey(const std::string& key);

    // Writes the file when something changed since the last save or load.
    FileResult Save();

    const std::filesystem::path& Path() const { return m_path; }
    // Empty when the file was absent or read cleanly; otherwise names the file and the problem.
    const std::string& LoadMessage() const { return m_loadMessage; }

private:
    void Load();

    IFileSystem& m_fileSystem;
    std::filesystem::path m_path;
    std::map<std::string, std::variant<int, float>> m_values;
    std::string m_loadMessage;
    bool m_dirty = false;
};

} // namespace turf
