// Frame time of a busy screen at 1080x1920: 60 pictures, 20 labels, a paragraph typing and a punch
// running, drawn by the real renderer on OpenGL (SDL's offscreen driver, Mesa llvmpipe here) and on
// SDL's software renderer. Prints the median and the 99th percentile of the frame time.
// Run from the build folder (it reads the built content next to it, or $TURF_CONTENT_DIR).
#include "platform/anim/ManualClock.h"
#include "platform/anim/NodeTweens.h"
#include "platform/app/UiStage.h"
#include "platform/assets/AssetLoader.h"
#include "platform/render/UiRenderer.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"
#include "support/BuiltContent.h"

#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

using namespace turf;

std::filesystem::path Content() {
    return bench::BuiltContent("art/assets.json");
}

const char* PARAGRAPH =
    "The rain had not stopped for three days, and the docks smelled of tar and fear. Rosa counted the money "
    "twice, then a third time, because the numbers never agreed with what Sal had promised. "
    "<style=CGOLD>Five "
    "hundred dollars</style> by Friday, he had said, or the Widow would hear of it. Outside, a truck idled "
    "with its "
    "lights off; somebody was waiting for somebody. She folded the notes into the ledger, put the ledger "
    "under "
    "the floorboard, and told Mickey to keep the door shut and his mouth shut too. Tonight the city belonged "
    "to "
    "whoever stayed awake longest, and she meant to.";

// Both anchors sit on the parent's origin corner, so the size delta is the node's whole size, and
// the centred pivot makes x and y its middle. The button at 540, 80 with size 500 by 140 therefore
// spans 290 to 790 across and 10 to 150 in y.
Node& Place(Node& parent, const std::string& name, float x, float y, float w, float h) {
    Node& n = parent.AddChild(name);
    n.Rect().SetAnchors({0, 0}, {0, 0});
    n.Rect().SetPivot({0.5f, 0.5f});
    n.Rect().SetAnchoredPosition({x, y});
    n.Rect().SetSizeDelta({w, h});
    return n;
}

// Builds the screen once, draws it once untimed, then steps a hand-driven clock through the
// benchmark loop and keeps its own list of frame times, since percentiles need every single frame
// and not the average the library reports.
void BusyFrame(benchmark::State& state, const char* driver) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        // The message is taken before SDL_Quit, while SDL still holds it; returning without
        // entering the loop is allowed once the run is marked as skipped.
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1080, 1920, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    // SDL reads this hint when it creates a renderer with index -1, so it has to be set before
    // that call.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        SDL_Quit();
        return;
    }
    {
        // The loader, fonts and renderers live in this inner block so that they are gone before
        // the SDL renderer they were given is destroyed below.
        const std::filesystem::path content = Content();
        AssetLoader assets(renderer, content);
        FontLibrary fonts(content / "fonts");
        TextRenderer text(renderer, fonts);
        UiRenderer ui(renderer, assets, text);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        ui.SetOutputSize(w, h);
        ManualClock clock;
        UiStage stage(clock);
        auto screen = std::make_unique<Node>("Busy");
        // Anchors from 0 to 1 with no size delta make the root fill its parent.
        screen->Rect().SetAnchors({0, 0}, {1, 1});
        screen->Rect().SetSizeDelta({0, 0});
        screen->Add<Picture>("bg/management");
        const char* sprites[] = {"icon/money",   "icon/thugs",    "icon/respect",
                                 "ui/star_full", "ui/place_full", "ui/button"};
        // Six to a row, 180 apart, with rows 110 apart: picture 58 is in column 4 of row 9, at x
        // 810 and y 810. The sprite changes from each picture to the next.
        for (int i = 0; i < 59; ++i) {
            Node& p = Place(*screen, std::string("P").append(std::to_string(i)),
                            90.0f + static_cast<float>(i % 6) * 180.0f,
                            1800.0f - static_cast<float>(i / 6) * 110.0f, 150, 100);
            // Opacity runs from 0.6 to 0.96 in steps of 0.04, so each of these pictures has to be
            // blended.
            p.Add<Picture>(sprites[i % 6]).SetOpacity(0.6f + 0.04f * static_cast<float>(i % 10));
        }
        // Two columns, at x 270 and 810, in ten rows from y 1750 down to 760; they overlap the
        // pictures' grid.
        for (int i = 0; i < 20; ++i) {
            Node& l = Place(*screen, std::string("L").append(std::to_string(i)),
                            270.0f + static_cast<float>(i % 2) * 540.0f,
                            1750.0f - static_cast<float>(i / 2) * 110.0f, 500, 80);
            l.Add<Label>(std::string("Mission ")
                             .append(std::to_string(i + 1))
                             .append(": <style=CGOLD>")
                             .append(std::to_string(100 * i))
                             .append(" $</style>"))
                .SetFontSize(44);
        }
        Node& story = Place(*screen, "Story", 540, 420, 1000, 560);
        Label& storyLabel = story.Add<Label>(PARAGRAPH);
        storyLabel.SetFace("serif");
        storyLabel.SetFontSize(40);
        Node& button = Place(*screen, "Button", 540, 80, 500, 140);
        button.Add<Picture>("ui/button");
        stage.SetScreen(std::move(screen));
        ui.Draw(stage.Surface()); // first frame: pictures and glyphs load
        SDL_RenderPresent(renderer);

        std::vector<double> times;
        for (auto _ : state) {
            // Nothing runs on the first pass, so both animations start here. Starting them comes
            // before the clock reading below and stays out of the percentiles.
            if (!stage.IsAnimating()) {
                TypeText(stage.Animator(), storyLabel, PARAGRAPH, 8.0);
                PunchScale(stage.Animator(), button.Rect(), {0.2f, 0.2f}, 0.5)->SetLoops(-1);
            }
            const auto start = std::chrono::steady_clock::now();
            // A fixed step moves the animations equally far in each frame, however long the
            // drawing took, so both back ends go through the same states.
            clock.Advance(1.0 / 60.0);
            stage.Update();
            ui.Draw(stage.Surface());
            // The GL back end queues work; reading a pixel back waits until the driver has drawn it all.
            Uint32 pixel = 0;
            const SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
            SDL_RenderPresent(renderer);
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(times.begin(), times.end());
        if (!times.empty()) {
            // With 300 frames the sorted indexes are 150 and 297. With 60 they are 30 and 59, so
            // there the 99th percentile is simply the slowest frame.
            state.counters["median_ms"] = times[times.size() / 2];
            state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
            state.counters["drawn"] = static_cast<double>(ui.DrawnCount());
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

void BM_BusyFrameOpenGL(benchmark::State& state) {
    BusyFrame(state, "opengl");
}
void BM_BusyFrameSoftware(benchmark::State& state) {
    BusyFrame(state, "software");
}
// The fixed counts stand for 5 s and 1 s of animation at 60 steps a second.
BENCHMARK(BM_BusyFrameOpenGL)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_BusyFrameSoftware)->Unit(benchmark::kMillisecond)->Iterations(60);

// Laying out a 600-character paragraph, and one typing frame of it (one more glyph shown, drawn).
void BM_TextLayout600(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        FontLibrary fonts(Content() / "fonts");
        Node node("Story");
        Label& label = node.Add<Label>(PARAGRAPH);
        label.SetFace("serif");
        label.SetFontSize(40);
        state.counters["chars"] = label.GlyphCount();
        for (auto _ : state) {
            // The layouter is called directly, with no text renderer in between, so each pass
            // times a full layout.
            TextLayout layout = TextLayouter::Layout(label, fonts, 1000, 600, 1.0f);
            benchmark::DoNotOptimize(layout.glyphs.data());
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_TextLayout600)->Unit(benchmark::kMicrosecond);

void BM_TypingFrame(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1080, 1920, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        SDL_Quit();
        return;
    }
    {
        FontLibrary fonts(Content() / "fonts");
        TextRenderer text(renderer, fonts);
        Node node("Story");
        node.Rect().SetSizeDelta({1000, 600});
        Label& label = node.Add<Label>(PARAGRAPH);
        label.SetFace("serif");
        label.SetFontSize(40);
        const SDL_FRect box{40, 40, 1000, 600};
        // Drawn once before the loop, so that the first layout and the first use of the glyphs
        // stay out of the timing.
        text.Draw(label, box, 1.0f, 1.0f);
        int shown = 0;
        for (auto _ : state) {
            // The count runs from 0 to the full text and wraps: with 5 glyphs it goes 1, 2, 3, 4,
            // 5, 0, 1. The added 1 lets the whole text be shown and keeps the divisor above zero
            // for an empty label.
            shown = (shown + 1) % (label.GlyphCount() + 1);
            label.SetVisibleGlyphs(shown);
            label.SetRevealSubstitutes(U"#@");
            text.Draw(label, box, 1.0f, 1.0f);
            Uint32 pixel = 0;
            const SDL_Rect one{0, 0, 1, 1};
            // Reading a pixel back waits for the queued drawing, so its cost falls within the pass
            // that asked for it.
            SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        }
        // Set against the number of passes, this tells whether showing one more glyph costs a new
        // layout.
        state.counters["layouts"] = static_cast<double>(text.LayoutCount());
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
BENCHMARK(BM_TypingFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
