// How long the game takes to read, check and build all of its shipped content.
//   bench_content_load [--benchmark flags] [CONTENT_DIR]
// CONTENT_DIR defaults to the built content next to the build tree (<build>/content).

#include "content/ContentCheck.h"
#include "content/ContentLoader.h"
#include "content/ContentReader.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path g_folder;

std::filesystem::path DefaultFolder() {
    std::error_code error;
    const auto binary = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("content") : binary.parent_path().parent_path() / "content";
}

// Reading every file into definitions, with the format checks.
void BM_ReadContent(benchmark::State& state) {
    for (auto _ : state) {
        turf::ContentProblems problems;
        auto definitions = turf::ContentReader(g_folder).ReadAll(problems);
        benchmark::DoNotOptimize(definitions);
    }
}
BENCHMARK(BM_ReadContent)->Unit(benchmark::kMillisecond);

// The reference check over definitions already read.
void BM_CheckContent(benchmark::State& state) {
    turf::ContentProblems readProblems;
    const auto definitions = turf::ContentReader(g_folder).ReadAll(readProblems);
    for (auto _ : state) {
        turf::ContentProblems problems;
        turf::ContentCheck(definitions, g_folder).Run(problems);
        benchmark::DoNotOptimize(problems);
    }
}
BENCHMARK(BM_CheckContent)->Unit(benchmark::kMillisecond);

// Building the records from definitions already read.
void BM_BuildContent(benchmark::State& state) {
    turf::ContentProblems readProblems;
    const auto definitions = turf::ContentReader(g_folder).ReadAll(readProblems);
    for (auto _ : state) {
        try {
            auto content = turf::BuildContent(definitions);
            benchmark::DoNotOptimize(content);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
    }
}
BENCHMARK(BM_BuildContent)->Unit(benchmark::kMillisecond);

// Everything the game does at start: read, check and build (only read and check while the content has
// problems).
void BM_LoadContent(benchmark::State& state) {
    bool ok = true;
    for (auto _ : state) {
        auto result = turf::LoadContent(g_folder);
        ok = result.Ok();
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel(ok ? "built" : "read and checked; the content has problems, nothing built");
}
BENCHMARK(BM_LoadContent)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    g_folder = argc > 1 ? std::filesystem::path(argv[1]) : DefaultFolder();
    std::printf("content folder: %s\n", g_folder.string().c_str());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
