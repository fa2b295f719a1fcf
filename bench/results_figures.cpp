// The week results screen's figures on the real game, headless at 1080x1920 on OpenGL (SDL's offscreen
// driver): frame time p50/p99 while the rows of a busy week (twelve missions) slide in, then frames
// drawn, CPU and resident memory once they have arrived. Also writes pictures of the results screen
// for looking at: results_sliding.png, results_week.png (jobs done, failed, training, and nobody sent) and
// results_zero_warning.png (the first week at zero).
// Run from the build folder: ./bench/bench_results_figures [data folder] (a fresh temporary one by default).
#include "content/LoadedContent.h"
#include "core/ScopedRandomSource.h"
#include "core/SeededRandomSource.h"
#include "game/GameManagerMono.h"
#include "shell/ManagersSwitcherMono.h"
#include "shell/ShellScreens.h"
#include "support/Figures.h"

#include <string>
#include <vector>

namespace {

using namespace turf;
const MissionType* TypeNamed(const TurfGame& game, const std::string& name) {
    for (const MissionType* type : game.Content().missionTypes.MissionTypes()) {
        if (type->Name() == name) {
            return type;
        }
    }
    return game.Content().missionTypes.MissionTypes().front();
}

// A busy week as the planning screen hands it over: twelve missions over the roster, some with
// nobody, one training.
std::vector<Mission> BusyWeek(TurfGame& game) {
    const char* types[] = {"Robbery",    "Bank Robbery", "Infiltration",   "Convoy Escort",
                           "Take Taxes", "Drugs Sale",   "Stakeout",       "Money Laundering",
                           "Turf War",   "Contraband",   "Thugs Training", "Protection Money"};
    std::vector<Mission> week;
    week.reserve(12);
    auto& roster = game.Game().Characters();
    for (int i = 0; i < 12; ++i) {
        const int places = 1 + i % 3;
        const int difficulty = 1 + (i * 2) % 5;
        week.emplace_back(
            PlayerResources(i % 3 == 0 ? 30 + 5 * i : 0, i % 3 == 1 ? 4 + i : 0, i % 3 == 2 ? 10 + i : 0),
            PlayerResources(i % 2 ? 12 + i : 0, i % 2 ? 0 : 3 + i, 0), PlayerResources(0, 0, i % 4 ? 0 : 8),
            std::vector<const MissionType*>{TypeNamed(game, types[i])}, places, difficulty, 1, places, i % 6,
            i);
        Mission& mission = week.back();
        mission.IsTraining = std::string(types[i]) == "Thugs Training";
        if (i % 5 != 2) {
            for (int p = 0; p < places; ++p) {
                mission.AssignCharacter(
                    roster[static_cast<std::size_t>(i + p) % roster.size()]->CharacterData());
            }
        }
    }
    return week;
}

} // namespace

int main(int argc, char** argv) {
    return bench::RunFigures("bench_results_figures", argc, argv, [](App& app, TurfGame& game) {
        GameManagerMono& state = game.Game();
        ShellScreens& screens = game.Screens();
        SeededRandomSource rolls(7);
        ScopedRandomSource installed(rolls);

        // A busy week: the rows slide in for 0.25 s x 12 + 0.75 s.
        state.SetGameDay(state.GameDay() + 1);
        std::vector<Mission> week = BusyWeek(game);
        state.SetMissions(week);
        state.OnManagerChanged(screens.Switcher("MPRecap"));
        bench::MovingFrames(app, "twelve rows sliding in", 0.6);
        bench::Shot(app, "results_sliding.png");
        bench::MovingFrames(app, "twelve rows sliding in, on", 3.2);
        bench::Shot(app, "results_week.png");
        bench::Settle(app);
    bench::Idle(app, "rows arrived", 3.0);
    bench::Memory("on the week results");

        // The first week at zero.
        state.SetGameDay(state.GameDay() + 1);
        state.Resources().UpdateResources(20, 60, 40);
        std::vector<Mission> dry;
        dry.emplace_back(PlayerResources(0, 30, 0), PlayerResources(0, 5, 0), PlayerResources(45, 0, 0),
                         std::vector<const MissionType*>{TypeNamed(game, "Drugs Sale")}, 2, 3, 2, 4, 0, 0);
        dry.emplace_back(PlayerResources(0, 0, 25), PlayerResources(0, 6, 0), PlayerResources(),
                         std::vector<const MissionType*>{TypeNamed(game, "Menace To Payer")}, 1, 1, 1, 1, 3,
                         1);
        dry.back().AssignCharacter(state.Characters().front()->CharacterData());
        state.SetMissions(dry);
        state.OnManagerChanged(screens.Switcher("MPRecap"));
        bench::MovingFrames(app, "zero warning week sliding in", 2.0);
        bench::Idle(app, "zero warning week arrived", 2.0);
        bench::Shot(app, "results_zero_warning.png");
    });
}
