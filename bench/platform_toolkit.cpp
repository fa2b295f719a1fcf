// The toolkit's window showing its sample screen, for the start, idle and memory figures of
// platform_figures.sh. Environment: TURF_CONTENT_DIR (the built content), TURF_BENCH_IDLE_SECONDS
// (stay idle that long, then quit and print the frames presented meanwhile), TURF_BENCH_FIRST_FRAME
// (quit as soon as the first frame is presented). Without either it prints the time to the first frame
// and two seconds of idle (frames presented, CPU); without a display it runs headless.
#include "platform/app/App.h"
#include "platform/app/AppMain.h"
#include "platform/layout/LayoutLoader.h"
#include "support/Figures.h"

#include <SDL.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    std::vector<const char*> args(argv, argv + argc);
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(x && *x) && !(wayland && *wayland) && !std::getenv("SDL_VIDEODRIVER")) {
        args.push_back("--headless");
    }
    bool dataDir = false;
    for (const char* arg : args) {
        dataDir = dataDir || std::string_view(arg) == "--data-dir";
    }
    const std::string scratch =
        (std::filesystem::temp_directory_path() / "bench_platform_toolkit-data").string();
    if (!dataDir) {
        args.push_back("--data-dir");
        args.push_back(scratch.c_str());
    }
    if (!std::getenv("TURF_CONTENT_DIR")) {
        setenv("TURF_CONTENT_DIR", turf::bench::BuiltContent().c_str(), 1);
    }
    const auto start = turf::bench::Clock::now();
    return turf::RunApp(
        static_cast<int>(args.size()), args.data(), [start](turf::App& app, const turf::AppContext&) {
            auto loader = turf::LayoutLoader::Create();
            turf::Layout layout = loader->Load(app.ContentFolder() / "screens" / "demo.json");
            app.SetScreen(layout.TakeRoot());
            if (std::getenv("TURF_BENCH_FIRST_FRAME")) {
                app.Frame(false);
                std::printf("first frame presented: %llu\n",
                            static_cast<unsigned long long>(app.PresentedFrames()));
                return 3; // stops before the loop
            }
            if (const char* idle = std::getenv("TURF_BENCH_IDLE_SECONDS")) {
                app.Frame(false);
                const std::uint64_t start = app.PresentedFrames();
                const Uint32 ms = static_cast<Uint32>(std::atof(idle) * 1000.0);
                SDL_AddTimer(
                    ms,
                    [](Uint32, void*) -> Uint32 {
                        SDL_Event quit{};
                        quit.type = SDL_QUIT;
                        SDL_PushEvent(&quit);
                        return 0;
                    },
                    nullptr);
                app.Run();
                std::printf("idle frames presented: %llu\n",
                            static_cast<unsigned long long>(app.PresentedFrames() - start));
                return 3;
            }
            app.Frame(false);
            turf::bench::FinishDrawing();
            std::printf("sample screen: %s, first frame %.1f ms after the start\n",
                        app.RendererName().c_str(), turf::bench::Ms(start, turf::bench::Clock::now()));
            turf::bench::Idle(app, "sample screen", 2.0);
            turf::bench::Memory("with the sample screen");
            app.Quit(0);
            return 0;
        });
}
