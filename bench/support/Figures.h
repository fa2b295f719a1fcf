#pragma once

// What the figure programs share: the process's CPU time and resident memory, waiting for the GPU to
// finish a frame, and the game's loop left idle for a while.

#include "platform/app/App.h"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>

namespace turf::bench {

inline double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

inline long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// Waits until the GPU (llvmpipe here) has really drawn the frame, so that a frame's time is its whole
// cost and not only the commands queued.
inline void FinishDrawing() {
    using Finish = void (*)();
    static Finish finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    if (finish) {
        finish();
    }
}

// Runs the app's loop as the game does for `seconds` of wall time, woken by a timer every quarter of a
// second as a waiting player's phone would be; prints the frames drawn and the CPU used.
inline void Idle(App& app, const char* what, double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto presented = app.PresentedFrames();
    const double cpu = CpuSeconds();
    const auto start = Clock::now();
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
    std::printf("idle %-32s %5llu frames  %6.1f frames/s  %5.2f %% of a core\n", what,
                static_cast<unsigned long long>(app.PresentedFrames() - presented),
                static_cast<double>(app.PresentedFrames() - presented) / spent, 100.0 * (CpuSeconds() - cpu) / spent);
}

} // namespace turf::bench
