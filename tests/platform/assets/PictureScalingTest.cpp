#include "platform/assets/PictureScaling.h"

#include <SDL.h>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace turf {
namespace {

using namespace PictureScaling;

TEST(PictureScalingTest, PicturesAreKeptAtTheQuarterStepAboveTheirDrawnSize) {
    struct Case {
        float pixelsPerUnit;
        float scale;
    };
    for (const Case c : {Case{0.5f, 0.5f}, Case{0.52f, 0.75f}, Case{0.36f, 0.5f}, Case{0.1f, 0.25f},
                         Case{0.75f, 0.75f}, Case{1.0f, 1.0f}, Case{2.0f, 1.0f}, Case{0.0f, 1.0f}}) {
        EXPECT_FLOAT_EQ(TextureScale(c.pixelsPerUnit), c.scale) << c.pixelsPerUnit;
    }
    EXPECT_EQ(ScaledSize(1080, 1920, 0.5f).x, 540);
    EXPECT_EQ(ScaledSize(1080, 1920, 0.5f).y, 960);
    EXPECT_EQ(ScaledSize(3, 1, 0.25f).y, 1); // never below a pixel
    EXPECT_EQ(ScaledSize(3480, 1920, 1.0f).x, 3480);
}

// A picture in any of the formats SDL_image decodes PNGs to, from 0xAARRGGBB pixels.
SDL_Surface* Make(int w, int h, Uint32 format, const std::vector<std::uint32_t>& argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, SDL_BITSPERPIXEL(format), format);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = argb[static_cast<std::size_t>(y * w + x)];
            const Uint32 v = SDL_MapRGBA(s->format, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, p >> 24);
            auto* at = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
            SDL_memcpy(at, &v, s->format->BytesPerPixel); // little-endian: the low bytes
        }
    }
    return s;
}

std::uint32_t Pixel(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

TEST(PictureScalingTest, HalvingAveragesEachBlockWithoutDarkeningTransparentEdges) {
    // Left block: white over transparent black (an anti-aliased edge); right block: opaque red and blue.
    const std::vector<std::uint32_t> px = {0xFFFFFFFF, 0x00000000, 0xFFFF0000, 0xFF0000FF,
                                           0xFFFFFFFF, 0x00000000, 0xFFFF0000, 0xFF0000FF};
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888}) {
        SDL_Surface* src = Make(4, 2, format, px);
        bool opaque = true;
        SDL_Surface* out = ShrinkDecoded(src, 0.5f, opaque);
        ASSERT_NE(out, nullptr) << SDL_GetPixelFormatName(format);
        EXPECT_EQ(out->w, 2);
        EXPECT_EQ(out->h, 1);
        EXPECT_EQ(Pixel(out, 0, 0), 0x80FFFFFFu) << SDL_GetPixelFormatName(format); // white, half seen
        EXPECT_EQ(Pixel(out, 1, 0), 0xFF800080u);
        EXPECT_FALSE(opaque);
        SDL_FreeSurface(out);
        SDL_FreeSurface(src);
    }
    // An opaque picture stays opaque; the general path gives the same as the fast one.
    SDL_Surface* rgb = Make(
        4, 2, SDL_PIXELFORMAT_RGB24,
        {0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF});
    bool opaque = false;
    SDL_Surface* fast = ShrinkDecoded(rgb, 0.5f, opaque);
    ASSERT_NE(fast, nullptr);
    EXPECT_TRUE(opaque);
    EXPECT_EQ(Pixel(fast, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(Pixel(fast, 1, 0), 0xFF008080u);
    SDL_Surface* whole = ShrinkDecoded(rgb, 1.0f, opaque); // at full size: converted
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(Pixel(whole, 2, 1), 0xFF00FF00u);
    EXPECT_TRUE(opaque);
    SDL_FreeSurface(whole);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rgb, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* slow = Shrink(argb, 2, 1);
    EXPECT_EQ(Pixel(slow, 1, 0), Pixel(fast, 1, 0));
    SDL_FreeSurface(slow);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(fast);
    SDL_FreeSurface(rgb);
}

TEST(PictureScalingTest, UnevenShrinksCoverEveryPixelByTheShareItFalls) {
    // Three columns into two: the middle one is split between both.
    SDL_Surface* src = Make(3, 1, SDL_PIXELFORMAT_ARGB8888, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF});
    bool opaque = false;
    EXPECT_EQ(ShrinkDecoded(src, 0.75f, opaque), nullptr); // not an even division: the general path
    SDL_Surface* out = Shrink(src, 2, 1);
    ASSERT_NE(out, nullptr);
    // 1 red + 0.5 green over 1.5 pixels, and 0.5 green + 1 blue.
    EXPECT_EQ(Pixel(out, 0, 0), 0xFFAA5500u);
    EXPECT_EQ(Pixel(out, 1, 0), 0xFF0055AAu);
    SDL_FreeSurface(out);
    SDL_FreeSurface(src);
}

} // namespace
} // namespace turf
