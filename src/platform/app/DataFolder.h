#pragma once

#include <filesystem>
#include <string>

namespace turf {

// Where saves and options live: --data-dir, else the TURF_DATA_DIR environment variable, else
// SDL's pref path for the game. The folder is created when missing.
class DataFolder {
public:
    struct Result {
        std::filesystem::path path;
        // Empty when the folder is ready; else one line saying which folder and what went wrong.
        std::string error;
    };

    static Result Resolve(const std::string& dataDirOption);
    static constexpr const char* ENVIRONMENT_VARIABLE = "TURF_DATA_DIR";
};

} // namespace turf
