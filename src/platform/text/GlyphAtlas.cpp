/*
 * Renders glyphs through SDL_ttf, packs them into square textures and maps each font id and
 * codepoint to its place there. Get answers from the map, or renders, pads and uploads the glyph
 * into a place from Reserve, which asks NewPage for a texture when the current page is full. Trim
 * advances the clock, renews the allowance of moves, may begin a new set and drops rested pages.
 * Code that keeps entries or page indexes must watch Changes, because a dropped page takes its
 * entries with it and its index may later name another page.
 */
#include "platform/text/GlyphAtlas.h"

#include "platform/app/Log.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <vector>

namespace turf {

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, FontLibrary& fonts, int pageSize)
    : m_renderer(renderer), m_fonts(fonts), m_pageSize(pageSize) {}

GlyphAtlas::~GlyphAtlas() {
    for (PageSlot& page : m_pages) {
        if (page.texture) {
            SDL_DestroyTexture(page.texture);
        }
    }
}

std::size_t GlyphAtlas::PageCount() const {
    return static_cast<std::size_t>(std::count_if(m_pages.begin(), m_pages.end(),
                                                  [](const PageSlot& p) { return p.texture != nullptr; }));
}

std::size_t GlyphAtlas::PageBytes() const {
    std::size_t bytes = 0;
    for (const PageSlot& page : m_pages) {
        if (page.texture) {
            // Four bytes a pixel: a page of side 512 counts 1,048,576 bytes.
            bytes += static_cast<std::size_t>(page.side) * static_cast<std::size_t>(page.side) * 4;
        }
    }
    return bytes;
}

int GlyphAtlas::NewPage(int side) {
    SDL_Texture* texture =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
    if (!texture) {
        Log::Error(std::string("text: no glyph texture: ") + SDL_GetError());
        return -1;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The place of a page let go is taken again.
    auto free =
        std::find_if(m_pages.begin(), m_pages.end(), [](const PageSlot& p) { return p.texture == nullptr; });
    // Growing the vector may move the PageSlots but leaves their indexes alone, so entries store
    // indexes, and Get takes its reference only after Reserve.
    if (free == m_pages.end()) {
        free = m_pages.insert(m_pages.end(), PageSlot{});
    }
    *free = PageSlot{texture, side, m_now, m_set};
    return static_cast<int>(free - m_pages.begin());
}

void GlyphAtlas::DropPage(int index) {
    PageSlot& page = m_pages[static_cast<std::size_t>(index)];
    SDL_DestroyTexture(page.texture);
    page = PageSlot{};
    ++m_changes;
    // The page's entries must go before its place is taken again, or they would point into a
    // different texture.
    std::erase_if(m_entries, [index](const auto& entry) { return entry.second.page == index; });
    // Without this, Reserve would go on packing into a page that has no texture.
    if (m_shelfPage == index) {
        m_shelfPage = -1;
    }
}

bool GlyphAtlas::Reserve(int w, int h, SDL_Rect& out, int& page) {
    if (w > m_pageSize || h > m_pageSize) {
        // A huge glyph (a title at a large size) gets its own page rather than none.
        page = NewPage(std::max(w, h));
        out = {0, 0, w, h};
        return page >= 0;
    }
    // Glyphs fill a row from left to right. At x 500 on a 512 page a glyph 20 wide would end at
    // 520, so a new row starts below the tallest glyph of the last one. This comes before the
    // height check because it raises m_shelfY.
    if (m_shelfPage >= 0 && m_shelfX + w > m_pageSize) {
        m_shelfX = 0;
        m_shelfY += m_shelfHeight;
        m_shelfHeight = 0;
    }
    if (m_shelfPage < 0 || m_shelfY + h > m_pageSize) {
        m_shelfPage = NewPage(m_pageSize);
        // m_shelfPage is now -1, so the next call tries to create a page again.
        if (m_shelfPage < 0) {
            return false;
        }
        m_shelfX = m_shelfY = m_shelfHeight = 0;
    }
    out = {m_shelfX, m_shelfY, w, h};
    page = m_shelfPage;
    m_shelfX += w;
    m_shelfHeight = std::max(m_shelfHeight, h);
    return true;
}

// The returned reference survives later insertions, but not the erasing of its entry: by DropPage,
// or by a later call for the same glyph that moves it to the new set.
const GlyphAtlas::Entry& GlyphAtlas::Get(FontId fontId, char32_t codepoint) {
    const Key key{fontId, codepoint};
    if (auto it = m_entries.find(key); it != m_entries.end()) {
        if (it->second.page < 0) {
            return it->second;
        }
        PageSlot& page = m_pages[static_cast<std::size_t>(it->second.page)];
        if (page.set == m_set || m_moves <= 0) {
            // With no moves left the glyph is still served from its old page, and marking that
            // page used keeps it from being dropped meanwhile. The raised count tells holders of
            // entries to ask again.
            if (page.set != m_set) {
                ++m_changes; // to move at the next trim
            }
            page.lastUse = m_now;
            return it->second;
        }
        // A glyph still drawn from an older page moves onto the new set.
        --m_moves;
        // The old entry has to go first, because emplace at the end would not replace an existing
        // key.
        m_entries.erase(it);
    }
    Entry entry;
    if (TTF_Font* font = m_fonts.Font(fontId)) {
        SDL_Surface* glyph =
            TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codepoint), SDL_Color{255, 255, 255, 255});
        m_fonts.RenderedFrom(fontId);
        ++m_rendered;
        if (glyph) {
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(glyph);
            if (argb && argb->w > 0 && argb->h > 0) {
                // The glyph with a one-pixel transparent border all round.
                const int w = argb->w + 2;
                const int h = argb->h + 2;
                // The border is white with zero alpha, not black, so that filtering at a glyph's
                // edge fades only the alpha and leaves no dark fringe.
                std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
                                           0x00FFFFFFu);
                // Copied row by row because a surface's pitch may exceed its width in bytes. A
                // glyph 10 wide gives w = 12, so its first row starts at pixel 13: one border row
                // and one border column in.
                for (int y = 0; y < argb->h; ++y) {
                    const Uint32* row = reinterpret_cast<const Uint32*>(
                        static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
                    std::copy(row, row + argb->w,
                              pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * w + 1));
                }
                SDL_Rect rect;
                int page = -1;
                if (Reserve(w, h, rect, page)) {
                    PageSlot& slot = m_pages[static_cast<std::size_t>(page)];
                    SDL_UpdateTexture(slot.texture, &rect, pixels.data(), w * 4);
                    slot.lastUse = m_now;
                    entry.page = page;
                    // The rectangle leaves out the border, so its size is that of the picture
                    // itself.
                    entry.rect = {rect.x + 1, rect.y + 1, argb->w, argb->h};
                    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
                    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(codepoint), &minx, &maxx, &miny, &maxy,
                                           &advance) == 0) {
                        // An ascent of 20 with a glyph top at 24 gives -4; a top at 15 would give
                        // 5, which is cut to 0.
                        entry.offsetY = std::min(0, TTF_FontAscent(font) - maxy);
                    }
                }
            }
            SDL_FreeSurface(argb);
        }
    }
    // A glyph with nothing to show is stored too, with page -1, so it is not rendered at each
    // call.
    return m_entries.emplace(key, entry).first->second;
}

void GlyphAtlas::Trim(double now) {
    m_now = std::max(m_now, now);
    m_moves = MOVES_PER_TRIM;
    // A new set is begun once the last one's predecessors are gone.
    const bool emptying = std::any_of(m_pages.begin(), m_pages.end(),
                                      [this](const PageSlot& p) { return p.texture && p.set != m_set; });
    // The first new set need not wait; later ones do. If one began at 40 seconds, the next begins
    // at 60 at the earliest.
    if (!emptying && PageCount() > MAX_PAGES && (m_set == 0 || m_now - m_setBegun >= SET_EVERY)) {
        ++m_set;
        ++m_changes;
        m_setBegun = m_now;
        // The page being filled belongs to the old set, so the next glyph has to open a page of
        // the new one.
        m_shelfPage = -1;
    }
    std::vector<int> resting;
    std::size_t held = 0;
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        const PageSlot& page = m_pages[i];
        if (!page.texture) {
            continue;
        }
        const double rest = m_now - page.lastUse;
        // Pages of an older set go after REST however few are held; those of the current set go
        // here only after LONG_REST. DropPage empties the place without removing it, so the loop's
        // index stays right.
        if (rest >= LONG_REST || (page.set != m_set && rest >= REST)) {
            DropPage(static_cast<int>(i));
            continue;
        }
        ++held;
        if (m_now - page.lastUse >= REST) {
            resting.push_back(static_cast<int>(i));
        }
    }
    // The longest resting first, until only the pages kept are left.
    std::sort(resting.begin(), resting.end(), [this](int a, int b) {
        return m_pages[static_cast<std::size_t>(a)].lastUse < m_pages[static_cast<std::size_t>(b)].lastUse;
    });
    // With 5 pages held and 4 of them resting, the two longest resting go and 3 stay.
    for (int index : resting) {
        if (held <= KEEP_PAGES) {
            break;
        }
        DropPage(index);
        --held;
    }
}

} // namespace turf
