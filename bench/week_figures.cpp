// The planning week's figures on the real game, headless at 1080x1920 on OpenGL (SDL's offscreen
// driver), on a generated week: frame time p50/p99 while the calendar rows slide in and while the
// mission window opens (on the fullest week of the first 64 seeds, so the figure is the same each run),
// the time from a tap on a calendar entry to the mission window's first frame,
// from a press on a portrait to the character window's first frame (over the calendar, and by a long
// press over the mission window), idle frames presented and CPU once the rows have arrived and with
// the mission window open, and resident memory on the planning screen, with a mission window open (the
// first time and again) and with the character window over it.
// Writes week_planning.png, week_mission_window.png and week_character_window.png for looking at.
// Run from the build folder: ./bench/bench_week_figures [data folder] (a fresh temporary one by default).
#include "core/Event.h"
#include "core/RandomHelper.h"
#include "game/GameManagerMono.h"
#include "generation/MissionsGenerator.h"
#include "management/MPCalendarEntryMono.h"
#include "management/MPCalendarManagerMono.h"
#include "management/MPCharacterInfoManagerMono.h"
#include "management/MPCharacterMono.h"
#include "management/MPCharactersManagerMono.h"
#include "management/MPMissionInfoManagerMono.h"
#include "platform/assets/AssetLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Node.h"
#include "platform/ui/PointerListener.h"
#include "shell/ManagersSwitcherMono.h"
#include "shell/ShellScreens.h"
#include "support/Figures.h"

#include <cstdio>
#include <stdexcept>

using namespace turf;
using bench::Clock;

namespace {

// Holds a finger on the portrait for `seconds` of wall time while the loop runs.
void Hold(App& app, double seconds) {
    const auto start = Clock::now();
    while (bench::Seconds(start, Clock::now()) < seconds) {
        app.Frame(false);
        bench::FinishDrawing();
    }
}

} // namespace

int main(int argc, char** argv) {
    return bench::RunFigures("bench_week_figures", argc, argv, [](App& app, TurfGame& game) {
        ShellScreens& screens = game.Screens();
        GameManagerMono& state = game.Game();
        Node& planning = *screens.Screen("MPMain");
        auto& missionWindow = planning.Require<MPMissionInfoManagerMono>("MissionInfo");
        auto& characterWindow = planning.Require<MPCharacterInfoManagerMono>("CharacterInfo");
        auto& bar = planning.Require<MPCharactersManagerMono>("CharactersBar");

        // The tutorial's two weeks behind: this week is generated.
        state.SetGameDay(0);
        state.OnManagerChanged(screens.Switcher("MPIntro"));
        bench::Settle(app);
        bool arrived = false;
        Clock::time_point tapped;
        Clock::time_point arrival;
        Subscription rows = MPCalendarManagerMono::RowsAnimationCompleted().Subscribe([&](bool) {
            arrived = true;
            arrival = Clock::now();
        });
        // The week the planning screen makes next is generated from the game's chance: the fullest of
        // the first 64 seeds' weeks is played, so that every run measures the same calendar.
        std::uint64_t fullest = 1;
        std::size_t most = 0;
        if (MissionsGenerator* generator = state.Generator()) {
            for (std::uint64_t seed = 1; seed <= 64; ++seed) {
                RandomHelper::SetSeed(seed);
                generator->Execute(state.GameDay());
                if (generator->Missions().size() > most) {
                    most = generator->Missions().size();
                    fullest = seed;
                }
            }
        }
        RandomHelper::SetSeed(fullest);
        std::printf("the week of seed %llu, the fullest of 64 seeds' weeks (%zu missions)\n",
                    static_cast<unsigned long long>(fullest), most);
        tapped = Clock::now();
        screens.Screen("MPIntro")->Find<Button>("ContinueButton")->Tap();
        bench::MovingFrames(app, "into the planning, rows sliding in", 4.0);
        if (arrived) {
            std::printf("rows arrived %.2f s after the tap on continue (%zu missions)\n",
                        bench::Seconds(tapped, arrival), state.Missions().size());
        } else {
            std::printf("rows had not arrived after 4 s (%zu missions)\n", state.Missions().size());
        }
        bench::Settle(app);
        bench::Idle(app, "planning, rows arrived", 3.0);
        // Memory is read before each picture is written: reading the output back leaves some 8.5 MB
        // more in use on llvmpipe until later frames (an output-sized copy), which a player never pays.
        bench::Memory("on the planning screen");
        bench::Shot(app, "week_planning.png");

        MPCalendarEntryMono* entry = nullptr;
        for (MPCalendarEntryMono* candidate : planning.GetAllInChildren<MPCalendarEntryMono>()) {
            if (candidate->GetMission() && candidate->Owner().ActiveInHierarchy()) {
                entry = candidate;
                break;
            }
        }
        if (!entry) {
            throw std::runtime_error("the generated week shows no mission on the calendar");
        }
        for (const char* when : {"first time", "again"}) {
            bench::TapToFirstFrame(app, (std::string("mission window, ") + when).c_str(),
                                   [&] { entry->Owner().Get<Button>()->Tap(); });
            bench::MovingFrames(app, (std::string("mission window opening, ") + when).c_str(), 1.0);
            if (std::string(when) == "first time") {
                bench::Memory("on the planning screen with a mission window open");
                bench::Shot(app, "week_mission_window.png");
                bench::Idle(app, "mission window open", 2.0);

                // A long press on a portrait over the mission window: the window opens as the finger lifts.
                auto& pointer = *bar.Portraits().front()->Owner().Get<PointerListener>();
                pointer.Pressed.Raise({0, 0});
                Hold(app, MPCharacterMono::HOLD_DURATION / 1000.0 + 0.1);
                bench::TapToFirstFrame(app, "character window, long press over a mission", [&] {
                    pointer.Released.Raise({0, 0});
                });
                bench::MovingFrames(app, "character window opening", 1.0);
                bench::Memory("with the mission and character windows open");
                bench::Shot(app, "week_character_window.png");
                characterWindow.CloseButton().Tap();
                bench::Settle(app);
            } else {
                bench::Settle(app);
                bench::Memory("on the planning screen with a mission window open again");
            }
            missionWindow.CloseButton().Tap();
            bench::Settle(app);
            bench::Memory("with the windows closed again");
        }

        // A press on a portrait with no mission open shows the character at once.
        auto& pointer = *bar.Portraits().back()->Owner().Get<PointerListener>();
        bench::TapToFirstFrame(app, "character window, press on the bar", [&] {
            pointer.Pressed.Raise({0, 0});
        });
        pointer.Released.Raise({0, 0});
        bench::MovingFrames(app, "character window opening, from the bar", 1.0);
        bench::Idle(app, "character window open", 2.0);
        characterWindow.CloseButton().Tap();
        bench::Settle(app);
        bench::Idle(app, "planning, windows closed", 2.0);
    });
}
