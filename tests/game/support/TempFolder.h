#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace turf::testing {

// A fresh, empty folder under the system's temporary folder, removed with everything in it on
// destruction.
class TempFolder {
public:
    TempFolder() {
        std::random_device device;
        const auto base = std::filesystem::temp_directory_path();
        for (;;) {
            m_path = base / ("turf-test-" + std::to_string(device()));
            if (std::filesystem::create_directory(m_path)) {
                break;
            }
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

} // namespace turf::testing
