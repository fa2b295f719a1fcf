#pragma once

#include "platform/app/CommandLine.h"

#include <filesystem>
#include <functional>

namespace turf {

class App;

// What the game gets to set itself up with.
struct AppContext {
    AppOptions options;
    // The persistent data folder, created and ready.
    std::filesystem::path dataFolder;
};

// The whole start of the program, so that main() stays a few lines:
//     int main(int argc, char** argv) {
//         return turf::RunApp(argc, argv, [](turf::App& app, const turf::AppContext& context) {
//             ... build the game on app, open the first screen ...
//             return 0; // or an exit code to stop before the loop
//         });
//     }
// Bad arguments print one line and the usage and return 2; --help prints the usage and returns 0;
// no display, no data folder, or setup throwing prints one line and returns 1. Else the loop runs
// (or the --script plays) and its exit code is returned.
using AppSetup = std::function<int(App& app, const AppContext& context)>;
int RunApp(int argc, const char* const* argv, const AppSetup& setup);

} // namespace turf
