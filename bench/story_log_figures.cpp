// The story log's figures on the real game, headless at 1080x1920 on OpenGL (SDL's offscreen driver):
// a log of 40 entries (the longest scenes of the story with a choice after each, in German) opened
// over the episode screen, at the normal and the large text size: the time from the tap to the first
// drawn frame, frame time p50/p99 while it fades in and while it is scrolled from the newest line to
// the oldest and back. Writes story_log.png and story_log_large.png into the working folder.
// Run from the build folder: ./bench/bench_story_log_figures [data folder].
#include "action/APMainManagerMono.h"
#include "action/APStoryLogMono.h"
#include "app/TurfGame.h"
#include "game/GameManagerMono.h"
#include "game/ReadingComfort.h"
#include "game/StoryLog.h"
#include "platform/app/App.h"
#include "platform/app/AppMain.h"
#include "platform/app/UiStage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Node.h"
#include "platform/ui/ScrollView.h"
#include "shell/ManagersSwitcherMono.h"
#include "shell/ShellScreens.h"
#include "support/BuiltContent.h"
#include "support/FrameFigures.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

using namespace turf;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Frames one after another, each running `step` first; prints percentiles.
template <typename Step>
void Frames(App& app, const char* what, int frames, Step step) {
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        const auto t0 = Clock::now();
        step(i);
        app.Frame(false);
        bench::FinishDrawing();
        ms.push_back(Ms(t0, Clock::now()));
    }
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) {
        return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * static_cast<double>(ms.size())))];
    };
    std::printf("frames %-40s %4zu frames  p50 %6.2f ms  p99 %6.2f ms  max %6.2f ms\n", what, ms.size(), at(0.5),
                at(0.99), ms.back());
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::filesystem::path data = argc > 1 ? std::filesystem::path(argv[1])
                                          : std::filesystem::temp_directory_path() / "turf-bench-story-log";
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
        state.SetLanguage(Language::DE);

        // 40 entries: the longest scenes of the story, each followed by its first choice, spread over the
        // episodes they come from (finished episodes first, as a long game would have them).
        struct Candidate {
            const NarrativeEpisode* episode;
            const NarrativeScene* scene;
        };
        std::vector<Candidate> scenes;
        for (NarrativeEpisode* episode : state.EpisodesList()) {
            for (const NarrativeScene& scene : episode->Scenes()) {
                if (!scene.Choices().empty()) {
                    scenes.push_back({episode, &scene});
                }
            }
        }
        std::sort(scenes.begin(), scenes.end(), [](const Candidate& a, const Candidate& b) {
            return a.scene->Texts().At(Language::DE).size() > b.scene->Texts().At(Language::DE).size();
        });
        scenes.resize(std::min<std::size_t>(scenes.size(), 40));
        std::stable_sort(scenes.begin(), scenes.end(), [](const Candidate& a, const Candidate& b) {
            return a.episode < b.episode;
        });
        StoryLog& log = state.Story();
        std::vector<StoryLog::Episode> finished;
        std::size_t characters = 0;
        for (const Candidate& c : scenes) {
            if (finished.empty() || finished.back().chapter != c.episode->Chapter() ||
                finished.back().episode != c.episode->Episode()) {
                finished.push_back({c.episode->Chapter(), c.episode->Episode(), {}});
            }
            finished.back().entries.push_back({c.scene->SceneID(), 0});
            characters += c.scene->Texts().At(Language::DE).size();
        }
        log.SetFinished(std::move(finished));

        screens.StartingManager().ChangeManager(screens.Switcher("APMain"));
        for (int i = 0; i < 200; ++i) {
            app.Frame(false);
        }
        Node& screen = *screens.Screen("APMain");
        auto& window = *screen.Get<APStoryLogMono>();
        std::printf("log of %zu scenes with their choices, %zu bytes of scene text\n", scenes.size(), characters);

        for (ReadingComfort::TextSize size : {ReadingComfort::TextSize::Normal, ReadingComfort::TextSize::Large}) {
            const bool large = size == ReadingComfort::TextSize::Large;
            game.Comfort().SetSize(size);
            const auto t0 = Clock::now();
            screen.Require<Button>("LogButton").Tap();
            app.Frame(false);
            bench::FinishDrawing();
            std::printf("%s text: tap to the log's first frame %.1f ms (content %.0f units tall)\n",
                        large ? "large" : "normal", Ms(t0, Clock::now()),
                        window.Scroll().ScrollableLength() + window.Scroll().Owner().Rect().WorldRect().height);
            Frames(app, large ? "log fading in, large" : "log fading in", 20, [](int) {});
            ScrollView& scroll = window.Scroll();
            const int frames = 240;
            Frames(app, large ? "log scrolled end to end, large" : "log scrolled end to end", frames, [&](int i) {
                const float t = static_cast<float>(i) / static_cast<float>(frames / 2);
                scroll.SetVerticalNormalizedPosition(i < frames / 2 ? t : 2.0f - t);
            });
            scroll.SetVerticalNormalizedPosition(0.6f);
            app.Frame(false);
            app.Screenshot(large ? "story_log_large.png" : "story_log.png");
            screen.Require<Button>("CloseButton").Tap();
            app.Frame(false);
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_story_log_figures: %s\n", error.what());
        return 1;
    }
}
