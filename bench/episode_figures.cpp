// The episode screen's figures on the real game, headless at 1080x1920 on OpenGL (SDL's offscreen
// driver): the time to load an episode's pictures, frame time p50/p99 while the longest scene text
// types in over four choices, the time from tapping a choice to the next scene's first drawn frame,
// idle frames and CPU once a scene has typed in, resident memory in an episode and its growth over ten
// episodes played in a row. Writes episode_typing.png and episode_typed.png into the working folder.
// Run from the build folder: ./bench/bench_episode_figures [data folder].
#include "action/APChoiceMono.h"
#include "action/APChoicesManagerMono.h"
#include "action/APMainManagerMono.h"
#include "game/ChoiceRules.h"
#include "game/GameManagerMono.h"
#include "platform/assets/AssetLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Node.h"
#include "shell/ManagersSwitcherMono.h"
#include "shell/ShellScreens.h"
#include "platform/render/UiRenderer.h"
#include "support/Figures.h"

#include <cstdio>

using namespace turf;
using bench::Clock;
using bench::Ms;
using bench::ResidentMegabytes;

int main(int argc, char** argv) {
    return bench::RunFigures("bench_episode_figures", argc, argv, [](App& app, TurfGame& game) {
        ShellScreens& screens = game.Screens();
        GameManagerMono& state = game.Game();
        auto& episodeScreen = *screens.Screen("APMain")->Get<APMainManagerMono>();
        auto& choices = *screens.Screen("APMain")->Find<APChoicesManagerMono>("Choices");
        CharactersContainer& all = state.AllCharacters();
        state.SetEpisodeSelectedCharacters(
            {all.FindByName("Vera"), all.FindByName("Doc"), all.FindByName("Lou")});

        // The longest scene text of the story, in German.
        const NarrativeEpisode* longestEpisode = nullptr;
        const NarrativeScene* longest = nullptr;
        for (NarrativeEpisode* episode : state.EpisodesList()) {
            for (const NarrativeScene& scene : episode->Scenes()) {
                if (!longest ||
                    scene.Texts().At(Language::DE).size() > longest->Texts().At(Language::DE).size()) {
                    longest = &scene;
                    longestEpisode = episode;
                }
            }
        }
        state.SetLanguage(Language::DE);

        // Readying the pictures a scene keeps (its own and its next scenes') on the decoding threads, at
        // the first scene of three episodes.
        for (auto [chapter, number] :
             {std::pair{1, 2}, {2, 3}, {longestEpisode->Chapter(), longestEpisode->Episode()}}) {
            state.SetCurrentEpisode(state.AllEpisodes().FindEpisode(chapter, number));
            episodeScreen.OnEpisodeChanged();
            const auto t0 = Clock::now();
            episodeScreen.SetupScene(state.CurrentEpisode()->Scenes().front());
            while (app.Assets().DecodingCount() > 0) {
                SDL_Delay(1);
                app.Assets().Update();
            }
            std::printf("pictures of chapter %d episode %d's first scene and its next ones (%zu of %zu) ready in "
                        "%.1f ms\n",
                        chapter, number, episodeScreen.KeptPictures().size(),
                        episodeScreen.EpisodePictureList().size(), Ms(t0, Clock::now()));
        }
        screens.StartingManager().ChangeManager(screens.Switcher("APMain"));
        bench::MovingFrames(app, "episode opening", 0.5);
        // The longest text, typed over its choices.
        episodeScreen.SetupScene(*longest);
        bench::MovingFrames(app, "longest scene typing (DE)",
                            episodeScreen.ScreenSettings().sceneTextAnimationDuration / 2);
        bench::Shot(app, "episode_typing.png");
        bench::MovingFrames(app, "longest scene typing, second half",
                            episodeScreen.ScreenSettings().sceneTextAnimationDuration / 2 + 0.2);
        bench::Shot(app, "episode_typed.png");
        // On a loaded machine the last frames of the typing (and the choices' arrival) may still be
        // running: idle is measured once the screen is at rest.
        bench::Settle(app);
        bench::Idle(app, "scene typed", 2.0);
        bench::Memory("in an episode");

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
                bench::TapToFirstFrame(app, "a choice to the next scene",
                                       [&] { choices.Choices()[tappable]->ChoiceButton().Tap(); });
            }
        }

        // Ten episodes in a row, each scene drawn, by the first choice the player could take.
        // The first episode warms up what every episode shares (glyphs of the story's letters); the ten
        // after it are measured.
        double before = 0.0;
        double anonymousBefore = 0.0;
        int played = -1;
        for (NarrativeEpisode* episode : state.EpisodesList()) {
            if (played == 10) {
                break;
            }
            if (played == 0) {
                before = ResidentMegabytes();
                anonymousBefore = bench::AnonymousMegabytes();
            }
            state.SetCurrentEpisode(episode);
            episodeScreen.OnEpisodeChanged();
            screens.StartingManager().ChangeManager(screens.Switcher("APMain"));
            for (int guard = 0; guard < 100 && episodeScreen.CurrentScene(); ++guard) {
                for (int f = 0; f < 10; ++f) {
                    app.Frame(false);
                    bench::FinishDrawing();
                }
                const NarrativeScene& scene = *episodeScreen.CurrentScene();
                const auto takeable = ChoiceRules::TakeableChoices(scene, state.EpisodeSelectedCharacters(),
                                                                   state.Resources(), state.Tags());
                if (takeable.empty()) {
                    break;
                }
                episodeScreen.OnChoiceMade(scene.Choices()[takeable.front()]);
            }
            state.SetEpisodeSelectedCharacters(
                {all.FindByName("Vera"), all.FindByName("Doc"), all.FindByName("Lou")});
            ++played;
            // The picture the renderer keeps of a still scene while its text types goes at the loop's
            // first rest: every point is measured as at rest, so that none counts it and another not.
            app.Renderer().Rest();
            std::printf("  after chapter %d episode %d: %.1f MB (anonymous %.1f MB), %zu pictures loaded\n",
                        episode->Chapter(), episode->Episode(), ResidentMegabytes(), bench::AnonymousMegabytes(),
                        app.Assets().LoadedCount());
        }
        // Measured where `before` was: an episode just ended, the next screen not drawn yet.
        const double after = ResidentMegabytes();
        const double anonymousAfter = bench::AnonymousMegabytes();
        std::printf("resident memory after %d episodes in a row %.1f MB (grew %.1f MB; anonymous %.1f MB, grew %.1f "
                    "MB)\n",
                    played, after, after - before, anonymousAfter, anonymousAfter - anonymousBefore);
    });
}
