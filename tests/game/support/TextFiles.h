#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace turf::testing {

// The whole file as bytes (empty when it cannot be read): tests compare and damage saves through it.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the file with exactly these bytes.
inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

} // namespace turf::testing
