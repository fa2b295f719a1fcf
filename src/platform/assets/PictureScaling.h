#pragma once

#include <SDL.h>

namespace turf {

// Pictures are rasterised for the 1080×1920 design surface; a smaller window shows them smaller, so
// they are kept at the size they are shown at rather than at full size.
namespace PictureScaling {

// Pictures with fewer pixels than this (icons, buttons, panels, dialogs) are kept at full size whatever
// the window: they cost little, and their thin borders stay as drawn. Backgrounds are larger.
constexpr int SMALL_PICTURE_PIXELS = 1024 * 1024;

// The fraction of a picture's full size to keep for an output showing this many pixels per design
// unit: a quarter step at or above it, from 1/4 to 1 (a window that grows a little does not reload
// every picture, and no picture is kept larger than it was drawn).
float TextureScale(float pixelsPerUnit);

// The size a w×h picture is kept at for a texture scale (each side at least one pixel).
SDL_Point ScaledSize(int w, int h, float scale);

// A copy of an ARGB8888 picture shrunk to w×h (at most its own size), each pixel the average of the
// area it covers with colours weighted by their opacity, so transparent edges do not darken. Nullptr
// when out of memory. The source is left alone.
SDL_Surface* Shrink(SDL_Surface* argb, int w, int h);

// The decoded picture (ABGR8888 or RGB24, as SDL_image reads PNGs, or ARGB8888) as ARGB8888 at
// the size kept for the texture scale, in one pass, when that scale divides its size evenly: full
// size (converted), a half or a quarter (the usual windows). opaque says whether every pixel was.
// Nullptr when the scale does not divide evenly, the format is another, an ARGB8888 picture is
// already as kept, or memory runs out: then convert and Shrink.
SDL_Surface* ShrinkDecoded(SDL_Surface* picture, float scale, bool& opaque);

} // namespace PictureScaling

} // namespace turf
