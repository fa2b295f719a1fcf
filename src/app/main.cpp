#include "app/AutoPlayer.h"
#include "app/ScreensCheck.h"
#include "app/StartAtOption.h"
#include "app/TurfGame.h"
#include "authoring/SimulateCommand.h"
#include "content/CheckContentCommand.h"
#include "content/TextsCommand.h"
#include "core/RandomHelper.h"
#include "platform/app/App.h"
#include "platform/app/AppMain.h"
#include "platform/app/CommandLine.h"
#include "platform/app/DataFolder.h"
#include "platform/app/Log.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include "core/Language.h"
#include "game/GameManagerMono.h"
#include "shell/ShellScreens.h"

#include "platform/render/UiRenderer.h"

#include <algorithm>
#include <emscripten.h>

// The page's view of the running game, for the test that plays it in a browser.
namespace browser {
std::unique_ptr<turf::App> app;
std::unique_ptr<turf::TurfGame> game;
std::string answer;

// The part of the design surface that no notch or rounded corner of the phone covers, from the page's
// safe-area insets and the window's letterbox.
turf::Rect SafeArea() {
    const double width = EM_ASM_DOUBLE({ return window.innerWidth; });
    const double height = EM_ASM_DOUBLE({ return window.innerHeight; });
    // The surface grows with a tall page as the renderer makes it (the drawable's pixels keep the
    // page's shape).
    const double surfaceHeight = turf::UiRenderer::DesignHeightFor(static_cast<int>(width), static_cast<int>(height));
    const double scale = std::min(width / 1080.0, height / surfaceHeight);
    const double marginX = (width - 1080.0 * scale) / 2.0;
    const double marginY = (height - surfaceHeight * scale) / 2.0;
    auto into = [scale](double inset, double margin) {
        return static_cast<float>(std::max(0.0, inset - margin) / scale);
    };
    const float top = into(EM_ASM_DOUBLE({ return Module.turfSafeInset('top'); }), marginY);
    const float bottom = into(EM_ASM_DOUBLE({ return Module.turfSafeInset('bottom'); }), marginY);
    const float left = into(EM_ASM_DOUBLE({ return Module.turfSafeInset('left'); }), marginX);
    const float right = into(EM_ASM_DOUBLE({ return Module.turfSafeInset('right'); }), marginX);
    return {left, bottom, 1080.0f - left - right, static_cast<float>(surfaceHeight) - top - bottom};
}
} // namespace browser

extern "C" {
// The screen on show ("MainMenu", "GameIntro", ...).
EMSCRIPTEN_KEEPALIVE const char* turf_active_screen() {
    browser::answer = browser::game ? browser::game->Screens().ActiveScreen() : "";
    return browser::answer.c_str();
}
// The language every text is shown in ("FR").
EMSCRIPTEN_KEEPALIVE const char* turf_language() {
    browser::answer = browser::game ? std::string(turf::EnumName(browser::game->Game().Language())) : "";
    return browser::answer.c_str();
}
// The week counter of the game in progress.
EMSCRIPTEN_KEEPALIVE int turf_game_day() {
    return browser::game ? browser::game->Game().GameDay() : 0;
}
// Saves the game in progress at the chapter recap's save point with the given week counter, as the
// recap's own save does: how the test makes saves it can tell apart. 1 when the save was written.
EMSCRIPTEN_KEEPALIVE int turf_test_save(int gameDay) {
    if (!browser::game) {
        return 0;
    }
    browser::game->Game().SetGameDay(gameDay);
    return browser::game->Game().SaveGame(turf::SavingManager::APRecap) ? 1 : 0;
}
// The design surface's height in units: more than 1920 when the page is taller than 9:16.
EMSCRIPTEN_KEEPALIVE int turf_surface_height() {
    return browser::app ? static_cast<int>(browser::app->SurfaceSize().y) : 0;
}
// "x,y": the point of the page a finger would touch to hit the node, or "error: ..." when it cannot be hit.
EMSCRIPTEN_KEEPALIVE const char* turf_where(const char* path) {
    turf::Vec2 point{};
    const std::string error =
        browser::app ? browser::app->WindowPointOf(path, point) : "the game is not running";
    browser::answer =
        error.empty() ? std::to_string(point.x) + "," + std::to_string(point.y) : "error: " + error;
    return browser::answer.c_str();
}
}
#endif

int main(int argc, char** argv) {
    if (argc >= 2 && std::string_view(argv[1]) == "check-content") {
        return turf::RunCheckContentCommand(argc - 2, argv + 2, turf::CheckScreens);
    }
    if (argc >= 2 && std::string_view(argv[1]) == "texts") {
        return turf::RunTextsCommand(argc - 2, argv + 2);
    }
    if (argc >= 2 && std::string_view(argv[1]) == "simulate") {
        return turf::RunSimulateCommand(argc - 2, argv + 2);
    }
    const turf::CommandLine::Result args = turf::CommandLine::Parse(argc, argv);
    if (!args.Ok()) {
        std::fprintf(stderr, "turf: %s\n%s", args.error.c_str(), turf::CommandLine::Usage().c_str());
        return turf::CommandLine::EXIT_USAGE;
    }
    if (args.options.help) {
        std::fputs(turf::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (const std::string notice = turf::CommandLine::HeadlessNotice(args.options); !notice.empty()) {
        std::fprintf(stderr, "turf: %s\n", notice.c_str());
    }
    if (args.options.autoplay && !args.options.seed) {
        turf::RandomHelper::SetSeed(*args.options.autoplay);
    }
    if (const int bad = turf::StartAtOption::CheckOptions(args.options); bad != 0) {
        return bad;
    }
    if (args.options.seed) {
        // Every draw of the game (weeks, rolls, ties) follows from this seed: the same seed, the same game.
        turf::RandomHelper::SetSeed(*args.options.seed);
    }
    const turf::DataFolder::Result data = args.options.startAt.empty()
                                              ? turf::DataFolder::Resolve(args.options.dataDir)
                                              : turf::StartAtOption::Folder(args.options);
    if (!data.error.empty()) {
        turf::Log::Error(data.error);
        return 1;
    }
#ifdef __EMSCRIPTEN__
    try {
        // Everything outlives main(): the page keeps running the game after it returns.
        browser::app = std::make_unique<turf::App>(args.options);
        browser::app->SetSafeArea(browser::SafeArea());
        browser::game =
            std::make_unique<turf::TurfGame>(*browser::app, turf::AppContext{args.options, data.path});
        browser::app->StartBrowserLoop();
        return 0;
    } catch (const std::exception& error) {
        turf::Log::Error(error.what());
        return 1;
    }
#endif
    try {
        turf::App app(args.options);
        // The game lives inside the app's lifetime: its screens hang on the app's surface.
        turf::TurfGame game(app, turf::AppContext{args.options, data.path});
        if (const int failed = turf::StartAtOption::Start(game, args.options); failed != 0) {
            return failed;
        }
        if (args.options.autoplay) {
            // The game plays itself: no seed of its own given, the autoplay's seed draws the weeks too.
            turf::AutoPlayer::Settings settings;
            settings.seed = *args.options.autoplay;
            settings.untilChapter = args.options.autoplayUntilChapter;
            settings.timeScale = args.options.timeScale;
            settings.shotsFolder = args.options.autoplayShots;
            turf::AutoPlayer player(app, game, settings, [](const std::string& line) {
                std::fprintf(stdout, "%s\n", line.c_str());
                std::fflush(stdout);
            });
            return player.Run();
        }
        return app.Run();
    } catch (const std::exception& error) {
        turf::Log::Error(error.what());
        return 1;
    }
}
