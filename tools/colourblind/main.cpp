// turf_colourblind FILE.png... Writes FILE.deutan.png and FILE.protan.png beside each picture: the
// picture as a player with deuteranopia or protanopia sees it (the full-severity simulation of Machado,
// Oliveira and Fernandes, 2009, applied in linear light). Exits non-zero when a picture cannot be read
// or written, naming it.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// Each row gives one output channel as weights of linear red, green and blue. Each row adds up to
// 1 within rounding (0.367322 + 0.860646 - 0.227968 = 1), so greys and white stay as they are.
constexpr Matrix DEUTERANOPIA{{{0.367322f, 0.860646f, -0.227968f},
                               {0.280085f, 0.672501f, 0.047413f},
                               {-0.011820f, 0.042940f, 0.968881f}}};
constexpr Matrix PROTANOPIA{{{0.152286f, 1.052583f, -0.204868f},
                             {0.114503f, 0.786281f, 0.099216f},
                             {-0.003882f, -0.048116f, 1.051998f}}};

float ToLinear(Uint8 value) {
    const float c = static_cast<float>(value) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Clamps first because the negative weights can leave the range: pure blue under DEUTERANOPIA
// gives red -0.228, which becomes 0. The rounded result then fits a byte.
Uint8 ToSrgb(float linear) {
    const float c = std::clamp(linear, 0.0f, 1.0f);
    const float s = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
    return static_cast<Uint8>(std::lround(s * 255.0f));
}

// Works on a converted copy, so main can pass the same picture once per matrix. RGBA32 means red,
// green, blue, alpha in byte order on any machine; alpha is left as it was.
bool Simulate(SDL_Surface* source, const Matrix& m, const std::string& out) {
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (copy == nullptr) {
        return false;
    }
    SDL_LockSurface(copy);
    for (int y = 0; y < copy->h; ++y) {
        // Rows are pitch bytes apart, which may be more than four times the width.
        auto* row = static_cast<Uint8*>(copy->pixels) + y * copy->pitch;
        for (int x = 0; x < copy->w; ++x) {
            Uint8* p = row + x * 4;
            // All three channels are read before one is written, since each output needs all the
            // inputs.
            const float rgb[3] = {ToLinear(p[0]), ToLinear(p[1]), ToLinear(p[2])};
            for (int c = 0; c < 3; ++c) {
                p[c] = ToSrgb(m[c][0] * rgb[0] + m[c][1] * rgb[1] + m[c][2] * rgb[2]);
            }
        }
    }
    SDL_UnlockSurface(copy);
    const bool saved = IMG_SavePNG(copy, out.c_str()) == 0;
    SDL_FreeSurface(copy);
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: turf_colourblind FILE.png...\n");
        return 2;
    }
    // A failed picture is counted and the rest still run; the exit code is then 1, while 2 means
    // no file was given.
    int failures = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string file = argv[i];
        SDL_Surface* picture = IMG_Load(file.c_str());
        if (picture == nullptr) {
            std::fprintf(stderr, "turf_colourblind: %s: cannot be read: %s\n", file.c_str(), IMG_GetError());
            ++failures;
            continue;
        }
        // "a.png" gives "a.deutan.png". The match is case-sensitive, so "A.PNG" keeps its ending
        // and gives "A.PNG.deutan.png".
        const std::string stem = file.size() > 4 && file.ends_with(".png") ? file.substr(0, file.size() - 4) : file;
        for (const auto& [name, matrix] : {std::pair{".deutan.png", &DEUTERANOPIA}, {".protan.png", &PROTANOPIA}}) {
            if (!Simulate(picture, *matrix, stem + name)) {
                std::fprintf(stderr, "turf_colourblind: %s%s: cannot be written: %s\n", stem.c_str(), name,
                             IMG_GetError());
                ++failures;
            }
        }
        SDL_FreeSurface(picture);
    }
    return failures == 0 ? 0 : 1;
}
