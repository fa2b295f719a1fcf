// The balance simulator on the shipped content: whole games (episodes and weeks) per policy, with the
// simulated weeks per second of one core as the figure to watch (goal: 100,000 or more).
#include "authoring/BalanceSimulator.h"
#include "content/ContentLoader.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

turf::LoadedContent& Content() {
    static std::unique_ptr<turf::LoadedContent> content = [] {
        auto loaded = turf::LoadContent(TURF_SOURCE_DIR "/content");
        if (!loaded.Ok()) {
            std::fprintf(stderr, "the content in %s/content does not load\n", TURF_SOURCE_DIR);
            std::exit(1);
        }
        return std::move(loaded.content);
    }();
    return *content;
}

void BM_SimulateGames(benchmark::State& state) {
    turf::BalanceSimulator simulator(Content());
    const auto policy = static_cast<turf::StaffingPolicy>(state.range(0));
    std::int64_t weeks = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        const turf::SimulationFigures figures = simulator.Run(100, policy, seed, 60);
        seed += 100;
        weeks += figures.weeksSimulated;
        benchmark::DoNotOptimize(figures.missions);
    }
    state.counters["weeks/s"] = benchmark::Counter(static_cast<double>(weeks), benchmark::Counter::kIsRate);
    state.SetLabel(std::string(turf::StaffingPolicyName(policy)));
}
BENCHMARK(BM_SimulateGames)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
