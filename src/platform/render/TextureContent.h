#pragma once

#include <SDL.h>
#include <cstdint>

namespace turf {

// A number for what a texture holds, kept on the texture itself: given when its pixels are filled,
// and never given twice. The renderer keeps a picture of what it drew from textures; a texture
// destroyed and another made at the same address, or one filled again, gets a new number, so what was
// kept of the old one is never shown for it.
void MarkTextureContent(SDL_Texture* texture);
// The texture's number, or 0 for a texture never marked (whose pixels nothing vouches for).
std::uint64_t TextureContent(SDL_Texture* texture);

} // namespace turf
