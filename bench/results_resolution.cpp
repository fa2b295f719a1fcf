// Resolving a busy week of twelve missions (three of them training, two nobody goes on), from the
// costs and rolls to the zero test, on the game's own seeded generator.
#include "core/MissionType.h"
#include "core/RandomHelper.h"
#include "game/WeekResolution.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using namespace turf;

void BM_ResolveTwelveMissionWeek(benchmark::State& state) {
    PlayerResources::ResourcesUpdated().Clear();
    const MissionType robbery("Robbery", TypeCategory::Robbery, {Statistic::Combat, Statistic::Thievery}, {});
    const MissionType talk("Talk", TypeCategory::Management, {Statistic::Oratory, Statistic::Leadership}, {});
    // Held through pointers, so a member keeps its address while the vector grows. The first
    // statistic climbs from 3 to 10 as the second falls from 9 to 2, so no two members are alike.
    std::vector<std::unique_ptr<CharacterData>> crew;
    for (int i = 0; i < 8; ++i) {
        crew.push_back(std::make_unique<CharacterData>("Crew" + std::to_string(i),
                                                       Statistics(3 + i, 9 - i, 5, 6, 4 + i % 3, 7), TextWrapper()));
    }
    std::vector<Mission> missions;
    for (int i = 0; i < 12; ++i) {
        const int places = 1 + i % 3;
        // For i = 4 this gives the talk type, 2 places, then 5, 2, 2 * 2 = 4, 4 and 4, with
        // amounts of 44 and 9.
        missions.emplace_back(PlayerResources(40 + i, 0, 0), PlayerResources(0, 5 + i, 0), PlayerResources(0, 0, 8),
                              std::vector<const MissionType*>{i % 2 ? &robbery : &talk}, places, 1 + i % 5, 1 + i % 3,
                              places * (1 + i % 3), i % 6, i);
        // True for i = 3, 7 and 11; the last of these is also one of the two left empty below.
        missions.back().IsTraining = i % 4 == 3;
        if (i % 6 != 5) { // two missions nobody goes on
            for (int p = 0; p < places; ++p) {
                // At most three places against a crew of eight, so nobody is assigned twice to one
                // mission, but members are shared between missions: i = 1 takes 1 and 2, i = 2
                // takes 2, 3 and 4.
                missions.back().AssignCharacter(*crew[(i + p) % crew.size()]);
            }
        }
    }
    // Seeded once per call, before the loop: the rolls go on from one iteration to the next.
    RandomHelper::SetSeed(42);
    PlayerResources resources(1000, 1000, 1000);
    bool zero = false;
    for (auto _ : state) {
        // Puts the flags and amounts back so that an iteration doesn't start from the last one's
        // results. This runs inside the loop, so its small cost is part of the measured time.
        for (Mission& mission : missions) {
            mission.IsAccomplished = false;
        }
        resources.UpdateResources(1000, 1000, 1000);
        WeekResolution::WeekOutcome week = WeekResolution::Resolve(missions, resources, zero);
        benchmark::DoNotOptimize(week.missions.data());
    }
}
BENCHMARK(BM_ResolveTwelveMissionWeek)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
