// The shell's figures on the real game, headless at 1080x1920 on OpenGL (SDL's offscreen driver):
// cold start to the main menu's first drawn frame (content, fonts, pictures and sound included), idle
// frames and CPU on the main menu and with the options open, frame time p50/p99 during the intro pan and
// the credits scroll, the time from tapping the options button to the overlay's first frame, and
// resident memory on the main menu (at once and after a while) and with the options open. Also writes a
// picture of each shell screen
// (shell_<screen>.png) into the working folder, for looking at.
// Run from the build folder: ./bench/bench_shell_figures [data folder] (a fresh temporary one by default).
#include "app/TurfGame.h"
#include "game/IManagerSwitcher.h"
#include "shell/MainMenuManagerMono.h"
#include "shell/ManagersSwitcherMono.h"
#include "shell/ShellScreens.h"
#include "platform/app/App.h"
#include "platform/app/AppMain.h"
#include "platform/ui/Button.h"
#include "platform/ui/Node.h"
#include "support/BuiltContent.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using namespace turf;
using Clock = std::chrono::steady_clock;

std::filesystem::path Content() {
    return bench::BuiltContent("screens/flow.json");
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// Runs the app's loop as the game does for `seconds` of wall time; prints frames drawn and CPU used.
void Idle(App& app, const char* what, double seconds) {
    const auto presented = app.PresentedFrames();
    const double cpu = CpuSeconds();
    const auto start = Clock::now();
    // The loop sleeps in the event queue when nothing moves, as the game's does; a timer event a
    // quarter of a second wakes it, so the figure counts what a waiting player costs.
    const SDL_TimerID timer = SDL_AddTimer(
        250,
        [](Uint32 interval, void*) -> Uint32 {
            SDL_Event wake{};
            wake.type = SDL_USEREVENT;
            SDL_PushEvent(&wake);
            return interval;
        },
        nullptr);
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
        app.Frame(true);
    }
    SDL_RemoveTimer(timer);
    const double spent = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("idle %-22s %6.1f frames/s  %5.2f %% of a core\n", what,
                static_cast<double>(app.PresentedFrames() - presented) / spent,
                100.0 * (CpuSeconds() - cpu) / spent);
}

// Waits until the GPU (llvmpipe here) has really drawn the frame, so that a frame's time is its
// whole cost and not only the commands queued.
void FinishDrawing() {
    using Finish = void (*)();
    static Finish finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    if (finish) {
        finish();
    }
}

// Frames as fast as the renderer allows for `seconds` of game time; prints the frame time percentiles.
void Frames(App& app, const char* what, double seconds) {
    std::vector<double> ms;
    const auto start = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
        const auto t0 = Clock::now();
        app.Frame(false);
        FinishDrawing();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) {
        return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))];
    };
    std::printf("frames %-20s %5zu frames  p50 %6.2f ms  p99 %6.2f ms\n", what, ms.size(), at(0.5), at(0.99));
}

void Shot(App& app, const std::string& name) {
    const std::string error = app.Screenshot("shell_" + name + ".png");
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const auto t0 = Clock::now();
    std::filesystem::path data = argc > 1 ? std::filesystem::path(argv[1])
                                          : std::filesystem::temp_directory_path() / "turf-bench-shell";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    AppOptions options;
    options.headless = true;
    options.windowWidth = 1080;
    options.windowHeight = 1920;
    try {
        App app(options, Content());
        TurfGame game(app, AppContext{options, data});
        app.Frame(false);
        const double cold = std::chrono::duration<double>(Clock::now() - t0).count();
        std::printf("renderer %s\n", app.RendererName().c_str());
        std::printf("cold start to the main menu's first frame %.3f s\n", cold);
        std::printf("resident memory on the main menu %.1f MB\n", ResidentKilobytes() / 1024.0);
        ShellScreens& screens = game.Screens();
        Shot(app, "main_menu");

        Idle(app, "main menu", 2.0);
        // After a while on the main menu, where the player waits before tapping.
        std::printf("resident memory on the main menu after 2 s %.1f MB\n", ResidentKilobytes() / 1024.0);
        {
            // From the tap to the first frame with the overlay presented and drawn; then the same
            // split into the frame's update and drawing.
            const auto d0 = Clock::now();
            screens.Screen("MainMenu")->Find<Button>("OptionsButton")->Tap();
            const auto d1 = Clock::now();
            app.Stage().Update();
            const auto d2 = Clock::now();
            app.Draw();
            FinishDrawing();
            const auto d3 = Clock::now();
            auto ms = [](Clock::time_point a, Clock::time_point b) {
                return std::chrono::duration<double, std::milli>(b - a).count();
            };
            std::printf(
                "options overlay from the tap to its first frame %.1f ms (update %.1f ms, draw %.1f ms)\n",
                ms(d0, d3), ms(d1, d2), ms(d2, d3));
        }
        Frames(app, "options opening", 0.2);
        Shot(app, "options");
        std::printf("resident memory with the options open %.1f MB\n", ResidentKilobytes() / 1024.0);
        Idle(app, "options open", 2.0);
        screens.Options().BackButton().Tap();

        screens.Screen("MainMenu")->Find<Button>("NewGameButton")->Tap();
        Frames(app, "intro fade-in", 1.5);
        Frames(app, "intro pan", 4.0);
        Shot(app, "game_intro");

        auto& gameData = screens.StartingManager();
        gameData.ChangeManager(screens.Switcher("EndGame"));
        Frames(app, "credits scroll", 4.0);
        Shot(app, "end_game");
        gameData.ChangeManager(screens.Switcher("GameOver"));
        Frames(app, "game over", 0.2);
        Shot(app, "game_over");
        gameData.ChangeManager(screens.Switcher("MPMain"));
        Frames(app, "planning with the bar", 2.0);
        Shot(app, "resources_bar");
        gameData.ChangeManager(screens.Switcher("MainMenu"));
        screens.MainMenu().NewGameConfirmWindow().SetActive(true);
        Frames(app, "new game confirmation", 0.2);
        Shot(app, "confirm_new_game");
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_shell_figures: %s\n", error.what());
        return 1;
    }
}
