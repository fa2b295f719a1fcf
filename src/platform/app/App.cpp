#include "platform/app/App.h"

#include "platform/anim/ManualClock.h"
#include "platform/anim/SystemClock.h"
#include "platform/app/Log.h"
#include "platform/app/ScriptRunner.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/Heap.h"
#include "platform/render/UiRenderer.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Node.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace turf {

namespace {

constexpr const char* HOW_TO_RUN =
    "run it under X (for instance xvfb-run ./turf) or without a display with --headless";
const std::string NO_DISPLAY = std::string("no display available: ") + HOW_TO_RUN;

std::filesystem::path DefaultContentFolder() {
    if (const char* env = std::getenv("TURF_CONTENT_DIR"); env && *env) {
        return env;
    }
    std::filesystem::path base;
    if (char* path = SDL_GetBasePath()) {
        base = path;
        SDL_free(path);
    }
    return base / "content";
}

// A software GL (Mesa's llvmpipe) draws a frame on its own threads after the frame is handed over, and
// keeps every frame still being drawn with the textures it draws, however long ago they were destroyed;
// frames handed over faster than it draws them pile up (a picture-heavy episode's worth of textures in
// each). Waiting for each frame to be drawn keeps one frame in hand. A GPU's driver paces itself.
App::FinishFn SoftwareGlFinish(const std::string& rendererName) {
    if (rendererName != "opengl" && rendererName != "opengles2") {
        return nullptr;
    }
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned GL_RENDERER_NAME = 0x1F01; // GL_RENDERER
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    if (name == nullptr) {
        return nullptr;
    }
    const std::string renderer(reinterpret_cast<const char*>(name));
    for (const char* software : {"llvmpipe", "softpipe", "swrast"}) {
        if (renderer.find(software) != std::string::npos) {
            return reinterpret_cast<App::FinishFn>(SDL_GL_GetProcAddress("glFinish"));
        }
    }
    return nullptr;
}

// A portrait window that fits the display: 9:16, at most 90 % of its height.
SDL_Point DefaultWindowSize() {
#ifdef __EMSCRIPTEN__
    // In a browser the game fills the page; SDL follows the page's size from then on.
    return {EM_ASM_INT({ return window.innerWidth; }), EM_ASM_INT({ return window.innerHeight; })};
#endif
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) {
        return {540, 960};
    }
    int h = std::min(960, usable.h * 9 / 10);
    int w = h * 9 / 16;
    if (w > usable.w) {
        w = usable.w * 9 / 10;
        h = w * 16 / 9;
    }
    return {std::max(w, 180), std::max(h, 320)};
}

} // namespace

App::App(const AppOptions& options, std::filesystem::path contentFolder) : m_options(options) {
    heap::TuneAllocator();
    if (m_options.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    // Touch and mouse arrive once each: no mouse events made up from touches, nor the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool chosenDriver = m_options.headless || (asked && *asked);
#if defined(__linux__) && !defined(__ANDROID__)
    // A desktop without X or Wayland: say so at once, before SDL tries every driver it knows.
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!chosenDriver && !(x && *x) && !(wayland && *wayland)) {
        throw AppStartError(NO_DISPLAY);
    }
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw AppStartError(std::string("no display available (") + SDL_GetError() + "): " + HOW_TO_RUN);
    }
    m_sdlStarted = true;
    // SDL falls back to a driver that shows nothing; unless that was asked for, there is no display.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    m_pollingDriver = driver == "offscreen" || driver == "dummy";
    if (!chosenDriver && m_pollingDriver) {
        SDL_Quit();
        m_sdlStarted = false;
        throw AppStartError(NO_DISPLAY);
    }
    m_contentFolder = contentFolder.empty() ? DefaultContentFolder() : std::move(contentFolder);

    // Headless, there is no display to fit: half the design size.
    SDL_Point size = m_options.headless ? SDL_Point{540, 960} : DefaultWindowSize();
    if (m_options.windowWidth > 0) {
        size = {m_options.windowWidth, m_options.windowHeight};
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL;
    if (m_options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    if (m_options.headless) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    // The 2D renderer never tests depth nor stencil: no such buffers beside the window's colours (a
    // depth buffer the size of the window would cost 4 MB on a software GL).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    m_window =
        SDL_CreateWindow("Turf", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!m_window) {
        const std::string why = SDL_GetError();
        SDL_Quit();
        m_sdlStarted = false;
        throw AppStartError("no window could be opened (" + why + "): " + HOW_TO_RUN);
    }
    // OpenGL first (llvmpipe when there is no GPU); the software renderer only when no GL opens.
    for (const char* driver : {"opengl", "opengles2", "software"}) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
        m_sdlRenderer = SDL_CreateRenderer(m_window, -1, 0);
        if (m_sdlRenderer) {
            m_rendererName = driver;
            break;
        }
        Log::Error(std::string("renderer ") + driver + " does not open: " + SDL_GetError());
    }
    if (!m_sdlRenderer) {
        SDL_DestroyWindow(m_window);
        SDL_Quit();
        m_sdlStarted = false;
        throw AppStartError("no renderer could be opened on this display: " + std::string(SDL_GetError()));
    }
    SDL_SetRenderDrawBlendMode(m_sdlRenderer, SDL_BLENDMODE_BLEND);
    m_finishFrame = SoftwareGlFinish(m_rendererName);
    m_imageStarted = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;

    if (m_options.script.empty() && !m_options.autoplay) {
        m_clock = std::make_unique<SystemClock>();
    } else {
        auto manual = std::make_unique<ManualClock>();
        m_manualClock = manual.get();
        m_clock = std::move(manual);
    }
    m_fonts = std::make_unique<FontLibrary>(m_contentFolder / "fonts");
    m_text = std::make_unique<TextRenderer>(m_sdlRenderer, *m_fonts);
    m_assets = std::make_unique<AssetLoader>(m_sdlRenderer, m_contentFolder);
    m_renderer = std::make_unique<UiRenderer>(m_sdlRenderer, *m_assets, *m_text);
    m_stage = std::make_unique<UiStage>(*m_clock);
    UpdateOutputSize();
    if (m_pollingDriver) {
        m_wake = SDL_CreateSemaphore(0);
        if (m_wake) {
            SDL_AddEventWatch(&App::WakeOnEvent, m_wake);
        }
    }
}

App::~App() {
    // The tree and everything holding textures go before the renderer.
    m_stage.reset();
    m_renderer.reset();
    m_assets.reset();
    m_text.reset();
    m_fonts.reset();
    if (m_sdlRenderer) {
        SDL_DestroyRenderer(m_sdlRenderer);
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
    }
    if (m_imageStarted) {
        IMG_Quit();
    }
    if (m_wake) {
        SDL_DelEventWatch(&App::WakeOnEvent, m_wake);
        SDL_DestroySemaphore(m_wake);
    }
    if (m_sdlStarted) {
        SDL_Quit();
    }
}

void App::UpdateOutputSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_sdlRenderer, &w, &h) == 0 && w > 0 && h > 0) {
        m_renderer->SetOutputSize(w, h);
        m_stage->SetSurfaceHeight(m_renderer->DesignHeight());
    }
    m_forceDraw = true;
}

Rect App::SafeArea() const {
    const Vec2 size = SurfaceSize();
    return m_safeArea.value_or(Rect{0.0f, 0.0f, size.x, size.y});
}

Vec2 App::SurfaceSize() const {
    return {UiRenderer::DESIGN_WIDTH, m_stage->SurfaceHeight()};
}

Vec2 App::PointerFromWindow(float x, float y) const {
    // Mouse positions are in window points; the renderer draws in pixels (more of them on HiDPI).
    int ww = 1, wh = 1;
    SDL_GetWindowSize(m_window, &ww, &wh);
    const SDL_Point out = m_renderer->OutputSize();
    return m_renderer->ToDesign(x * static_cast<float>(out.x) / static_cast<float>(std::max(ww, 1)),
                                y * static_cast<float>(out.y) / static_cast<float>(std::max(wh, 1)));
}

std::string App::WindowPointOf(std::string_view path, Vec2& point) {
    const UiStage::Target target = m_stage->Locate(path);
    if (!target.error.empty()) {
        return target.error;
    }
    int ww = 1, wh = 1;
    SDL_GetWindowSize(m_window, &ww, &wh);
    const SDL_Point out = m_renderer->OutputSize();
    const SDL_FRect pixels = m_renderer->ToPixels(Rect{target.point.x, target.point.y, 0.0f, 0.0f});
    point = {pixels.x * static_cast<float>(ww) / static_cast<float>(std::max(out.x, 1)),
             pixels.y * static_cast<float>(wh) / static_cast<float>(std::max(out.y, 1))};
    return {};
}

void App::HandleEvent(const SDL_Event& e) {
    PointerRouter& pointer = m_stage->Pointer();
    const double now = m_clock->Now();
    switch (e.type) {
    case SDL_QUIT:
        Quit(0);
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
            UpdateOutputSize();
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
            m_forceDraw = true;
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            pointer.Cancel();
            m_fingerDown = false;
        }
        break;
    case SDL_KEYDOWN:
        // A phone's back key arrives as AC_BACK; Escape does the same on a computer.
        if (!e.key.repeat &&
            (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)) {
            pointer.Cancel();
            m_stage->BackPressed.Raise();
            m_forceDraw = true;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        m_renderer->DropCache(); // what it kept of earlier frames is lost with the targets
        m_forceDraw = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !m_fingerDown) {
            pointer.Press(PointerFromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                          now);
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && !m_fingerDown && pointer.IsPressed()) {
            pointer.Move(PointerFromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                         now);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !m_fingerDown) {
            pointer.Release(PointerFromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                            now);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Touch positions are 0..1 of the window; only the first finger down counts.
        const SDL_Point out = m_renderer->OutputSize();
        const Vec2 p = m_renderer->ToDesign(e.tfinger.x * static_cast<float>(out.x),
                                            e.tfinger.y * static_cast<float>(out.y));
        if (e.type == SDL_FINGERDOWN && !m_fingerDown && !pointer.IsPressed()) {
            m_fingerDown = true;
            m_finger = e.tfinger.fingerId;
            pointer.Press(p, now);
        } else if (m_fingerDown && e.tfinger.fingerId == m_finger) {
            if (e.type == SDL_FINGERMOTION) {
                pointer.Move(p, now);
            } else if (e.type == SDL_FINGERUP) {
                m_fingerDown = false;
                pointer.Release(p, now);
            }
        }
        break;
    }
    default:
        break;
    }
}

bool App::Frame(bool wait) {
    if (m_quit) {
        return false;
    }
    SDL_Event e;
    if (wait && !m_forceDraw && !m_stage->IsAnimating()) {
        // Nothing moves: sleep until input, or until the next timed wake-up of a routine.
        std::optional<double> next = m_stage->SecondsUntilNextChange();
        if (m_assets->DecodingCount() > 0) {
            // Pictures decoding for a screen to come are made textures soon after they are ready.
            next = std::min(next.value_or(DECODING_LOOK_IN), DECODING_LOOK_IN);
        }
        if (m_pollingDriver) {
            SleepUntilPushed(next);
        } else {
            const int got =
                next ? SDL_WaitEventTimeout(&e, std::max(1, static_cast<int>(std::ceil(*next * 1000.0))))
                     : SDL_WaitEvent(&e);
            if (got) {
                HandleEvent(e);
            }
        }
    }
    while (SDL_PollEvent(&e)) {
        HandleEvent(e);
    }
    if (m_quit) {
        return false;
    }
    // Pictures decoded in the background for a screen to come become textures between frames.
    m_assets->Update();
    m_stage->Update();
    const bool changed = m_stage->TakeChanged();
    if (changed || m_forceDraw || m_stage->IsAnimating()) {
        Draw();
        m_drewSinceRest = true;
    } else {
        m_renderer->Rest();
        if (m_drewSinceRest) {
            m_drewSinceRest = false;
            // Once a screen has settled, what its moves and windows freed goes back to the system.
            heap::ReturnFreedPages();
        }
    }
    return !m_quit;
}

namespace {

// SDL_PollEvent pushes a marker of its own (SDL_POLLSENTINEL) into the queue at every call: it is no
// event to wake for.
bool EventsQueued() {
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_POLLSENTINEL - 1) || SDL_HasEvents(SDL_POLLSENTINEL + 1, SDL_LASTEVENT);
}

} // namespace

int SDLCALL App::WakeOnEvent(void* wake, SDL_Event* event) {
    if (event->type != SDL_POLLSENTINEL) {
        SDL_SemPost(static_cast<SDL_sem*>(wake));
    }
    return 0;
}

void App::SleepUntilPushed(std::optional<double> next) {
    // SDL's offscreen driver cannot sleep in SDL_WaitEvent (it would look every millisecond), so the
    // loop sleeps on m_wake, which every event pushed (a timer, another thread) posts. SDL turns a
    // signal to quit into an event only when the loop looks: the nap is a second at most.
    if (m_wake == nullptr || EventsQueued()) {
        return;
    }
    constexpr double LONGEST_NAP = 1.0;
    const double nap = next ? std::min(*next, LONGEST_NAP) : LONGEST_NAP;
    if (SDL_SemWaitTimeout(m_wake, static_cast<Uint32>(std::max(1.0, std::ceil(nap * 1000.0)))) != 0) {
        return; // the time is up
    }
    while (SDL_SemTryWait(m_wake) == 0) {
    }
    // An event is told of just before it is queued: the moment it takes to arrive.
    for (int i = 0; i < 3 && !EventsQueued(); ++i) {
        SDL_Delay(1);
    }
}

void App::Draw() {
    m_forceDraw = false;
    m_renderer->Draw(m_stage->Surface());
    Present();
}

void App::Present() {
    SDL_RenderPresent(m_sdlRenderer);
    if (m_finishFrame) {
        m_finishFrame();
    }
    ++m_presented;
}

int App::Run() {
    if (!m_options.script.empty()) {
        ScriptRunner runner(*this);
        const std::string error = runner.RunFile(m_options.script);
        if (!error.empty()) {
            Log::Error(error);
            return 1;
        }
        return m_exitCode;
    }
    // About 60 frames a second while something moves; the offscreen driver has no vsync to pace it.
    constexpr double FRAME = 1.0 / 60.0;
    double last = m_clock->Now();
    while (Frame(true)) {
        if (m_stage->IsAnimating()) {
            const double spent = m_clock->Now() - last;
            if (spent < FRAME) {
                SDL_Delay(static_cast<Uint32>((FRAME - spent) * 1000.0));
            }
        }
        last = m_clock->Now();
    }
    return m_exitCode;
}

#ifdef __EMSCRIPTEN__
void App::StartBrowserLoop() {
    // The browser calls a frame at each of its repaints; input never needs waiting for there.
    emscripten_set_main_loop_arg([](void* app) { static_cast<App*>(app)->Frame(false); }, this, 0, 0);
}
#endif

void App::Quit(int exitCode) {
    m_quit = true;
    m_exitCode = exitCode;
}

std::string App::Screenshot(const std::filesystem::path& file) {
    m_renderer->Draw(m_stage->Surface());
    const SDL_Point out = m_renderer->OutputSize();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, out.x, out.y, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!shot) {
        return std::string("screenshot: no memory for the picture: ") + SDL_GetError();
    }
    std::string error;
    if (SDL_RenderReadPixels(m_sdlRenderer, nullptr, SDL_PIXELFORMAT_ABGR8888, shot->pixels, shot->pitch) !=
        0) {
        error = std::string("screenshot: the output cannot be read: ") + SDL_GetError();
    } else {
        std::error_code ec;
        if (file.has_parent_path()) {
            std::filesystem::create_directories(file.parent_path(), ec);
        }
        if (IMG_SavePNG(shot, file.string().c_str()) != 0) {
            error = "screenshot: " + file.string() + ": " + IMG_GetError();
        }
    }
    SDL_FreeSurface(shot);
    Present();
    return error;
}

} // namespace turf
