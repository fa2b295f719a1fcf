// The figures of the screens around an episode, on the real game headless at 1080x1920 on OpenGL
// (SDL's offscreen driver): frame time p50/p99 while the chapter recap's pages slide, idle frames and
// CPU on the recap, the character selection and the title screen, and the time from tapping play on
// the recap to the character selection's first drawn frame.
// Run from the build folder: ./bench/bench_recap_figures [data folder] (a fresh temporary one by default).
#include "action/APRecapManagerMono.h"
#include "core/NarrativeEpisode.h"
#include "game/GameManagerMono.h"
#include "platform/ui/Button.h"
#include "platform/ui/Node.h"
#include "shell/ManagersSwitcherMono.h"
#include "shell/ShellScreens.h"
#include "support/Figures.h"

using namespace turf;
using bench::Clock;

namespace {

// Lets the screen come to rest (its pictures loaded, its slides over), then leaves the loop idle.
void SettleAndIdle(App& app, const char* what, double seconds) {
    bench::Settle(app);
    bench::Idle(app, what, seconds);
}

} // namespace

int main(int argc, char** argv) {
    return bench::RunFigures("bench_recap_figures", argc, argv, [](App& app, TurfGame& game) {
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
        bool right = false;
        auto lastSwipe = Clock::now() - std::chrono::seconds(1);
        bench::MovingFrames(app, "recap pages sliding", 6.0, [&] {
            if (bench::Seconds(lastSwipe, Clock::now()) >= 0.55) {
                right = recap.PageInView() == 1 ? true : recap.PageInView() == 4 ? false : right;
                recap.OnChapterSwipe(right);
                lastSwipe = Clock::now();
            }
        });
        bench::Settle(app);

        // From the tap on play to the character selection's first frame presented and drawn: the
        // first time (its pictures not yet loaded), and again once they are.
        for (const char* when : {"first time", "again"}) {
            bench::TapToFirstFrame(app, (std::string("play on the recap, ") + when).c_str(),
                                   [&] { screens.Screen("APRecap")->Find<Button>("PlayButton")->Tap(); });
            SettleAndIdle(app, "character selection", 1.0);
            state.OnManagerChanged(screens.Switcher("APRecap"));
            SettleAndIdle(app, "chapter recap", 1.0);
        }
        state.OnManagerChanged(screens.Switcher("APCharSelect"));
        SettleAndIdle(app, "character selection", 3.0);

        state.OnManagerChanged(screens.Switcher("APTitle"));
        SettleAndIdle(app, "title screen", 3.0);
    });
}
