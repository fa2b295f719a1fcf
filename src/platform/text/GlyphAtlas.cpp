#include "platform/text/GlyphAtlas.h"

#include "platform/app/Log.h"

#include <SDL_ttf.h>
#include <algorithm>

namespace turf {

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, int pageSize) : m_renderer(renderer), m_pageSize(pageSize) {}

GlyphAtlas::~GlyphAtlas() {
    for (SDL_Texture* t : m_pages) {
        SDL_DestroyTexture(t);
    }
}

bool GlyphAtlas::Reserve(int w, int h, SDL_Rect& out) {
    constexpr int gap = 1; // keeps neighbours from bleeding in when scaled
    if (w + gap > m_pageSize || h + gap > m_pageSize) {
        return false;
    }
    if (m_pages.empty() || m_shelfX + w + gap > m_pageSize) {
        m_shelfX = 0;
        m_shelfY += m_shelfHeight;
        m_shelfHeight = 0;
    }
    if (m_pages.empty() || m_shelfY + h + gap > m_pageSize) {
        SDL_Texture* page = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                              m_pageSize, m_pageSize);
        if (!page) {
            Log::Error(std::string("text: no glyph texture: ") + SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
        // Start transparent so the gaps between glyphs never show.
        std::vector<Uint32> clear(static_cast<std::size_t>(m_pageSize) * m_pageSize, 0x00FFFFFFu);
        SDL_UpdateTexture(page, nullptr, clear.data(), m_pageSize * 4);
        m_pages.push_back(page);
        m_shelfX = m_shelfY = m_shelfHeight = 0;
    }
    out = {m_shelfX, m_shelfY, w, h};
    m_shelfX += w + gap;
    m_shelfHeight = std::max(m_shelfHeight, h + gap);
    return true;
}

const GlyphAtlas::Entry& GlyphAtlas::Get(TTF_Font* font, char32_t codepoint) {
    const Key key{font, codepoint};
    if (auto it = m_entries.find(key); it != m_entries.end()) {
        return it->second;
    }
    Entry entry;
    if (font) {
        SDL_Surface* glyph =
            TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codepoint), SDL_Color{255, 255, 255, 255});
        if (glyph) {
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(glyph);
            if (argb && argb->w > 0 && argb->h > 0) {
                SDL_Rect rect;
                if (Reserve(argb->w, argb->h, rect)) {
                    SDL_UpdateTexture(m_pages.back(), &rect, argb->pixels, argb->pitch);
                    entry.page = static_cast<int>(m_pages.size()) - 1;
                    entry.rect = rect;
                    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
                    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(codepoint), &minx, &maxx, &miny, &maxy,
                                           &advance) == 0) {
                        entry.offsetY = std::min(0, TTF_FontAscent(font) - maxy);
                    }
                }
            }
            SDL_FreeSurface(argb);
        }
    }
    return m_entries.emplace(key, entry).first->second;
}

} // namespace turf
