/*
 * Numbers texture fillings from one process-wide atomic counter and keeps each number in the
 * texture's user data pointer.
 */
#include "platform/render/TextureContent.h"

#include <atomic>

namespace turf {

namespace {

std::atomic<std::uint64_t> g_lastContent{0};

} // namespace

void MarkTextureContent(SDL_Texture* texture) {
    if (texture) {
        // Incremented before use, so numbering starts at 1.
        SDL_SetTextureUserData(texture, reinterpret_cast<void*>(static_cast<std::uintptr_t>(++g_lastContent)));
    }
}

std::uint64_t TextureContent(SDL_Texture* texture) {
    return texture ? static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(texture)))
                   : 0;
}

} // namespace turf
