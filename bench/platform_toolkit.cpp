// The toolkit's window showing its sample screen, for the start, idle and memory figures of
// platform_figures.sh. Environment: TURF_CONTENT_DIR (the built content), TURF_BENCH_IDLE_SECONDS
// (stay idle that long, then quit and print the frames presented meanwhile), TURF_BENCH_FIRST_FRAME
// (quit as soon as the first frame is presented).
#include "platform/app/App.h"
#include "platform/app/AppMain.h"
#include "platform/layout/LayoutLoader.h"

#include <SDL.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    return turf::RunApp(argc, argv, [](turf::App& app, const turf::AppContext&) {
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
        return 0;
    });
}
