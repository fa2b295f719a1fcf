#pragma once

#include <SDL.h>
#include <cstdint>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace turf {

// White glyphs rendered once by SDL_ttf into large textures, each with a transparent border of its
// own (so nothing bleeds in when drawn scaled and no page needs clearing); text is drawn from them tinted per
// vertex, one geometry call per page. Pages are added as they fill; nothing is rendered twice.
class GlyphAtlas {
public:
    struct Entry {
        int page = -1; // -1: nothing to draw (a blank glyph)
        SDL_Rect rect{};
        // Where the picture's top sits from the top of the font's line box: negative for a glyph
        // reaching above the font's ascent (capital accents: É, Ü), which SDL_ttf draws taller.
        int offsetY = 0;
    };

    explicit GlyphAtlas(SDL_Renderer* renderer, int pageSize = 512);
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    // The glyph's place in the atlas, rendering it on first use.
    const Entry& Get(TTF_Font* font, char32_t codepoint);
    SDL_Texture* Page(int index) const { return m_pages.at(static_cast<std::size_t>(index)); }
    std::size_t PageCount() const { return m_pages.size(); }
    // The side of the shared pages; a glyph too large for one gets a page of its own.
    int PageSize() const { return m_pageSize; }
    int PageSize(int index) const { return m_pageSizes.at(static_cast<std::size_t>(index)); }
    std::size_t GlyphCount() const { return m_entries.size(); }

private:
    struct Key {
        TTF_Font* font;
        char32_t codepoint;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.font) ^
                   (static_cast<std::size_t>(k.codepoint) * 0x9E3779B97F4A7C15ull);
        }
    };
    // A place for a w×h picture: on the shared page being filled, or on a page of its own.
    bool Reserve(int w, int h, SDL_Rect& out, int& page);
    SDL_Texture* NewPage(int side);

    SDL_Renderer* m_renderer;
    int m_pageSize;
    std::vector<SDL_Texture*> m_pages;
    std::vector<int> m_pageSizes;
    int m_shelfPage = -1; // the shared page being filled
    std::unordered_map<Key, Entry, KeyHash> m_entries;
    // Shelf packing in the newest page.
    int m_shelfX = 0;
    int m_shelfY = 0;
    int m_shelfHeight = 0;
};

} // namespace turf
