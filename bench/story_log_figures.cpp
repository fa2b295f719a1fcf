// The story log's figures on the real game (headless at 1080x1920 on OpenGL): a log of 40 entries (the
// longest scenes of the story, each with the choice taken after it, in German) opened over the episode
// screen at the normal and at the large text size: the tap to the log's first frame, frame times while
// it fades in and while it is scrolled from the newest line to the oldest and back, and memory with it
// open. Writes story_log.png and story_log_large.png into the working folder.
// Run from the build folder: ./bench/bench_story_log_figures [data folder].
#include "action/APStoryLogMono.h"
#include "game/GameManagerMono.h"
#include "game/ReadingComfort.h"
#include "game/StoryLog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Node.h"
#include "platform/ui/ScrollView.h"
#include "shell/ManagersSwitcherMono.h"
#include "shell/ShellScreens.h"
#include "support/Figures.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace turf;

// The 40 longest scenes that offer a choice, in story order, each answered with its first choice.
std::vector<StoryLog::Episode> LongLog(GameManagerMono& state, std::size_t entries) {
    struct Candidate {
        std::size_t order;
        const NarrativeEpisode* episode;
        const NarrativeScene* scene;
    };
    std::vector<Candidate> scenes;
    for (NarrativeEpisode* episode : state.EpisodesList()) {
        for (const NarrativeScene& scene : episode->Scenes()) {
            if (!scene.Choices().empty()) {
                scenes.push_back({scenes.size(), episode, &scene});
            }
        }
    }
    std::sort(scenes.begin(), scenes.end(), [](const Candidate& a, const Candidate& b) {
        return a.scene->Texts().At(Language::DE).size() > b.scene->Texts().At(Language::DE).size();
    });
    scenes.resize(std::min(scenes.size(), entries));
    std::sort(scenes.begin(), scenes.end(), [](const Candidate& a, const Candidate& b) { return a.order < b.order; });
    std::vector<StoryLog::Episode> log;
    for (const Candidate& c : scenes) {
        if (log.empty() || log.back().chapter != c.episode->Chapter() || log.back().episode != c.episode->Episode()) {
            log.push_back({c.episode->Chapter(), c.episode->Episode(), {}});
        }
        log.back().entries.push_back({c.scene->SceneID(), 0});
    }
    return log;
}

// The machine's load over the last minute, five and fifteen: frame times on a software GL are only
// comparable between runs on an equally quiet machine.
void PrintLoad(const char* when) {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    if (file >> one >> five >> fifteen) {
        std::printf("load average %s: %s %s %s\n", when, one.c_str(), five.c_str(), fifteen.c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    return bench::RunFigures("bench_story_log_figures", argc, argv, [](App& app, TurfGame& game) {
        ShellScreens& screens = game.Screens();
        GameManagerMono& state = game.Game();
        state.SetLanguage(Language::DE);
        state.Story().SetFinished(LongLog(state, 40));
        std::size_t entries = 0;
        for (const StoryLog::Episode& episode : state.Story().Finished()) {
            entries += episode.entries.size();
        }
        std::printf("log of %zu scenes, each with its choice, over %zu episodes\n", entries,
                    state.Story().Finished().size());
        PrintLoad("before");

        screens.StartingManager().ChangeManager(screens.Switcher("APMain"));
        bench::Settle(app, 10.0);
        Node& screen = *screens.Screen("APMain");
        APStoryLogMono& log = *screen.Get<APStoryLogMono>();
        for (ReadingComfort::TextSize size : {ReadingComfort::TextSize::Normal, ReadingComfort::TextSize::Large}) {
            const bool large = size == ReadingComfort::TextSize::Large;
            game.Comfort().SetSize(size);
            bench::TapToFirstFrame(app, large ? "log opened, large text" : "log opened",
                                   [&] { screen.Require<Button>("LogButton").Tap(); });
            ScrollView& scroll = log.Scroll();
            std::printf("       content %.0f units tall in a %.0f unit window\n",
                        scroll.ScrollableLength() + scroll.Owner().Rect().WorldRect().height,
                        scroll.Owner().Rect().WorldRect().height);
            bench::MovingFrames(app, large ? "log fading in, large text" : "log fading in", 0.3);
            // End to end and back, a step a frame, as a long drag would move it.
            int frame = 0;
            const int frames = 240;
            bench::MovingFrames(app, large ? "log scrolling, large text" : "log scrolling", 4.0, [&] {
                const int i = frame++ % frames;
                const float t = static_cast<float>(i) / static_cast<float>(frames / 2);
                scroll.SetVerticalNormalizedPosition(i < frames / 2 ? t : 2.0f - t);
            });
            bench::Memory(large ? "with the log open, large text" : "with the log open");
            scroll.SetVerticalNormalizedPosition(0.6f);
            bench::Settle(app);
            bench::Shot(app, large ? "story_log_large.png" : "story_log.png");
            screen.Require<Button>("CloseButton").Tap();
            bench::Settle(app);
        }
        PrintLoad("after");
    });
}
