#pragma once

// What the figure programs of the real game share: the game started headless at 1080x1920 on OpenGL
// (SDL's offscreen driver) with its music mixed, and the figures a player feels on it:
//
//     int main(int argc, char** argv) {
//         return turf::bench::RunFigures("bench_week_figures", argc, argv, [](turf::App& app, turf::TurfGame&
//         game) {
//             ... open a screen ...
//             turf::bench::MovingFrames(app, "rows sliding in", 2.0);   // frame times while something moves
//             turf::bench::Idle(app, "rows arrived", 3.0);               // frames presented and CPU once it
//             stops turf::bench::TapToFirstFrame(app, "mission window", [&] { button.Tap(); });
//             turf::bench::Memory("with a mission window open");
//         });
//     }
#include "app/TurfGame.h"
#include "platform/app/App.h"
#include "platform/app/AppMain.h"
#include "platform/assets/AssetLoader.h"
#include "platform/render/UiRenderer.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextRenderer.h"
#include "support/BuiltContent.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <string>
#include <sys/resource.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace turf::bench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

inline double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// User and system time of the whole process (the audio thread included).
inline double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Nanoseconds on a CPU of this process's threads so far, summed by kind: [0] the interface (main)
// thread, [1] SDL's audio thread (the music's decoding and mixing), [2] every other (GL, pictures).
inline std::vector<double> ThreadNanoseconds() {
    std::vector<double> kinds(3, 0.0);
    std::error_code ignored;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ignored)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        std::ifstream stat(task.path() / "schedstat");
        double ns = 0.0;
        stat >> ns;
        const bool main = task.path().filename() == std::to_string(getpid());
        kinds[main ? 0 : name.rfind("SDLAudio", 0) == 0 ? 1 : 2] += ns;
    }
    return kinds;
}

// A line of /proc/self/status ("VmRSS", "RssAnon") in MB; -1 when the kernel does not give it.
inline double StatusMegabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) {
            return std::strtol(line.c_str() + key.size(), nullptr, 10) / 1024.0;
        }
    }
    return -1.0;
}

inline double ResidentMegabytes() {
    return StatusMegabytes("VmRSS");
}

// The game's own part of what is resident: its anonymous pages (heap, textures in the driver's
// buffers, thread stacks), without the pages mapped from files (the software GL's code among them).
inline double AnonymousMegabytes() {
    return StatusMegabytes("RssAnon");
}

// What a bare SDL2 window with a GL renderer of this size holds once it has presented (the
// bench_platform_bare_window program beside this one, run once); -1 when it cannot be run.
inline double BareWindowMegabytes(int width = 1080, int height = 1920) {
    static double measured = [&] {
        std::error_code ec;
        const std::filesystem::path bare =
            std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "bench_platform_bare_window";
        if (ec || !std::filesystem::exists(bare, ec)) {
            return -1.0;
        }
        const std::string command =
            "'" + bare.string() + "' --resident " + std::to_string(width) + "x" + std::to_string(height) + " 2>/dev/null";
        FILE* out = popen(command.c_str(), "r");
        if (out == nullptr) {
            return -1.0;
        }
        long kb = -1;
        if (std::fscanf(out, "%ld", &kb) != 1) {
            kb = -1;
        }
        pclose(out);
        return kb > 0 ? kb / 1024.0 : -1.0;
    }();
    return measured;
}

// The game being measured, for the pictures' share of a memory line (set by RunFigures).
inline App*& MeasuredApp() {
    static App* app = nullptr;
    return app;
}


// Where the resident memory of a memory line lies (TURF_FIGURES_SPLIT=1): the allocator's view (bytes
// in use, bytes freed but still held by its arenas, blocks of their own mappings) and the resident pages
// of the process's mappings, the anonymous ones grouped by size and the file-backed ones by file.
inline void PrintSplit() {
#if defined(__GLIBC__)
    const struct mallinfo2 heap = mallinfo2();
    std::printf("    allocator: in use %.1f MB, freed but held %.1f MB (of which trimmable at the top %.1f MB), "
                "own mappings %.1f MB in %zu\n",
                heap.uordblks / 1048576.0, heap.fordblks / 1048576.0, heap.keepcost / 1048576.0,
                heap.hblkhd / 1048576.0, static_cast<std::size_t>(heap.hblks));
#endif
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    std::string name;
    unsigned long size = 0;
    std::vector<std::pair<std::string, double>> groups;
    auto add = [&](const std::string& group, double kb) {
        for (auto& [g, v] : groups) {
            if (g == group) {
                v += kb;
                return;
            }
        }
        groups.emplace_back(group, kb);
    };
    while (std::getline(smaps, line)) {
        unsigned long from = 0;
        unsigned long to = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &from, &to) == 2 && line.find(':') > 12) {
            size = to - from;
            const std::size_t slash = line.find_first_of("/[");
            name = slash == std::string::npos ? std::string() : line.substr(slash);
            continue;
        }
        if (line.rfind("Rss:", 0) == 0) {
            const double kb = std::strtod(line.c_str() + 4, nullptr);
            if (kb <= 0) {
                continue;
            }
            std::string group = name;
            if (name.empty()) {
                group = size >= 60u << 20 ? "anon >= 60 MB (arenas)"
                        : size >= 4u << 20 ? "anon 4-60 MB"
                        : size >= 1u << 20 ? "anon 1-4 MB"
                        : size >= 256u << 10 ? "anon 256 KB-1 MB"
                                             : "anon < 256 KB";
            }
            add(group, kb);
        }
    }
    std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [group, kb] : groups) {
        if (kb >= 256) {
            std::printf("    %-60s %7.1f MB\n", group.c_str(), kb / 1024.0);
        }
    }
}

// One line of resident memory: the whole (the goals are set on it), then the anonymous part, the part
// above a bare GL window of the same size, and the pictures' textures.
inline void Memory(const char* what) {
    const double resident = ResidentMegabytes();
    std::printf("resident memory %s %.1f MB (anonymous %.1f MB", what, resident, AnonymousMegabytes());
    if (const double bare = BareWindowMegabytes(); bare > 0.0) {
        std::printf(", %+.1f MB above a bare GL window", resident - bare);
    }
    if (App* app = MeasuredApp()) {
        const GlyphAtlas& atlas = app->Text().Atlas();
        std::printf(", pictures %.1f MB in %zu textures, glyphs %.1f MB in %zu pages, %zu fonts open",
                    app->Assets().TextureBytes() / (1024.0 * 1024.0), app->Assets().LoadedCount(),
                    atlas.PageBytes() / (1024.0 * 1024.0), atlas.PageCount(), app->Fonts().OpenCount());
    }
    std::printf(")\n");
    if (std::getenv("TURF_FIGURES_SPLIT") != nullptr) {
        PrintSplit();
    }
    if (std::getenv("TURF_FIGURES_LIST_PICTURES") != nullptr && MeasuredApp() != nullptr) {
        AssetLoader& assets = MeasuredApp()->Assets();
        for (const auto& [name, bytes] : assets.LoadedPictures()) {
            const SDL_Point size = assets.TextureSize(name);
            std::printf("    %-40s %5d x %-5d %6.2f MB\n", name.c_str(), size.x, size.y, bytes / (1024.0 * 1024.0));
        }
    }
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

// What the drawn frames of a figure filled on average, in whole outputs: all the pixels, those blended,
// and what was copied from the picture the renderer keeps of the still bottom of earlier frames.
struct FramePixels {
    double filled = 0.0;
    double blended = 0.0;
    double cached = 0.0;
    int frames = 0;
    void Add(const UiRenderer& renderer) {
        filled += renderer.FilledOutputs();
        blended += renderer.BlendedOutputs();
        cached += renderer.CachedOutputs();
        ++frames;
    }
};

// One line of frame times: how many, the median, the 99th percentile and the worst, and the load of
// the machine (a software GL draws on its own threads, which wait on a busy machine); with the pixels
// filled when given.
// "  load 3.2": the machine's load average over the last minute, for the end of a figure's line; empty
// where the system does not tell it.
inline std::string LoadText() {
    char load[64] = "";
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        float one = 0.0f;
        if (std::fscanf(f, "%f", &one) == 1) {
            std::snprintf(load, sizeof load, "  load %.1f", one);
        }
        std::fclose(f);
    }
    return load;
}

inline void PrintFrameTimes(const char* what, std::vector<double> ms, const FramePixels& pixels = {}) {
    const std::string text = LoadText();
    const char* load = text.c_str();
    if (ms.empty()) {
        std::printf("frames %-36s nothing drawn: nothing moved%s\n", what, load);
        return;
    }
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))];
    };
    std::printf("frames %-36s %5zu drawn  p50 %6.2f ms  p99 %6.2f ms  max %6.2f ms%s", what, ms.size(), at(0.5),
                at(0.99), ms.back(), load);
    if (pixels.frames > 0) {
        const double n = pixels.frames;
        std::printf("  outputs filled %.2f, blended %.2f, kept %.2f", pixels.filled / n, pixels.blended / n,
                    pixels.cached / n);
    }
    std::printf("\n");
}

// While something moves: turns of the loop as fast as they go for `seconds` of wall time, `beforeEach`
// called before every turn (to start the next slide, say). Only the frames drawn are timed: a turn
// where nothing changed draws nothing and is left out.
inline void MovingFrames(App& app, const char* what, double seconds,
                         const std::function<void()>& beforeEach = {}) {
    std::vector<double> ms;
    FramePixels pixels;
    const auto start = Clock::now();
    while (Seconds(start, Clock::now()) < seconds) {
        if (beforeEach) {
            beforeEach();
        }
        const auto presented = app.PresentedFrames();
        const auto t0 = Clock::now();
        app.Frame(false);
        FinishDrawing();
        if (app.PresentedFrames() != presented) {
            ms.push_back(Ms(t0, Clock::now()));
            pixels.Add(app.Renderer());
        }
    }
    PrintFrameTimes(what, std::move(ms), pixels);
}

// Lets the screen come to rest (pictures loaded, slides and fades over), at most `limit` seconds. Each
// frame is waited for: frames queued faster than llvmpipe draws them pile up in the driver (hundreds of
// megabytes) and would be paid for by the next figure.
inline void Settle(App& app, double limit = 5.0) {
    const auto start = Clock::now();
    int still = 0;
    while (still < 3 && Seconds(start, Clock::now()) < limit) {
        const auto presented = app.PresentedFrames();
        app.Frame(false);
        FinishDrawing();
        still = app.PresentedFrames() == presented && !app.Stage().IsAnimating() ? still + 1 : 0;
    }
}

// A screen at rest: the loop as the game runs it for `seconds` of wall time, asleep until an event or
// the next timed change of the screen. Prints the frames presented (none is the goal) and the CPU the
// whole process used meanwhile, the music's mixing included.
inline void Idle(App& app, const char* what, double seconds) {
    const auto presented = app.PresentedFrames();
    const double cpu = CpuSeconds();
    const std::vector<double> threads = ThreadNanoseconds();
    const auto start = Clock::now();
    while (Seconds(start, Clock::now()) < seconds) {
        app.Frame(true);
    }
    const double spent = Seconds(start, Clock::now());
    const std::vector<double> after = ThreadNanoseconds();
    const auto share = [&](int kind) { return 100.0 * (after[kind] - threads[kind]) / 1e9 / spent; };
    std::printf("idle   %-36s %5llu frames presented in %.1f s  %5.2f %% of a core (interface %.2f, audio %.2f, "
                "other %.2f)%s\n",
                what, static_cast<unsigned long long>(app.PresentedFrames() - presented), spent,
                100.0 * (CpuSeconds() - cpu) / spent, share(0), share(1), share(2), LoadText().c_str());
}

// From a tap to the first frame presented and drawn after it: prints the whole time and its split
// into the tap's own work, the frame's update and its drawing; returns the whole time in ms.
inline double TapToFirstFrame(App& app, const char* what, const std::function<void()>& tap) {
    const auto t0 = Clock::now();
    tap();
    const auto t1 = Clock::now();
    app.Stage().Update();
    const auto t2 = Clock::now();
    app.Draw();
    FinishDrawing();
    const auto t3 = Clock::now();
    std::printf("tap    %-36s %6.1f ms to the first frame (tap %.1f ms, update %.1f ms, drawing %.1f ms)\n",
                what, Ms(t0, t3), Ms(t0, t1), Ms(t1, t2), Ms(t2, t3));
    return Ms(t0, t3);
}

// A picture of the window for looking at, in the working folder.
inline void Shot(App& app, const std::string& file) {
    const std::string error = app.Screenshot(file);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
    }
}

// Starts the whole game headless at 1080x1920 on the built content, with a fresh data folder (argv[1],
// else a temporary one named after the program), opens the main menu's first frame and runs `figures`.
// The music plays on SDL's dummy sound driver unless SDL_AUDIODRIVER names another: it pulls the mix
// in real time as a sound card does, so idle figures include what a player hears. Returns the exit code.
inline int RunFigures(const char* program, int argc, char** argv,
                      const std::function<void(App&, TurfGame&)>& figures) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const auto start = Clock::now();
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::path data =
        argc > 1 ? std::filesystem::path(argv[1])
                 : std::filesystem::temp_directory_path() / (std::string(program) + "-data");
    try {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        AppOptions options;
        options.headless = true;
        options.windowWidth = 1080;
        options.windowHeight = 1920;
        BareWindowMegabytes(options.windowWidth, options.windowHeight); // measured before the game grows
        App app(options, BuiltContent("fonts"));
        MeasuredApp() = &app;
        // TURF_WHOLE_FRAMES=1 draws every frame whole (no picture kept of the still bottom of earlier
        // frames), to compare the two on the same build and the same machine's load.
        const bool whole = !app.Renderer().Caching();
        TurfGame game(app, AppContext{options, data});
        app.Frame(false);
        FinishDrawing();
        int rate = 0;
        int channels = 0;
        Uint16 format = 0;
        const bool sound = Mix_QuerySpec(&rate, &format, &channels) != 0;
        std::printf("renderer %s, content %s, sound %s\n", app.RendererName().c_str(),
                    app.ContentFolder().string().c_str(),
                    sound ? (std::string(SDL_GetCurrentAudioDriver()) + " driver at " + std::to_string(rate) +
                             " Hz, music mixed")
                                .c_str()
                          : "none (silent)");
        std::printf("start to the main menu's first frame %.3f s%s\n", Seconds(start, Clock::now()),
                    whole ? ", every frame drawn whole" : "");
        figures(app, game);
        MeasuredApp() = nullptr;
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", program, error.what());
        return 1;
    }
}

} // namespace turf::bench
