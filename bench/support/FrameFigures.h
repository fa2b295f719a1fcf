#pragma once

// Figures of a running app shared by the screens' benchmarks: CPU time, frames drawn and their times,
// and the cost of waiting on a screen where nothing moves.
#include "platform/app/App.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace turf::bench {

inline double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Waits until the GPU (llvmpipe here) has really drawn the frame, so a frame's time is its whole cost.
inline void FinishDrawing() {
    using Finish = void (*)();
    static Finish finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    if (finish) {
        finish();
    }
}

// Turns of the loop for `seconds` of wall time, as fast as they go; prints the time percentiles of the
// frames that were drawn (once nothing moves, a turn draws nothing and is not counted).
inline void DrawnFrames(App& app, const char* what, double seconds) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> ms;
    const auto start = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
        const auto presented = app.PresentedFrames();
        const auto t0 = Clock::now();
        app.Frame(false);
        FinishDrawing();
        if (app.PresentedFrames() != presented) {
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
    }
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) {
        return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))];
    };
    std::printf("frames %-30s %5zu drawn  p50 %6.2f ms  p99 %6.2f ms\n", what, ms.size(), at(0.5), at(0.99));
}

// The loop as the game runs it for `seconds` of wall time, woken four times a second as a waiting
// player's phone would be: frames drawn and CPU used.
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
