/*
 * Picks the data folder from three sources, creates it, and reports trouble as text in the result
 * instead of throwing.
 */
#include "platform/app/DataFolder.h"

#include <SDL.h>
#include <cstdlib>

namespace turf {

DataFolder::Result DataFolder::Resolve(const std::string& dataDirOption) {
    Result result;
    std::string source;
    if (!dataDirOption.empty()) {
        result.path = dataDirOption;
        source = "--data-dir";
    } else if (const char* env = std::getenv(ENVIRONMENT_VARIABLE); env && *env) {
        // A variable that is set but empty counts as unset and falls through to SDL's folder.
        result.path = env;
        source = ENVIRONMENT_VARIABLE;
    } else {
        char* pref = SDL_GetPrefPath("Turf", "Turf");
        if (!pref) {
            result.error = std::string("no data folder: SDL finds no user data folder (") + SDL_GetError() +
                           "); give one with --data-dir";
            return result;
        }
        result.path = pref;
        // SDL allocated this string; the path holds its own copy by now.
        SDL_free(pref);
        source = "the user data folder";
    }
    std::error_code ec;
    std::filesystem::create_directories(result.path, ec);
    // A failed creation keeps its own error code, since is_directory runs only when ec is clear.
    if (ec || !std::filesystem::is_directory(result.path, ec)) {
        result.error = "data folder " + result.path.string() + " (from " + source +
                       "): cannot be created: " + (ec ? ec.message() : std::string("not a folder"));
    }
    return result;
}

} // namespace turf
