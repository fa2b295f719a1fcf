#pragma once

// A private copy of a small, sound content folder that a test may break on purpose.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace turf::testing {

// The small content folder every content test starts from.
inline std::filesystem::path MinimalContentFolder() {
    return std::filesystem::path(TURF_SOURCE_DIR) / "tests" / "content" / "fixtures" / "minimal";
}

// The shipped content.
inline std::filesystem::path ShippedContentFolder() {
    return std::filesystem::path(TURF_SOURCE_DIR) / "content";
}

class ContentFixture {
public:
    // Copies the minimal folder to a fresh folder named after `name` under the build tree.
    explicit ContentFixture(const std::string& name);
    ~ContentFixture();
    ContentFixture(const ContentFixture&) = delete;
    ContentFixture& operator=(const ContentFixture&) = delete;

    const std::filesystem::path& Folder() const { return m_folder; }

    // Sets the value at a JSON pointer of a file (relative to the folder), or removes it when `value`
    // is nothing. The file is rewritten without its comments.
    void Edit(const std::string& file, const std::string& pointer, std::optional<nlohmann::json> value) const;
    // Replaces a file's whole text.
    void Write(const std::string& file, const std::string& text) const;
    // Copies a file to another name inside the folder.
    void Copy(const std::string& from, const std::string& to) const;

private:
    std::filesystem::path m_folder;
};

} // namespace turf::testing
