// One week's mission generation with the default settings and a six-type list.
#include "core/RandomHelper.h"
#include "generation/MissionsGenerator.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

void BM_GenerateWeek(benchmark::State& state) {
    using namespace turf;
    // The types are handed over as owning pointers, so this vector is moved from and must not be
    // used once the list is built.
    std::vector<std::unique_ptr<MissionType>> owned;
    for (int i = 0; i < 6; ++i) {
        owned.push_back(std::make_unique<MissionType>("Type" + std::to_string(i), TypeCategory::Robbery,
                                                      std::vector<Statistic>{Statistic::Combat},
                                                      std::vector<TextWrapper>{}));
    }
    // Declared before the generator that gets its address, so it is destroyed after it and the
    // pointer stays good for the whole run.
    MissionTypesList types(std::move(owned));
    MissionsGenerator generator;
    generator.SetMissionTypeList(&types);
    // One entry, for day 1; its five shares add up to 1.
    generator.SetDiffTable(DifficultyTable({DayDifficulty(1, {0.4, 0.3, 0.15, 0.1, 0.05})}));
    generator.OnEnable();
    RandomHelper::SetSeed(42);
    int day = 1;
    for (auto _ : state) {
        // The day rises with each pass, so the time is an average over days 1 to N.
        generator.Execute(day++);
        benchmark::DoNotOptimize(generator.Missions().data());
    }
}
BENCHMARK(BM_GenerateWeek)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
