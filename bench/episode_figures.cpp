// The episode screen's figures on the real game, headless at 1080x1920 on OpenGL (SDL's offscreen
// driver): the time to load an episode's pictures, frame time p50/p99 while the longest scene text
// types in over four choices, the time from tapping a choice to the next scene's first drawn frame,
// idle frames and CPU once a scene has typed in, resident memory in an episode and its growth over ten
// episodes played in a row. Writes episode_typing.png and episode_typed.png into the working folder.
// Run from the build folder: ./bench/bench_episode_figures [data folder].
#include "action/APChoiceMono.h"
#include "action/APChoicesManagerMono.h"
#include "action/APMainManagerMono.h"
#include "app/TurfGame.h"
#include "game/ChoiceRules.h"
#include "game/GameManagerMono.h"
#include "platform/app/App.h"
#include "platform/app/AppMain.h"
#include "platform/app/UiStage.h"
#include "platform/assets/AssetLoader.h"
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
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using namespace turf;
using Clock = std::chrono::steady_clock;

using bench::FinishDrawing;
using bench::Idle;

double ResidentMegabytes() {
    return bench::ResidentKilobytes() / 1024.0;
}

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Frames for `seconds` of game time (the script clock: one frame is a sixtieth); prints percentiles.
void Frames(App& app, const char* what, double seconds) {
    std::vector<double> ms;
    const int frames = static_cast<int>(seconds * 60.0);
    for (int i = 0; i < frames; ++i) {
        const auto t0 = Clock::now();
        app.Frame(false);
        FinishDrawing();
        ms.push_back(Ms(t0, Clock::now()));
    }
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) {
        return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))];
    };
    std::printf("frames %-34s %5zu frames  p50 %6.2f ms  p99 %6.2f ms  max %6.2f ms\n", what, ms.size(), at(0.5),
                at(0.99), ms.empty() ? 0.0 : ms.back());
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::filesystem::path data = argc > 1 ? std::filesystem::path(argv[1])
                                          : std::filesystem::temp_directory_path() / "turf-bench-episode";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    AppOptions options;
    options.headless = true;
    options.windowWidth = 1080;
    options.windowHeight = 1920;
    try {
        App app(options, bench::BuiltContent("screens/episode.json"));
        TurfGame game(app, AppContext{options, data});
        app.Frame(false);
        std::printf("renderer %s\n", app.RendererName().c_str());
        ShellScreens& screens = game.Screens();
        GameManagerMono& state = game.Game();
        auto& episodeScreen = *screens.Screen("APMain")->Get<APMainManagerMono>();
        auto& choices = *screens.Screen("APMain")->Find<APChoicesManagerMono>("Choices");
        CharactersContainer& all = state.AllCharacters();
        state.SetEpisodeSelectedCharacters({all.FindByName("Vera"), all.FindByName("Doc"), all.FindByName("Lou")});

        // The longest scene text of the story, in German.
        const NarrativeEpisode* longestEpisode = nullptr;
        const NarrativeScene* longest = nullptr;
        for (NarrativeEpisode* episode : state.EpisodesList()) {
            for (const NarrativeScene& scene : episode->Scenes()) {
                if (!longest || scene.Texts().At(Language::DE).size() > longest->Texts().At(Language::DE).size()) {
                    longest = &scene;
                    longestEpisode = episode;
                }
            }
        }
        state.SetLanguage(Language::DE);

        // Loading an episode's pictures, three times over different episodes.
        for (auto [chapter, number] : {std::pair{1, 2}, {2, 3}, {longestEpisode->Chapter(), longestEpisode->Episode()}}) {
            state.SetCurrentEpisode(state.AllEpisodes().FindEpisode(chapter, number));
            const auto t0 = Clock::now();
            episodeScreen.OnEpisodeChanged();
            std::printf("pictures of chapter %d episode %d (%zu) loaded in %.1f ms\n", chapter, number,
                        episodeScreen.EpisodePictureList().size(), Ms(t0, Clock::now()));
        }
        screens.StartingManager().ChangeManager(screens.Switcher("APMain"));
        Frames(app, "episode opening", 0.5);
        // The longest text, typed over its choices.
        episodeScreen.SetupScene(*longest);
        Frames(app, "longest scene typing (DE)", episodeScreen.ScreenSettings().sceneTextAnimationDuration / 2);
        app.Screenshot("episode_typing.png");
        Frames(app, "longest scene typing, second half", episodeScreen.ScreenSettings().sceneTextAnimationDuration / 2 + 0.2);
        app.Screenshot("episode_typed.png");
        Idle(app, "scene typed", 2.0);
        std::printf("resident memory in an episode %.1f MB\n", ResidentMegabytes());

        // A tap on a choice to the next scene's first drawn frame.
        {
            std::size_t tappable = 0;
            while (tappable < choices.Choices().size() &&
                   !(choices.Choices()[tappable]->Owner().ActiveSelf() &&
                     choices.Choices()[tappable]->ChoiceButton().Tappable() &&
                     !longest->Choices()[tappable].IsLastScene())) {
                ++tappable;
            }
            if (tappable < choices.Choices().size()) {
                const auto t0 = Clock::now();
                choices.Choices()[tappable]->ChoiceButton().Tap();
                app.Stage().Update();
                app.Draw();
                FinishDrawing();
                std::printf("tap on a choice to the next scene's first frame %.1f ms\n", Ms(t0, Clock::now()));
            }
        }

        // Ten episodes in a row, each scene drawn, by the first choice the player could take.
        // The first episode warms up what every episode shares (glyphs of the story's letters); the ten
        // after it are measured.
        double before = 0.0;
        int played = -1;
        for (NarrativeEpisode* episode : state.EpisodesList()) {
            if (played == 10) {
                break;
            }
            if (played == 0) {
                before = ResidentMegabytes();
            }
            state.SetCurrentEpisode(episode);
            episodeScreen.OnEpisodeChanged();
            screens.StartingManager().ChangeManager(screens.Switcher("APMain"));
            for (int guard = 0; guard < 100 && episodeScreen.CurrentScene(); ++guard) {
                for (int f = 0; f < 10; ++f) {
                    app.Frame(false);
                }
                const NarrativeScene& scene = *episodeScreen.CurrentScene();
                const auto takeable = ChoiceRules::TakeableChoices(scene, state.EpisodeSelectedCharacters(),
                                                                   state.Resources(), state.Tags());
                if (takeable.empty()) {
                    break;
                }
                episodeScreen.OnChoiceMade(scene.Choices()[takeable.front()]);
            }
            state.SetEpisodeSelectedCharacters({all.FindByName("Vera"), all.FindByName("Doc"), all.FindByName("Lou")});
            ++played;
            std::printf("  after chapter %d episode %d: %.1f MB, %zu pictures loaded\n", episode->Chapter(),
                        episode->Episode(), ResidentMegabytes(), app.Assets().LoadedCount());
        }
        app.Frame(false);
        const double after = ResidentMegabytes();
        std::printf("resident memory after %d episodes in a row %.1f MB (grew %.1f MB)\n", played, after, after - before);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_episode_figures: %s\n", error.what());
        return 1;
    }
}
