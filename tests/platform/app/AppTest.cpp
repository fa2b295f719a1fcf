#include "platform/app/App.h"

#include "platform/render/UiRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PointerListener.h"

#include <SDL.h>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

namespace turf {
namespace {

// The real window and loop on SDL's offscreen driver, fed with SDL's own input events. One app serves
// every test of the program and is never closed: closing unloads Mesa's GL driver, whose leftovers
// the leak checker would then blame on us.
App* SharedApp(std::string& error) {
    static App* app = [&]() -> App* {
        AppOptions options;
        options.headless = true;
        options.windowWidth = 540; // half the design size: one window point is two design units
        options.windowHeight = 960;
        try {
            return new App(options, std::filesystem::path(TURF_BINARY_DIR) / "content");
        } catch (const AppStartError& e) {
            error = e.what();
            return nullptr;
        }
    }();
    return app;
}

struct RunningApp : ::testing::Test {
    App* app = nullptr;
    int taps = 0;
    std::vector<std::string> log;
    Subscription pressed, released;

    void SetUp() override {
        std::string error;
        app = SharedApp(error);
        if (!app) {
            GTEST_SKIP() << error;
        }
        auto screen = std::make_unique<Node>("Screen");
        screen->Rect().SetAnchors({0, 0}, {1, 1});
        screen->Rect().SetSizeDelta({0, 0});
        Node& button = screen->AddChild("Button");
        button.Rect().SetAnchors({0, 0}, {0, 0});
        button.Rect().SetPivot({0, 0});
        button.Rect().SetSizeDelta({400, 400}); // the lower-left 400×400 units: window x 0..200, y 760..960
        button.Add<Picture>().SetColor({1, 0, 0, 1});
        button.Add<Button>().AddTapHandler([this] { ++taps; });
        auto& listener = button.Add<PointerListener>();
        pressed = listener.Pressed.Subscribe(
            [this](Vec2 p) { log.push_back("press " + std::to_string(int(p.x))); });
        released = listener.Released.Subscribe([this](Vec2) { log.push_back("release"); });
        app->SetScreen(std::move(screen));
        app->Frame(false);
    }
    void TearDown() override {
        if (app) {
            app->SetScreen(std::make_unique<Node>("Empty"));
            app->Frame(false);
        }
    }
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.windowID = SDL_GetWindowID(app->Window());
        SDL_PushEvent(&e);
    }
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
};

TEST_F(RunningApp, MouseAndTouchAreOnePointerAndExtraFingersAreIgnored) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 900);
    Mouse(SDL_MOUSEBUTTONUP, 100, 900);
    app->Frame(false);
    EXPECT_EQ(taps, 1);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "press 200"); // window point 100 is design unit 200

    // A second finger while the first is down changes nothing; lifting the first taps.
    Finger(SDL_FINGERDOWN, 1, 0.1f, 0.95f);
    Finger(SDL_FINGERDOWN, 2, 0.9f, 0.1f);
    Finger(SDL_FINGERUP, 2, 0.9f, 0.1f);
    app->Frame(false);
    EXPECT_EQ(taps, 1);
    Finger(SDL_FINGERUP, 1, 0.1f, 0.95f);
    app->Frame(false);
    EXPECT_EQ(taps, 2);
    // Pressed outside, released on it: no tap.
    Mouse(SDL_MOUSEBUTTONDOWN, 500, 100);
    Mouse(SDL_MOUSEBUTTONUP, 100, 900);
    app->Frame(false);
    EXPECT_EQ(taps, 2);
}

TEST_F(RunningApp, FollowsTheWindowsSizeFillingTallWindowsAndBarringWideOnes) {
    SDL_SetWindowSize(app->Window(), 800, 960); // wider than portrait: bars left and right
    SDL_PumpEvents();
    app->Frame(false);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(app->SdlRenderer(), &w, &h);
    EXPECT_EQ(app->Renderer().OutputSize().x, w);
    EXPECT_FLOAT_EQ(app->Renderer().Scale(), static_cast<float>(h) / 1920.0f);
    EXPECT_GT(app->Renderer().Origin().x, 0.0f);
    // A tall phone: the surface grows to fill it, and the screen and its button follow.
    SDL_SetWindowSize(app->Window(), 540, 1170);
    SDL_PumpEvents();
    app->Frame(false);
    EXPECT_FLOAT_EQ(app->SurfaceSize().y, 2340.0f);
    EXPECT_FLOAT_EQ(app->SafeArea().height, 2340.0f);
    EXPECT_FLOAT_EQ(app->Renderer().Origin().y, 0.0f);
    EXPECT_FLOAT_EQ(app->Surface().Rect().WorldRect().height, 2340.0f);
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 1100); // the lower-left button, at the foot of the taller window
    Mouse(SDL_MOUSEBUTTONUP, 100, 1100);
    app->Frame(false);
    EXPECT_EQ(taps, 1);
    SDL_SetWindowSize(app->Window(), 540, 960);
    SDL_PumpEvents();
    app->Frame(false);
    EXPECT_FLOAT_EQ(app->Renderer().Origin().x, 0.0f);
    EXPECT_FLOAT_EQ(app->SurfaceSize().y, 1920.0f);
}

TEST_F(RunningApp, DrawsOnlyWhenSomethingChangedAndScreenshotsThePicture) {
    const auto before = app->PresentedFrames();
    app->Frame(false);
    app->Frame(false);
    EXPECT_EQ(app->PresentedFrames(), before); // nothing changed: nothing drawn
    app->Surface().Require<Picture>("Button").SetOpacity(0.5f);
    app->Frame(false);
    EXPECT_EQ(app->PresentedFrames(), before + 1);

    const auto file =
        std::filesystem::temp_directory_path() / ("turf_shot_" + std::to_string(::getpid()) + ".png");
    EXPECT_EQ(app->Screenshot(file), "");
    EXPECT_GT(std::filesystem::file_size(file), 100u);
    std::filesystem::remove(file);
    // A file where the folder should be.
    {
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fclose(f);
    }
    EXPECT_NE(app->Screenshot(file / "shot.png"), "");
    std::filesystem::remove(file);
}

} // namespace
} // namespace turf
