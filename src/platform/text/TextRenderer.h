#pragma once

#include "platform/text/GlyphAtlas.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

#include <SDL.h>
#include <vector>

namespace turf {

class FontLibrary;
class Label;
struct TextLayout;

// Lays out labels (once per change, kept on the label) and draws them from the glyph atlas.
class TextRenderer {
public:
    TextRenderer(SDL_Renderer* renderer, FontLibrary& fonts);

    // The label's layout for a box of this pixel size at this scale, made again only when the label
    // or the box changed.
    const TextLayout& LayoutFor(const Label& label, float boxWidth, float boxHeight, float pixelsPerUnit);
    // Lays the label out for the box and renders its glyphs into the atlas, drawing nothing: a new
    // screen's text is readied this way while its pictures decode.
    void Prepare(const Label& label, const SDL_FRect& box, float pixelsPerUnit);
    // Draws the label's revealed glyphs into the box (pixels, y down), tinted and faded.
    void Draw(const Label& label, const SDL_FRect& box, float pixelsPerUnit, float opacity);

    GlyphAtlas& Atlas() { return m_atlas; }
    FontLibrary& Fonts() { return m_fonts; }
    // Layouts made so far (a figure for tests and benchmarks: typing must not add any).
    std::size_t LayoutCount() const { return m_layouts; }

private:
    SDL_Renderer* m_renderer;
    FontLibrary& m_fonts;
    GlyphAtlas m_atlas;
    std::size_t m_layouts = 0;
    std::vector<std::vector<SDL_Vertex>> m_vertices; // per atlas page, reused between labels
    std::vector<std::vector<int>> m_indices;
};

} // namespace turf
