#pragma once

#include "platform/text/FontLibrary.h"
#include "platform/ui/Color.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace turf {

class Label;

// One character of a laid-out paragraph, in pixels, y down from the top-left of the label's box.
struct LaidGlyph {
    char32_t codepoint = 0;
    FontId font = NO_FONT;
    float x = 0.0f;       // left of the glyph cell (the pen position)
    float top = 0.0f;     // top of the font's line box the glyph is drawn in
    float advance = 0.0f; // width it takes on the line
    float height = 0.0f;  // the font's height
    std::optional<turf::Color> color;
    bool underline = false;
    bool visible = true; // spaces and line breaks take part in counting but draw nothing
    int line = 0;
};

struct LaidLine {
    float top = 0.0f;
    float height = 0.0f;
    float width = 0.0f; // without trailing spaces
    int first = 0;      // index of the first glyph
    int count = 0;
};

// A paragraph laid out for one box width and one pixel scale. Glyph i is character i of the label's
// text without tags, so the reveal count of the label indexes the glyphs directly.
struct TextLayout {
    std::vector<LaidGlyph> glyphs;
    std::vector<LaidLine> lines;
    float width = 0.0f;  // the widest line
    float height = 0.0f; // all lines
    // What it was laid out for.
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;
    float pixelsPerUnit = 1.0f;
    unsigned labelRevision = 0;
    // The glyph atlas this layout's glyphs were all rendered into, as of its change count, and the
    // pages they are on (TextRenderer::Prepare); 0: not yet.
    std::uint64_t atlasChanges = 0;
    std::vector<int> atlasPages;
};

// Word wrap, alignment and styled runs: breaks lines at spaces (a word longer than the line is cut
// between characters), honours '\n', aligns each line and places the block vertically in the box.
class TextLayouter {
public:
    static TextLayout Layout(const Label& label, FontLibrary& fonts, float boxWidth, float boxHeight,
                             float pixelsPerUnit);
};

} // namespace turf
