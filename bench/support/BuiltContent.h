#pragma once

#include <cstdlib>
#include <filesystem>

namespace turf::bench {

// The built content folder a benchmark reads: $TURF_CONTENT_DIR, else ./content or ../content when it
// holds the given file (the benchmarks run from the build folder or its bench/ folder).
inline std::filesystem::path BuiltContent(const std::filesystem::path& marker) {
    if (const char* env = std::getenv("TURF_CONTENT_DIR")) {
        return env;
    }
    for (std::filesystem::path p : {"content", "../content"}) {
        if (std::filesystem::exists(p / marker)) {
            return std::filesystem::absolute(p);
        }
    }
    return "content";
}

} // namespace turf::bench
