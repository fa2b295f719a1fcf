#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace turf {

// What the game was asked to do from the command line.
struct AppOptions {
    // The window's size in points; 0 picks a portrait window that fits the display.
    int windowWidth = 0;
    int windowHeight = 0;
    bool fullscreen = false;
    // No display needed: SDL's offscreen video driver (scripts, benchmarks, CI).
    bool headless = false;
    // A script of steps to play (see ScriptRunner); empty for normal play.
    std::string script;
    // The persistent data folder; empty uses TURF_DATA_DIR, then SDL's pref path.
    std::string dataDir;
    // The random seed for a reproducible game; none draws one.
    std::optional<std::uint64_t> seed;
    // Game seconds per second of the manual clock in scripts and autoplay (1: as the player sees it;
    // 4: every tween, typing and wait four times as quick, a quarter of the frames drawn).
    double timeScale = 1.0;
    // Plays the game by itself from the main menu with this seed (see AutoPlayer); none for a player.
    std::optional<std::uint64_t> autoplay;
    // Where autoplay stops: at the start of this chapter (0: after the ending, back on the main menu).
    int autoplayUntilChapter = 0;
    // Where autoplay puts a screenshot of every distinct view it meets (empty: none).
    std::string autoplayShots;
    // Where an author starts the game ("5.2", "5.2.1", "week:8"); empty for the main menu. Its form
    // and the story are checked by the game.
    std::string startAt;
    bool help = false;
};

// Reads the options. Unknown or malformed arguments give an error line (and no options).
class CommandLine {
public:
    struct Result {
        AppOptions options;
        // Empty when the arguments were understood.
        std::string error;
        bool Ok() const { return error.empty(); }
    };

    // args are the arguments after the program's name.
    static Result Parse(const std::vector<std::string>& args);
    static Result Parse(int argc, const char* const* argv);
    // The usage text listing every option (several lines, ending with a line break).
    static std::string Usage(const std::string& program = "turf");

    // What the player is told before the game starts with these options, on one line; empty when
    // there is nothing to say. A headless run without a script shows nothing and never ends by itself,
    // so it says so (it is how the idle figures are measured).
    static std::string HeadlessNotice(const AppOptions& options);

    // The exit code for bad arguments.
    static constexpr int EXIT_USAGE = 2;
};

} // namespace turf
