// Loading one picture from its PNG to a texture, as a screen's first frame does: the full-screen
// background of the main menu and a button, kept at full size (a 1080x1920 output), at half size
// (540x960, the usual window) and at three quarters (a window in between). Counters: the texture's
// pixels. Drawn on SDL's software renderer, so the figure is the decoding and not a GPU's upload.
// Run from the build folder (it reads the built content next to it, or $TURF_CONTENT_DIR).
#include "platform/assets/AssetLoader.h"
#include "support/BuiltContent.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace turf;

std::filesystem::path Content() {
    return bench::BuiltContent("art/assets.json");
}

void LoadPicture(benchmark::State& state, const std::string& name, float pixelsPerUnit) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    {
        AssetLoader assets(renderer, Content());
        assets.SetPixelsPerUnit(pixelsPerUnit);
        SDL_Point kept{};
        for (auto _ : state) {
            PictureHandle h = assets.Load(name);
            if (!h) {
                state.SkipWithError(("no picture " + name).c_str());
                break;
            }
            kept = assets.TextureSize(name);
            assets.Release(h);
        }
        state.counters["texture_pixels"] = static_cast<double>(kept.x) * kept.y;
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

void BM_Background(benchmark::State& state) {
    LoadPicture(state, "bg/main_menu", static_cast<float>(state.range(0)) / 100.0f);
}
BENCHMARK(BM_Background)->Arg(100)->Arg(75)->Arg(50)->Unit(benchmark::kMillisecond);

// SDL_image's reading of the PNG alone, for comparison.
void BM_BackgroundPngOnly(benchmark::State& state) {
    const std::string file = (Content() / "art" / "bg" / "main_menu.png").string();
    for (auto _ : state) {
        SDL_Surface* s = IMG_Load(file.c_str());
        if (!s) {
            state.SkipWithError(IMG_GetError());
            break;
        }
        SDL_FreeSurface(s);
    }
}
BENCHMARK(BM_BackgroundPngOnly)->Unit(benchmark::kMillisecond);

void BM_Button(benchmark::State& state) {
    LoadPicture(state, "ui/button", static_cast<float>(state.range(0)) / 100.0f);
}
BENCHMARK(BM_Button)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (SDL_Init(0) != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    IMG_Quit();
    SDL_Quit();
    return 0;
}
