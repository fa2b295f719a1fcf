// The CPU the music takes on the audio thread in real time, piece by piece: the sound system alone (no
// window, no screens) on SDL's dummy driver, which pulls the mix as a sound card does. For the menu's
// music and the action phase at each intensity (one, two and three layers decoded at once), the share of
// one core the audio thread and the whole process took over some seconds of steady playing, with the
// machine's load. Run from the build folder: ./bench/bench_audio_thread_cpu [SECONDS]

#include "platform/audio/AudioSystem.h"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <thread>

namespace {

// Nanoseconds the named thread of this process spent on a CPU; -1 when there is no such thread.
long long ThreadNs(const std::string& name) {
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string taskName;
        std::getline(comm, taskName);
        if (taskName.rfind(name, 0) == 0) {
            std::ifstream stat(task.path() / "schedstat");
            long long ns = -1;
            stat >> ns;
            return ns;
        }
    }
    return -1;
}

double ProcessSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

std::string Load() {
    std::ifstream in("/proc/loadavg");
    std::string one;
    in >> one;
    return one;
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto folder =
        std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "content" / "audio";
    turf::AudioSystem audio(folder.string());
    if (!audio.HasDevice() || !audio.LoadError().empty()) {
        std::fprintf(stderr, "bench_audio_thread_cpu: no sound device or no bank in %s\n", folder.c_str());
        return 1;
    }
    std::printf("%s driver, %d frames a buffer, %.0f s a piece\n", SDL_GetCurrentAudioDriver(),
                turf::AudioSystem::BUFFER_FRAMES, seconds);
    struct Piece {
        const char* what;
        const char* event;
        float intensity; // the action phase's; its mood is Melancholy
    };
    for (const Piece& piece :
         {Piece{"menu music", "MM", 0}, Piece{"action phase, intensity 1", "AP", 1},
          Piece{"action phase, intensity 2", "AP", 2}, Piece{"action phase, intensity 3", "AP", 3}}) {
        auto music = audio.CreateInstance(piece.event);
        music.SetParameter("Mood", 1.0F);
        music.SetParameter("Intensity", piece.intensity);
        music.Start();
        std::this_thread::sleep_for(std::chrono::seconds(2)); // started, first decodes made
        const long long thread0 = ThreadNs("SDLAudio");
        const double process0 = ProcessSeconds();
        const auto wall0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        const long long thread1 = ThreadNs("SDLAudio");
        const double process = ProcessSeconds() - process0;
        std::printf("audio  %-28s audio thread %5.2f %% of a core, whole process %5.2f %%  load %s\n",
                    piece.what, 100.0 * static_cast<double>(thread1 - thread0) / 1e9 / wall,
                    100.0 * process / wall, Load().c_str());
        music.Stop(0.0F);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return 0;
}
