#pragma once

#include "platform/app/CommandLine.h"
#include "platform/app/SdlDevice.h"
#include "platform/app/UiStage.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Node.h"

#include <SDL.h>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace turf {

class AssetLoader;
class FontLibrary;
class IClock;
class ManualClock;
class Node;
class TextRenderer;
class UiRenderer;

// The app could not start (no display, no renderer): one line saying what to do.
class AppStartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game's window and loop.
//
//     App app(options);                 // window, renderer, fonts, pictures, clock
//     app.SetScreen(layout.TakeRoot()); // what to show
//     auto hook = app.Stage().FrameUpdate.Subscribe([&](double dt) { game.Update(dt); });
//     return app.Run();                 // until the window closes or Quit()
//
// One portrait window drawn with SDL_Renderer on OpenGL (the software renderer only when no GL
// driver opens); the design surface (1080 units wide, 1920 high or taller to fill a tall phone) is
// scaled to it, letterboxed only where the window is wider than 9:16, follows resizes and uses every pixel of a HiDPI screen. The loop draws a frame only when something changed or moves and
// otherwise sleeps in SDL_WaitEvent, so an idle screen uses no CPU. With options.script the steps of
// the script are played on a manual clock at 60 frames a second, as fast as the machine can.
class App {
public:
    // Throws AppStartError with one line when there is no display or no renderer.
    explicit App(const AppOptions& options, std::filesystem::path contentFolder = {});
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    ~App();

    const AppOptions& Options() const { return m_options; }
    const std::filesystem::path& ContentFolder() const { return m_contentFolder; }

    UiStage& Stage() { return *m_stage; }
    Node& Surface() { return m_stage->Surface(); }
    Node& SetScreen(std::unique_ptr<Node> screen) { return m_stage->SetScreen(std::move(screen)); }
    turf::Animator& Animator() { return m_stage->Animator(); }
    IClock& Clock() const { return *m_clock; }
    AssetLoader& Assets() { return *m_assets; }
    FontLibrary& Fonts() { return *m_fonts; }
    TextRenderer& Text() { return *m_text; }
    UiRenderer& Renderer() { return *m_renderer; }
    SdlDevice& Device() { return m_device; }
    SDL_Window* Window() const { return m_window; }
    SDL_Renderer* SdlRenderer() const { return m_sdlRenderer; }
    using FinishFn = void (*)();

    // "opengl", "opengles2", "software"...
    const std::string& RendererName() const { return m_rendererName; }

    // The part of the design surface no notch or rounded corner covers (the whole surface on a
    // desktop window, unless the platform said otherwise).
    Rect SafeArea() const;
    void SetSafeArea(Rect area) { m_safeArea = area; }
    // The design surface's size in units: 1080 wide, as high as the window's shape asks.
    Vec2 SurfaceSize() const;

    // Runs until Quit or the window closes (plays the script first when there is one); returns the
    // exit code.
    int Run();
    // One turn of the loop: input, one frame of updates, a drawing when needed. wait: sleep for
    // input when nothing moves. False once quitting.
    bool Frame(bool wait);
#ifdef __EMSCRIPTEN__
    // In a browser: hands the loop to the page's repaints and returns at once; the app and whatever
    // hangs on it must then live on the heap, beyond main().
    void StartBrowserLoop();
#endif
    // Asks the loop to end with this exit code.
    void Quit(int exitCode = 0);
    bool Quitting() const {
        return m_quit;
    }
    int ExitCode() const {
        return m_exitCode;
    }

    // Where on the window (in window points, as mouse and touch events give them) a finger would touch
    // the node to hit it; an error text when it cannot be hit. For tests that drive the real window.
    std::string WindowPointOf(std::string_view path, Vec2& point);

    // Draws the tree now (whether or not it changed) and presents it.
    void Draw();
    // Draws the tree and writes the output to a PNG file; an error text on failure.
    std::string Screenshot(const std::filesystem::path& file);

    // The manual clock of script and autoplay modes (nullptr when the system clock runs).
    ManualClock* ScriptClock() const {
        return m_manualClock;
    }

    // Frames presented since the start.
    std::uint64_t PresentedFrames() const {
        return m_presented;
    }

private:
    // How often, at most, the loop looks in on pictures decoding in the background while nothing moves.
    static constexpr double DECODING_LOOK_IN = 0.05;

    void HandleEvent(const SDL_Event& event);
    // The wait of a video driver that cannot wait for events itself: until an event is pushed or the
    // next change is due.
    void SleepUntilPushed(std::optional<double> next);
    static int SDLCALL WakeOnEvent(void* wake, SDL_Event* event);
    void UpdateOutputSize();
    // Shows the drawn frame (and, on a software GL, waits until it is drawn).
    void Present();
    Vec2 PointerFromWindow(float x, float y) const;

    AppOptions m_options;
    std::filesystem::path m_contentFolder;
    bool m_sdlStarted = false;
    bool m_imageStarted = false;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    std::string m_rendererName;
    // glFinish on a software GL, else nothing.
    FinishFn m_finishFrame = nullptr;
    std::unique_ptr<IClock> m_clock;
    ManualClock* m_manualClock = nullptr;
    std::unique_ptr<FontLibrary> m_fonts;
    std::unique_ptr<TextRenderer> m_text;
    std::unique_ptr<AssetLoader> m_assets;
    std::unique_ptr<UiRenderer> m_renderer;
    std::unique_ptr<UiStage> m_stage;
    SdlDevice m_device;
    std::optional<Rect> m_safeArea;
    bool m_quit = false;
    int m_exitCode = 0;
    bool m_forceDraw = true;
    // A frame was drawn since the loop last rested: the first rest hands freed pages back.
    bool m_drewSinceRest = false;
    // The video driver has no real wait for events (offscreen); the loop sleeps on m_wake instead.
    bool m_pollingDriver = false;
    SDL_sem* m_wake = nullptr;
    std::uint64_t m_presented = 0;
    // The one pointer: the mouse, or the first finger down (others are ignored).
    bool m_fingerDown = false;
    SDL_FingerID m_finger = 0;
};

} // namespace turf
