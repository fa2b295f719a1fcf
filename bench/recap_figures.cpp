// The figures of the screens around an episode, on the real game headless at 1080x1920 on OpenGL
// (SDL's offscreen driver): frame time p50/p99 while the chapter recap's pages slide, idle frames and
// CPU on the recap, the character selection and the title screen, and the time from tapping play on
// the recap to the character selection's first drawn frame.
// Run from the build folder: ./bench/bench_recap_figures [data folder] (a fresh temporary one by default).
#include "action/APRecapManagerMono.h"
#include "app/TurfGame.h"
#include "core/NarrativeEpisode.h"
#include "game/GameManagerMono.h"
#include "platform/app/App.h"
#include "platform/app/AppMain.h"
#include "platform/ui/Button.h"
#include "platform/ui/Node.h"
#include "shell/ManagersSwitcherMono.h"
#include "shell/ShellScreens.h"
#include "support/BuiltContent.h"
#include "support/Figures.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace turf;
using Clock = std::chrono::steady_clock;

// Lets the screen settle (its pictures loaded, its slides over), then leaves the loop idle.
void SettleAndIdle(App& app, const char* what, double seconds) {
    for (int i = 0; i < 120; ++i) {
        app.Frame(false);
    }
    bench::Idle(app, what, seconds);
}

void Report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) {
        return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))];
    };
    std::printf("frames %-20s %5zu frames  p50 %6.2f ms  p99 %6.2f ms  max %6.2f ms\n", what, ms.size(),
                at(0.5), at(0.99), ms.empty() ? 0.0 : ms.back());
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::filesystem::path data = argc > 1 ? std::filesystem::path(argv[1])
                                          : std::filesystem::temp_directory_path() / "turf-bench-recap";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    AppOptions options;
    options.headless = true;
    options.windowWidth = 1080;
    options.windowHeight = 1920;
    try {
        App app(options, bench::BuiltContent("screens/flow.json"));
        TurfGame game(app, AppContext{options, data});
        app.Frame(false);
        std::printf("renderer %s\n", app.RendererName().c_str());
        ShellScreens& screens = game.Screens();
        GameManagerMono& state = game.Game();

        // A game in chapter 4: three chapters played, the first episode of the fourth next.
        NarrativeEpisode* next = nullptr;
        for (NarrativeEpisode* episode : state.EpisodesList()) {
            if (episode->Chapter() == 4 && episode->Episode() == 1) {
                next = episode;
                break;
            }
            episode->SetHasBeenPlayed(true);
            episode->SetGainedNamedTitle(Title::Merciful);
        }
        state.SetCurrentEpisode(next);
        state.SetPreviousEpisode(state.EpisodesList().front());
        state.OnManagerChanged(screens.Switcher("APRecap"));
        SettleAndIdle(app, "chapter recap", 3.0);

        // Pages sliding back and forth, a new slide started as soon as one has ended (0.5 s each).
        auto& recap = *screens.Screen("APRecap")->Get<APRecapManagerMono>();
        std::vector<double> ms;
        bool right = false;
        const auto start = Clock::now();
        auto lastSwipe = start - std::chrono::seconds(1);
        while (std::chrono::duration<double>(Clock::now() - start).count() < 6.0) {
            if (std::chrono::duration<double>(Clock::now() - lastSwipe).count() >= 0.55) {
                right = recap.PageInView() == 1 ? true : recap.PageInView() == 4 ? false : right;
                recap.OnChapterSwipe(right);
                lastSwipe = Clock::now();
            }
            const auto presented = app.PresentedFrames();
            const auto t0 = Clock::now();
            app.Frame(false);
            bench::FinishDrawing();
            // Only the frames drawn count: between slides nothing moves and no frame is drawn.
            if (app.PresentedFrames() != presented) {
                ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            }
        }
        Report("recap pages sliding", ms);
        for (int i = 0; i < 60; ++i) {
            app.Frame(false);
        }

        // From the tap on play to the character selection's first frame presented and drawn: the
        // first time (its pictures not yet loaded), and again once they are.
        for (const char* when : {"first time", "again"}) {
            const auto d0 = Clock::now();
            screens.Screen("APRecap")->Find<Button>("PlayButton")->Tap();
            const auto d1 = Clock::now();
            app.Stage().Update();
            app.Draw();
            bench::FinishDrawing();
            const auto d2 = Clock::now();
            auto ms = [](Clock::time_point a, Clock::time_point b) {
                return std::chrono::duration<double, std::milli>(b - a).count();
            };
            std::printf(
                "character selection from the tap on play to its first frame, %s: %.1f ms (switch %.1f ms, "
                "drawing %.1f ms)\n",
                when, ms(d0, d2), ms(d0, d1), ms(d1, d2));
            SettleAndIdle(app, "character selection", 1.0);
            state.OnManagerChanged(screens.Switcher("APRecap"));
            SettleAndIdle(app, "chapter recap", 1.0);
        }
        state.OnManagerChanged(screens.Switcher("APCharSelect"));
        SettleAndIdle(app, "character selection", 3.0);

        state.OnManagerChanged(screens.Switcher("APTitle"));
        SettleAndIdle(app, "title screen", 3.0);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_recap_figures: %s\n", error.what());
        return 1;
    }
}
