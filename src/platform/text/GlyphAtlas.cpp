#include "platform/text/GlyphAtlas.h"

#include "platform/app/Log.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <vector>

namespace turf {

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, int pageSize) : m_renderer(renderer), m_pageSize(pageSize) {}

GlyphAtlas::~GlyphAtlas() {
    for (SDL_Texture* t : m_pages) {
        SDL_DestroyTexture(t);
    }
}

SDL_Texture* GlyphAtlas::NewPage(int side) {
    SDL_Texture* page =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
    if (!page) {
        Log::Error(std::string("text: no glyph texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
    m_pages.push_back(page);
    m_pageSizes.push_back(side);
    return page;
}

bool GlyphAtlas::Reserve(int w, int h, SDL_Rect& out, int& page) {
    if (w > m_pageSize || h > m_pageSize) {
        // A huge glyph (a title at a large size) gets its own page rather than none.
        if (!NewPage(std::max(w, h))) {
            return false;
        }
        page = static_cast<int>(m_pages.size()) - 1;
        out = {0, 0, w, h};
        return true;
    }
    if (m_shelfPage >= 0 && m_shelfX + w > m_pageSize) {
        m_shelfX = 0;
        m_shelfY += m_shelfHeight;
        m_shelfHeight = 0;
    }
    if (m_shelfPage < 0 || m_shelfY + h > m_pageSize) {
        if (!NewPage(m_pageSize)) {
            return false;
        }
        m_shelfPage = static_cast<int>(m_pages.size()) - 1;
        m_shelfX = m_shelfY = m_shelfHeight = 0;
    }
    out = {m_shelfX, m_shelfY, w, h};
    page = m_shelfPage;
    m_shelfX += w;
    m_shelfHeight = std::max(m_shelfHeight, h);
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
                // The glyph with a one-pixel transparent border all round.
                const int w = argb->w + 2;
                const int h = argb->h + 2;
                std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
                                           0x00FFFFFFu);
                for (int y = 0; y < argb->h; ++y) {
                    const Uint32* row = reinterpret_cast<const Uint32*>(
                        static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
                    std::copy(row, row + argb->w,
                              pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * w + 1));
                }
                SDL_Rect rect;
                int page = -1;
                if (Reserve(w, h, rect, page)) {
                    SDL_UpdateTexture(m_pages[static_cast<std::size_t>(page)], &rect, pixels.data(), w * 4);
                    entry.page = page;
                    entry.rect = {rect.x + 1, rect.y + 1, argb->w, argb->h};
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
