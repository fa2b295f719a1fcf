#pragma once

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace turf::bench {

// The built content folder a benchmark reads (fonts, rasterised pictures and rendered sound, which the
// source content/ lacks): $TURF_CONTENT_DIR, else the build folder's content/ beside the benchmark's
// own bench/ folder, wherever it is run from; else ./content or ../content when it holds `marker`.
inline std::filesystem::path BuiltContent(const std::filesystem::path& marker = "fonts") {
    if (const char* env = std::getenv("TURF_CONTENT_DIR"); env && *env) {
        return env;
    }
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path beside = binary.parent_path().parent_path() / "content";
        if (std::filesystem::exists(beside / marker)) {
            return beside;
        }
    }
    for (std::filesystem::path p : {"content", "../content"}) {
        if (std::filesystem::exists(p / marker)) {
            return std::filesystem::absolute(p);
        }
    }
    return "content";
}

} // namespace turf::bench
