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
    // Glyph pages of `glyphPageSize` pixels a side (tests take small ones to fill many).
    TextRenderer(SDL_Renderer* renderer, FontLibrary& fonts, int glyphPageSize = 512);

    // The label's layout for a box of this pixel size at this scale, made again only when the label
    // or the box changed.
    const TextLayout& LayoutFor(const Label& label, float boxWidth, float boxHeight, float pixelsPerUnit);
    // Lays the label out for the box and renders its glyphs into the atlas, drawing nothing: a new
    // screen's text is readied this way while its pictures decode.
    void Prepare(const Label& label, const SDL_FRect& box, float pixelsPerUnit);
    // Draws the label's revealed glyphs into the box (pixels, y down), tinted and faded.
    void Draw(const Label& label, const SDL_FRect& box, float pixelsPerUnit, float opacity);

    // Lets go of the glyph pages and fonts resting too long, as of this many seconds of drawing (the
    // drawing does it by itself every quarter of a second).
    void Trim(double drawingSeconds);
    double DrawingSeconds() const { return m_drawing; }

    GlyphAtlas& Atlas() { return m_atlas; }
    FontLibrary& Fonts() { return m_fonts; }
    // Layouts made so far (a figure for tests and benchmarks: typing must not add any).
    std::size_t LayoutCount() const { return m_layouts; }

private:
    SDL_Renderer* m_renderer;
    FontLibrary& m_fonts;
    GlyphAtlas m_atlas;
    void Rest();

    std::size_t m_layouts = 0;
    double m_drawing = 0.0;                          // seconds of drawing so far
    double m_lastLook = -1.0;                        // wall seconds of the last look at what rests
    std::vector<std::vector<SDL_Vertex>> m_vertices; // per atlas page, reused between labels
    std::vector<std::vector<int>> m_indices;
};

} // namespace turf
