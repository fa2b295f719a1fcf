#pragma once

#include "platform/text/FontLibrary.h"

#include <SDL.h>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace turf {

// White glyphs rendered once by SDL_ttf into large textures, each with a transparent border of its
// own (so nothing bleeds in when drawn scaled and no page needs clearing); text is drawn from them
// tinted per vertex, one geometry call per page. Pages are added as they fill.
//
// A game shows many texts at many sizes, and a page fills with glyphs of all of them, the common
// letters of the screen on show beside those of screens long left: page by page nothing would ever
// rest. So once the pages pass MAX_PAGES a new set of pages is begun: a glyph drawn from an older page
// is rendered again onto the new set (a few each quarter of a second, so no frame pays for a whole
// screen), and the older pages, no longer drawn from, go once they rested (Trim). A page of the new
// set goes too when it rests beyond the few kept, or rests for long.
class GlyphAtlas {
public:
    // How many pages stay however long they rest, and how long (in seconds of drawing) a page beyond
    // them rests before it goes; any page resting for LONG_REST goes.
    static constexpr std::size_t KEEP_PAGES = 3;
    static constexpr double REST = 3.0;
    static constexpr double LONG_REST = 60.0;
    // Pages held before a new set is begun, and the glyphs moved onto it between two trims.
    // A new set is begun at most every SET_EVERY seconds of drawing, so that a screen needing more
    // pages than that is not rendered again and again.
    static constexpr std::size_t MAX_PAGES = 6;
    static constexpr int MOVES_PER_TRIM = 48;
    static constexpr double SET_EVERY = 20.0;

    struct Entry {
        int page = -1; // -1: nothing to draw (a blank glyph)
        SDL_Rect rect{};
        // Where the picture's top sits from the top of the font's line box: negative for a glyph
        // reaching above the font's ascent (capital accents: É, Ü), which SDL_ttf draws taller.
        int offsetY = 0;
    };

    GlyphAtlas(SDL_Renderer* renderer, FontLibrary& fonts, int pageSize = 512);
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    // The glyph's place in the atlas, rendering it on first use (or on its first use since its page
    // went). The page counts as used.
    const Entry& Get(FontId font, char32_t codepoint);
    // A page's texture; nullptr for a place no page holds now.
    SDL_Texture* Page(int index) const { return m_pages.at(static_cast<std::size_t>(index)).texture; }
    // Places for pages, those let go included (a page index stays below this).
    std::size_t PageSlots() const { return m_pages.size(); }
    // Pages held now.
    std::size_t PageCount() const;
    // The side of the shared pages; a glyph too large for one gets a page of its own.
    int PageSize() const { return m_pageSize; }
    int PageSize(int index) const { return m_pages.at(static_cast<std::size_t>(index)).side; }
    // Bytes of the pages held now.
    std::size_t PageBytes() const;
    std::size_t GlyphCount() const { return m_entries.size(); }
    // Glyphs rendered so far, the first time or again (a figure for tests and benchmarks).
    std::size_t RenderedCount() const { return m_rendered; }

    // Counts the pages let go and the sets begun (from 1): glyphs found in the atlas are there for as
    // long as it does not change. A glyph left on an older page for want of moves changes it too.
    std::uint64_t Changes() const { return m_changes; }
    // The page counts as used, as when a glyph of it is drawn.
    void Touch(int page) {
        if (page >= 0 && static_cast<std::size_t>(page) < m_pages.size()) {
            m_pages[static_cast<std::size_t>(page)].lastUse = m_now;
        }
    }

    // Lets go of the pages that rested too long, as of `now` (seconds of drawing); the pages used from
    // here on count as used at `now`.
    void Trim(double now);

private:
    struct Key {
        FontId font;
        char32_t codepoint;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return (static_cast<std::size_t>(k.font) << 32) ^
                   (static_cast<std::size_t>(k.codepoint) * 0x9E3779B97F4A7C15ull);
        }
    };
    struct PageSlot {
        SDL_Texture* texture = nullptr;
        int side = 0;
        double lastUse = 0.0;
        int set = 0; // pages of an older set than m_set are being emptied
    };
    // A place for a w×h picture: on the shared page being filled, or on a page of its own.
    bool Reserve(int w, int h, SDL_Rect& out, int& page);
    int NewPage(int side);
    void DropPage(int index);

    SDL_Renderer* m_renderer;
    FontLibrary& m_fonts;
    int m_pageSize;
    std::vector<PageSlot> m_pages;
    int m_shelfPage = -1; // the shared page being filled
    std::unordered_map<Key, Entry, KeyHash> m_entries;
    // Shelf packing in the newest page.
    int m_shelfX = 0;
    int m_shelfY = 0;
    int m_shelfHeight = 0;
    double m_now = 0.0;
    std::uint64_t m_changes = 1;
    int m_set = 0;
    double m_setBegun = 0.0;
    int m_moves = MOVES_PER_TRIM; // glyphs that may still move onto the new set before the next trim
    std::size_t m_rendered = 0;
};

} // namespace turf
