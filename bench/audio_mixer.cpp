// The cost of the sound on the audio thread: mixing one device buffer (2048 frames at 44.1 kHz, 46.4 ms
// of sound) of the action-phase music with its layers, steady and while a mood change crossfades, and
// the memory its rendered sources take (loaded_MB: what is held while it plays, crossfades included;
// held_MB: what stays after every event was started and the action phase went through every mood). Run from
// the build folder: the built content is found next to the bench folder.

#include "platform/audio/AudioBank.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string AudioFolder() {
    const auto exe = std::filesystem::canonical("/proc/self/exe");
    return (exe.parent_path().parent_path() / "content" / "audio").string();
}

std::unique_ptr<turf::AudioMixer> MakeMixer() {
    const std::string folder = AudioFolder();
    return std::make_unique<turf::AudioMixer>(
        turf::AudioBank::Load(folder + "/bank.json"),
        [folder](const std::string& source) {
            std::string error;
            return turf::AudioClip::LoadRendered(folder, source, error);
        },
        44100);
}

constexpr int kFrames = 2048; // a device buffer

// The menu's music alone, as it plays while the player looks at an idle screen: one stereo piece
// decoded as it goes. x_realtime: seconds of music mixed per second of CPU (a share of a core of
// 100 / x_realtime percent while it plays). Warm caches here: the audio thread, woken once a buffer,
// pays more (bench/audio_idle_cpu.sh measures that).
void BM_MixMenuMusic(benchmark::State& state) {
    auto mixer = MakeMixer();
    const auto id = mixer->CreateInstance(mixer->Bank().FindEvent("MM"));
    mixer->Start(id);
    std::vector<float> out(2 * kFrames);
    for (auto _ : state) {
        mixer->Mix(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["x_realtime"] = benchmark::Counter(static_cast<double>(kFrames) / 44100.0,
                                                      benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MixMenuMusic);

void BM_MixActionPhase(benchmark::State& state) {
    auto mixer = MakeMixer();
    const auto id = mixer->CreateInstance(mixer->Bank().FindEvent("AP"));
    mixer->SetParameter(id, "Mood", 2.0F);
    mixer->SetParameter(id, "Intensity", 3.0F);
    mixer->Start(id);
    std::vector<float> out(2 * kFrames);
    for (auto _ : state) {
        mixer->Mix(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["loaded_MB"] = static_cast<double>(mixer->LoadedBytes()) / 1e6;
}
BENCHMARK(BM_MixActionPhase);

// The action phase playing at full intensity, three layers to a mood.
turf::AudioMixer::InstanceId StartActionPhase(turf::AudioMixer& mixer) {
    const auto id = mixer.CreateInstance(mixer.Bank().FindEvent("AP"));
    mixer.SetParameter(id, "Intensity", 3.0F);
    mixer.Start(id);
    return id;
}

void BM_MixActionPhaseCrossfading(benchmark::State& state) {
    auto mixer = MakeMixer();
    const auto id = StartActionPhase(*mixer);
    std::vector<float> out(2 * kFrames);
    float mood = 0.0F;
    int buffers = 0;
    for (auto _ : state) {
        // A new mood every second: six layers sound at once through each two-second crossfade.
        if (++buffers % 22 == 0) {
            mood = mood >= 3.0F ? 0.0F : mood + 1.0F;
            mixer->SetParameter(id, "Mood", mood);
        }
        mixer->Mix(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["loaded_MB"] = static_cast<double>(mixer->LoadedBytes()) / 1e6;
}
BENCHMARK(BM_MixActionPhaseCrossfading);

// The longest a single device buffer takes around a mood change at full intensity: the three layers of
// the new mood join at once (each seeks and decodes ahead) while the old mood fades out, and the new
// mood's mixed stream takes over once it is alone. worst_us: the
// longest buffer over all the changes (a buffer lasts 46,440 us; a phone several times slower than this
// machine must still make it well within that).
void BM_MixMoodChangeWorstBuffer(benchmark::State& state) {
    auto mixer = MakeMixer();
    const auto id = StartActionPhase(*mixer);
    std::vector<float> out(2 * kFrames);
    float mood = 0.0F;
    double worst = 0.0;
    for (auto _ : state) {
        mood = mood >= 3.0F ? 0.0F : mood + 1.0F;
        mixer->SetParameter(id, "Mood", mood);        // its sources load here, on the interface thread
        for (int buffer = 0; buffer < 60; ++buffer) { // the two-second crossfade and a while after
            const auto t0 = std::chrono::steady_clock::now();
            mixer->Mix(out.data(), kFrames);
            benchmark::DoNotOptimize(out.data());
            worst = std::max(
                worst,
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    state.counters["worst_us"] = worst;
}
BENCHMARK(BM_MixMoodChangeWorstBuffer)->Unit(benchmark::kMillisecond);

void BM_LoadEverySource(benchmark::State& state) {
    for (auto _ : state) {
        auto mixer = MakeMixer();
        // Starting every event, and the action phase in every mood at full intensity, loads every
        // source once; what no sounding layer uses is let go as it goes.
        for (std::size_t e = 0; e < mixer->Bank().Events().size(); ++e) {
            const auto id = mixer->CreateInstance(static_cast<int>(e));
            mixer->Start(id);
            mixer->SetParameter(id, "Intensity", 3.0F);
            for (float mood = -1.0F; mood <= 3.0F; mood += 1.0F) {
                mixer->SetParameter(id, "Mood", mood);
            }
        }
        state.counters["held_MB"] = static_cast<double>(mixer->LoadedBytes()) / 1e6;
    }
}
BENCHMARK(BM_LoadEverySource)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
