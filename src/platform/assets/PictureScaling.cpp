/*
 * Picks the size a picture is kept at and shrinks decoded pixels to it. TextureScale turns the
 * output's density into a fraction and ScaledSize turns that into pixels. ShrinkDecoded handles
 * whole factors of 1, 2 and 4 straight from the decoded format, while Shrink takes ARGB8888 to
 * other sizes by averaging fractional areas. Both use ShrinkByWhole for whole blocks and return a
 * new surface that the caller must free, so nullptr means the source is still the only picture.
 */
#include "platform/assets/PictureScaling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace turf::PictureScaling {

float TextureScale(float pixelsPerUnit) {
    // Written as a negated test so that NaN, which fails every comparison, also ends up at full
    // size.
    if (!(pixelsPerUnit > 0.0f)) {
        return 1.0f;
    }
    // Rounds up to the next quarter, so a picture is not kept noticeably smaller than shown: 0.51
    // gives ceil(2.039) = 3 steps, or 0.75. The small subtraction absorbs float noise, so a value
    // a hair above 0.5 stays at 2 steps instead of jumping to 3.
    const float steps = std::ceil(pixelsPerUnit * 4.0f - 1e-3f);
    return std::clamp(steps / 4.0f, 0.25f, 1.0f);
}

SDL_Point ScaledSize(int w, int h, float scale) {
    if (scale >= 1.0f) {
        return {w, h};
    }
    // Each side is rounded on its own and held to at least one pixel: at a scale of 0.25 a side of
    // 1 rounds to 0 and is raised to 1.
    return {std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * scale))),
            std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * scale)))};
}

namespace {

// How much of each source pixel along one side falls into each target pixel.
struct Span {
    // Index of the first source pixel covered; weights[k] belongs to source pixel first + k.
    int first = 0;
    std::vector<float> weights;
};

// Cuts a side of `from` pixels into `to` equal stretches and records the overlap with each source
// pixel. From 5 to 2 the step is 2.5: the first span starts at 0 with weights 1, 1, 0.5 and the
// second starts at 2 with 0.5, 1, 1. Pixel 2 is shared, and the weights of a span add up to the
// step.
std::vector<Span> Spans(int from, int to) {
    std::vector<Span> spans(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int t = 0; t < to; ++t) {
        const double a = t * step;
        // Capped so that rounding in the last product cannot reach past the final source pixel.
        const double b = std::min<double>(from, (t + 1) * step);
        Span& s = spans[static_cast<std::size_t>(t)];
        s.first = static_cast<int>(std::floor(a));
        for (int i = s.first; i < from && i < b; ++i) {
            s.weights.push_back(static_cast<float>(std::min<double>(b, i + 1) - std::max<double>(a, i)));
        }
    }
    return spans;
}

// Reads a pixel of a decoded picture as 0xAARRGGBB.
struct Argb32 {
    // ARGB8888 is a packed format in SDL, so reading a native 32-bit value gives this layout on
    // either byte order.
    static std::uint32_t At(const std::uint8_t* p) { return *reinterpret_cast<const std::uint32_t*>(p); }
    static constexpr int BYTES = 4;
    static constexpr bool OPAQUE = false;
};
struct Abgr32 { // bytes R, G, B, A: PNGs with alpha
    static std::uint32_t At(const std::uint8_t* p) {
        return std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
    }
    static constexpr int BYTES = 4;
    static constexpr bool OPAQUE = false;
};
struct Rgb24 { // bytes R, G, B: opaque PNGs
    static std::uint32_t At(const std::uint8_t* p) {
        return 0xFF000000u | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
    }
    static constexpr int BYTES = 3;
    static constexpr bool OPAQUE = true;
};

// The usual case, a window a half or a quarter of the design size: each target pixel is a K×K block.
template <typename Pixel, int K>
bool ShrinkByWhole(const SDL_Surface* src, SDL_Surface* out) {
    // Source pixels per block. The largest weighted sum is 255 * 255 * 16 = 1,040,400 for K = 4,
    // well within 32 bits.
    constexpr std::uint32_t N = K * K;
    bool opaque = true;
    for (int ty = 0; ty < out->h; ++ty) {
        auto* dst =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) + ty * out->pitch);
        const auto* top = static_cast<const std::uint8_t*>(src->pixels) + ty * K * src->pitch;
        for (int tx = 0; tx < out->w; ++tx) {
            // Plain sums, and sums weighted by opacity for blocks that are partly transparent.
            std::uint32_t a = 0, r = 0, g = 0, b = 0, wr = 0, wg = 0, wb = 0;
            for (int dy = 0; dy < K; ++dy) {
                const std::uint8_t* row = top + dy * src->pitch + tx * K * Pixel::BYTES;
                for (int dx = 0; dx < K; ++dx) {
                    const std::uint32_t p = Pixel::At(row + dx * Pixel::BYTES);
                    const std::uint32_t pr = (p >> 16) & 0xFF, pg = (p >> 8) & 0xFF, pb = p & 0xFF;
                    r += pr;
                    g += pg;
                    b += pb;
                    if constexpr (!Pixel::OPAQUE) {
                        const std::uint32_t pa = p >> 24;
                        a += pa;
                        wr += pr * pa;
                        wg += pg * pa;
                        wb += pb * pa;
                    }
                }
            }
            // Formats without alpha never add to `a`, hence the separate test. Adding N / 2 rounds
            // the integer division to nearest: with K = 2 a channel sum of 510 becomes 512 / 4 =
            // 128.
            if (Pixel::OPAQUE || a == 255 * N) {
                dst[tx] = 0xFF000000u | ((r + N / 2) / N) << 16 | ((g + N / 2) / N) << 8 | ((b + N / 2) / N);
                continue;
            }
            opaque = false;
            std::uint32_t pixel = 0;
            // Colour is divided by the summed opacity and alpha by the pixel count. One opaque red
            // pixel among three clear ones gives a = 255 and wr = 65025, so red stays 255 while
            // alpha becomes 257 / 4 = 64. A wholly clear block stays 0, which also avoids dividing
            // by zero.
            if (a > 0) {
                const float inv = 1.0f / static_cast<float>(a);
                auto byte = [inv](std::uint32_t v) {
                    return std::min<std::uint32_t>(
                        255, static_cast<std::uint32_t>(static_cast<float>(v) * inv + 0.5f));
                };
                pixel = ((a + N / 2) / N) << 24 | byte(wr) << 16 | byte(wg) << 8 | byte(wb);
            }
            dst[tx] = pixel;
        }
    }
    return opaque;
}

template <typename Pixel>
bool ShrinkByWhole(const SDL_Surface* src, SDL_Surface* out, int k) {
    switch (k) {
    case 2:
        return ShrinkByWhole<Pixel, 2>(src, out);
    case 4:
        return ShrinkByWhole<Pixel, 4>(src, out);
    default: // full size: converted, and its opacity found, in the same pass
        return ShrinkByWhole<Pixel, 1>(src, out);
    }
}

} // namespace

SDL_Surface* ShrinkDecoded(SDL_Surface* picture, float scale, bool& opaque) {
    const SDL_Point kept = ScaledSize(picture->w, picture->h, scale);
    // A picture of 1080×1920 at 0.5 is kept at 540×960, so k is 2. At 0.75 it is kept at 810 wide,
    // which leaves a remainder and is turned down. Both sides must give the same k, because the
    // blocks are square.
    const int k = picture->w / kept.x;
    if (picture->w % kept.x != 0 || picture->h % kept.y != 0 || picture->h / kept.y != k ||
        (k != 1 && k != 2 && k != 4)) {
        return nullptr;
    }
    if (k == 1 && picture->format->format == SDL_PIXELFORMAT_ARGB8888) {
        return nullptr; // already as kept
    }
    // The pointer's third parameter selects the ShrinkByWhole overload that takes k at run time.
    bool (*shrink)(const SDL_Surface*, SDL_Surface*, int) = nullptr;
    switch (picture->format->format) {
    case SDL_PIXELFORMAT_ARGB8888:
        shrink = ShrinkByWhole<Argb32>;
        break;
    case SDL_PIXELFORMAT_ABGR8888:
        shrink = ShrinkByWhole<Abgr32>;
        break;
    case SDL_PIXELFORMAT_RGB24:
        shrink = ShrinkByWhole<Rgb24>;
        break;
    default:
        return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, kept.x, kept.y, 32, SDL_PIXELFORMAT_ARGB8888);
    // opaque is written only here, so after a nullptr result the caller must find the opacity
    // another way.
    if (out) {
        opaque = shrink(picture, out, k);
    }
    return out;
}

SDL_Surface* Shrink(SDL_Surface* argb, int w, int h) {
    if (!argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888) {
        return nullptr;
    }
    // Clamping means this never enlarges: a larger request yields the source's own size on that
    // side.
    w = std::clamp(w, 1, argb->w);
    h = std::clamp(h, 1, argb->h);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        return nullptr;
    }
    // Exact halves and quarters take the integer path; its opacity result is not needed here.
    if (argb->w % w == 0 && argb->h % h == 0 && argb->w / w == argb->h / h &&
        (argb->w / w == 2 || argb->w / w == 4)) {
        ShrinkByWhole<Argb32>(argb, out, argb->w / w);
        return out;
    }
    const std::vector<Span> cols = Spans(argb->w, w);
    const std::vector<Span> rows = Spans(argb->h, h);
    // One target row at a time: the source rows it covers summed into a row of opacity-weighted
    // colours, then each run of that row summed into a target pixel.
    std::vector<float> sum(static_cast<std::size_t>(argb->w) * 4);
    // Source pixels per target pixel, equal to the product of a row span's and a column span's
    // total weight. From 5×5 to 2×2 it is 6.25.
    const float area = static_cast<float>(argb->w) / static_cast<float>(w) * static_cast<float>(argb->h) /
                       static_cast<float>(h);
    for (int ty = 0; ty < h; ++ty) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        const Span& rs = rows[static_cast<std::size_t>(ty)];
        for (std::size_t k = 0; k < rs.weights.size(); ++k) {
            const float wy = rs.weights[k];
            const auto* src =
                reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                       (rs.first + static_cast<int>(k)) * argb->pitch);
            float* acc = sum.data();
            for (int x = 0; x < argb->w; ++x, acc += 4) {
                const std::uint32_t p = src[x];
                const float a = static_cast<float>(p >> 24) * wy;
                // The row weight is folded into the opacity, so the colour sums below carry both.
                acc[0] += a;
                acc[1] += static_cast<float>((p >> 16) & 0xFF) * a;
                acc[2] += static_cast<float>((p >> 8) & 0xFF) * a;
                acc[3] += static_cast<float>(p & 0xFF) * a;
            }
        }
        auto* dst =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) + ty * out->pitch);
        for (int tx = 0; tx < w; ++tx) {
            const Span& cs = cols[static_cast<std::size_t>(tx)];
            float a = 0, r = 0, g = 0, b = 0;
            for (std::size_t k = 0; k < cs.weights.size(); ++k) {
                const float wx = cs.weights[k];
                const float* acc = sum.data() + static_cast<std::size_t>(cs.first + static_cast<int>(k)) * 4;
                a += acc[0] * wx;
                r += acc[1] * wx;
                g += acc[2] * wx;
                b += acc[3] * wx;
            }
            std::uint32_t pixel = 0;
            if (a > 0.0f) {
                auto byte = [](float v) {
                    return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0l, 255l));
                };
                // Alpha is averaged over the whole area, colour only over the opacity found in it.
                // If 2.5 of 6.25 source pixels are opaque and the rest clear, alpha is 255 * 2.5 /
                // 6.25 = 102 and the colour keeps its full strength.
                pixel = byte(a / area) << 24 | byte(r / a) << 16 | byte(g / a) << 8 | byte(b / a);
            }
            dst[tx] = pixel;
        }
    }
    return out;
}

} // namespace turf::PictureScaling
