// The shell's figures on the real game, headless at 1080x1920 on OpenGL (SDL's offscreen driver):
// cold start to the main menu's first drawn frame (content, fonts, pictures and sound included), idle
// frames presented and CPU on the main menu with its music playing and with the options open, frame
// time p50/p99 during the intro pan and the credits scroll, the time from tapping the options button
// to the overlay's first frame, and resident memory on the main menu (at once and after a while) and
// with the options open. Also writes a picture of each shell screen (shell_<screen>.png) into the
// working folder, for looking at.
// Run from the build folder: ./bench/bench_shell_figures [data folder] (a fresh temporary one by default).
#include "game/IManagerSwitcher.h"
#include "platform/ui/Button.h"
#include "platform/ui/Node.h"
#include "shell/MainMenuManagerMono.h"
#include "shell/ManagersSwitcherMono.h"
#include "shell/ShellScreens.h"
#include "support/Figures.h"

using namespace turf;

int main(int argc, char** argv) {
    return bench::RunFigures("bench_shell_figures", argc, argv, [](App& app, TurfGame& game) {
        bench::Memory("on the main menu");
        ShellScreens& screens = game.Screens();
        bench::Shot(app, "shell_main_menu.png");

        bench::Idle(app, "main menu, music playing", 2.0);
        // After a while on the main menu, where the player waits before tapping.
        bench::Memory("on the main menu after 2 s");
        bench::TapToFirstFrame(app, "options overlay, first time",
                               [&] { screens.Screen("MainMenu")->Find<Button>("OptionsButton")->Tap(); });
        bench::MovingFrames(app, "options opening", 0.5);
        bench::Shot(app, "shell_options.png");
        bench::Memory("with the options open");
        bench::Idle(app, "options open", 2.0);
        screens.Options().BackButton().Tap();
        bench::Settle(app);
        bench::TapToFirstFrame(app, "options overlay, again",
                               [&] { screens.Screen("MainMenu")->Find<Button>("OptionsButton")->Tap(); });
        bench::Settle(app);
        screens.Options().BackButton().Tap();
        bench::Settle(app);
        // As after a long while elsewhere: every glyph page and font let go, so the overlay's text is
        // rendered again and its fonts opened again for its first frame.
        app.Text().Trim(app.Text().DrawingSeconds() + GlyphAtlas::LONG_REST + FontLibrary::LONG_REST);
        bench::Memory("on the main menu, glyphs and fonts let go");
        bench::TapToFirstFrame(app, "options overlay, its text let go",
                               [&] { screens.Screen("MainMenu")->Find<Button>("OptionsButton")->Tap(); });
        bench::MovingFrames(app, "options opening, its text let go", 0.5);
        bench::Shot(app, "shell_options_text_let_go.png");
        screens.Options().BackButton().Tap();
        bench::Settle(app);

        screens.Screen("MainMenu")->Find<Button>("NewGameButton")->Tap();
        bench::MovingFrames(app, "intro fade-in", 1.5);
        bench::MovingFrames(app, "intro pan", 4.0);
        bench::Shot(app, "shell_game_intro.png");

        auto& gameData = screens.StartingManager();
        gameData.ChangeManager(screens.Switcher("EndGame"));
        bench::MovingFrames(app, "credits scroll", 4.0);
        bench::Shot(app, "shell_end_game.png");
        gameData.ChangeManager(screens.Switcher("GameOver"));
        bench::Settle(app);
        bench::Idle(app, "game over", 2.0);
        bench::Shot(app, "shell_game_over.png");
        gameData.ChangeManager(screens.Switcher("MPMain"));
        bench::MovingFrames(app, "planning with the bar", 2.0);
        bench::Shot(app, "shell_resources_bar.png");
        gameData.ChangeManager(screens.Switcher("MainMenu"));
        bench::Settle(app);
        screens.MainMenu().NewGameConfirmWindow().SetActive(true);
        bench::Settle(app);
        bench::Idle(app, "new game confirmation", 2.0);
        bench::Shot(app, "shell_confirm_new_game.png");
    });
}
