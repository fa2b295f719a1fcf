#pragma once

#include "platform/app/CommandLine.h"

#include <filesystem>
#include <functional>
#include <memory>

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
// beforeClose runs after the loop, while the app still exists (the game lets go of its screens).
using AppSetup = std::function<int(App& app, const AppContext& context)>;
int RunApp(int argc, const char* const* argv, const AppSetup& setup,
           const std::function<void()>& beforeClose = {});

// RunApp for a game object made as Game(App&, const AppContext&) once the app is up, living until
// the loop ends and destroyed before the app closes:  return turf::RunGame<turf::TurfGame>(argc, argv);
template <typename Game>
int RunGame(int argc, const char* const* argv) {
    std::unique_ptr<Game> game;
    return RunApp(
        argc, argv,
        [&game](App& app, const AppContext& context) {
            game = std::make_unique<Game>(app, context);
            return 0;
        },
        [&game] { game.reset(); });
}

} // namespace turf
