/*
 * Turns a label's styled runs into glyphs placed in pixels. Layout measures each character with
 * the font that will draw it, cuts the flat list of results into line ranges, aligns each line
 * while emitting its glyphs, and last shifts the whole block vertically. Each character gives one
 * item and one glyph in the same order, spaces and line breaks included, so one index serves all
 * the passes. The result keeps font ids instead of pointers, because a font may be closed and
 * reopened after the layout is made.
 */
#include "platform/text/TextLayout.h"

#include "platform/text/FontLibrary.h"
#include "platform/ui/Label.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>

namespace turf {

namespace {

// Includes the no-break space (0xA0) and the ideographic space (0x3000). All of these draw nothing
// and can be stretched in justified text; only the line breaking treats the no-break space
// differently.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0xA0 || c == 0x3000;
}

// A glyph with the measures needed only while lines are formed; just the LaidGlyph part goes into
// the result.
struct Measured {
    LaidGlyph glyph;
    float kern = 0.0f; // against the previous glyph of the same font
    float ascent = 0.0f;
    float lineSkip = 0.0f;
    bool space = false;
    bool newline = false;
};

} // namespace

TextLayout TextLayouter::Layout(const Label& label, FontLibrary& fonts, float boxWidth, float boxHeight,
                                float pixelsPerUnit) {
    TextLayout out;
    out.boxWidth = boxWidth;
    out.boxHeight = boxHeight;
    out.pixelsPerUnit = pixelsPerUnit;
    out.labelRevision = label.LayoutRevision();

    const float basePixels = label.FontSize() * pixelsPerUnit;
    // Used only for the measures of lines and glyphs that have none of their own; the characters
    // are measured with their runs' fonts.
    TTF_Font* baseFont = fonts.Get(label.Face(), false, false, static_cast<int>(std::lround(basePixels)));

    std::vector<Measured> items;
    for (const TextRun& run : label.Runs()) {
        // Fonts come in whole pixels: a base of 24 at scale 0.8 gives 19.2, so 19. The lower bound
        // keeps a tiny scale from giving 0.
        const int pixels = std::max(1, static_cast<int>(std::lround(basePixels * run.sizeScale)));
        const FontId runId = fonts.Find(run.face.value_or(label.Face()), run.bold, run.italic, pixels);
        TTF_Font* runFont = fonts.Font(runId);
        // Starts afresh with each run, so no kerning is applied across the border of two runs.
        TTF_Font* previousFont = nullptr;
        char32_t previous = 0;
        for (char32_t c : run.text) {
            Measured m;
            m.glyph.codepoint = c;
            m.glyph.color = run.color;
            m.glyph.underline = run.underline;
            m.newline = c == U'\n';
            m.space = IsSpace(c);
            m.glyph.visible = !m.newline && !m.space && c != U'\r';
            TTF_Font* font = runFont;
            m.glyph.font = runId;
            if (font && m.glyph.visible && !TTF_GlyphIsProvided32(font, c)) {
                const FontId fallback = fonts.FindFallback(pixels);
                // The fallback is taken only if it has the character; otherwise the run's font
                // stays and shows whatever it has for a missing glyph.
                if (TTF_Font* fb = fonts.Font(fallback); fb && TTF_GlyphIsProvided32(fb, c)) {
                    font = fb;
                    m.glyph.font = fallback;
                }
            }
            if (font) {
                int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
                // Every kind of space is measured as U' ', so a tab or an ideographic space is as
                // wide as a plain one. A line break keeps an advance of 0.
                if (!m.newline &&
                    TTF_GlyphMetrics32(font, m.space ? U' ' : c, &minx, &maxx, &miny, &maxy, &advance) == 0) {
                    m.glyph.advance = static_cast<float>(advance);
                }
                // Kerning holds only between two glyphs of one font, so a switch to or from the
                // fallback gets none.
                if (font == previousFont && previous != 0 && !m.newline) {
                    m.kern = static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, previous, c));
                }
                m.ascent = static_cast<float>(TTF_FontAscent(font));
                m.glyph.height = static_cast<float>(TTF_FontHeight(font));
                m.lineSkip = static_cast<float>(TTF_FontLineSkip(font));
            }
            previousFont = font;
            previous = m.newline ? 0 : c;
            items.push_back(m);
        }
    }

    // Without a base font the measures are estimated from the size: at 20 pixels, an ascent of 16,
    // a line skip of 24 and a height of 20.
    const float baseAscent = baseFont ? static_cast<float>(TTF_FontAscent(baseFont)) : basePixels * 0.8f;
    const float baseSkip = baseFont ? static_cast<float>(TTF_FontLineSkip(baseFont)) : basePixels * 1.2f;
    const float baseHeight = baseFont ? static_cast<float>(TTF_FontHeight(baseFont)) : basePixels;
    const bool wrap = label.Wrap() && boxWidth > 0.0f;

    // Greedy line filling, breaking after the last space that fits.
    std::vector<std::pair<int, int>> ranges; // [first, end)
    const int n = static_cast<int>(items.size());
    int start = 0;
    for (;;) {
        if (start >= n) {
            // The test for empty ranges comes first, since items[n - 1] does not exist when there
            // is no text. "a\n" gives the ranges [0, 2) and [2, 2), the second being the empty
            // last line.
            if (ranges.empty() || items[n - 1].newline) {
                ranges.emplace_back(n, n); // no text, or an empty line after a final line break
            }
            break;
        }
        float pen = 0.0f;
        int lastSpace = -1;
        int i = start;
        int end = n;
        for (; i < n; ++i) {
            const Measured& m = items[i];
            if (m.newline) {
                // The break belongs to the line it ends, which keeps the ranges free of gaps.
                end = i + 1;
                break;
            }
            const float next = pen + (i > start ? m.kern : 0.0f) + m.glyph.advance;
            // Spaces may run past the edge, so they never start a line by overflowing. Requiring i
            // > start puts at least one character on each line, without which a box narrower than
            // a glyph would loop forever.
            if (wrap && !m.space && next > boxWidth && i > start) {
                // With glyphs 10 wide and a box of 45, the "d" of "ab cd" would end at 50, so the
                // line is cut after the space at index 2: "ab " and "cd". With no space to break
                // at, the cut falls right before the character that does not fit.
                end = lastSpace >= start ? lastSpace + 1 : i;
                break;
            }
            pen = next;
            // A no-break space is drawn as a space but never ends a line: it keeps the French
            // "?" and ":" on the line of the word before them.
            if (m.space && m.glyph.codepoint != 0xA0) {
                lastSpace = i;
            }
        }
        ranges.emplace_back(start, end);
        start = end;
    }

    out.glyphs.reserve(items.size());
    float y = 0.0f;
    const TextAlign align = label.Align();
    for (std::size_t li = 0; li < ranges.size(); ++li) {
        const auto [first, end] = ranges[li];
        LaidLine line;
        line.first = first;
        line.count = end - first;
        float ascent = 0.0f;
        float skip = 0.0f;
        for (int i = first; i < end; ++i) {
            ascent = std::max(ascent, items[i].ascent);
            skip = std::max(skip, items[i].lineSkip);
        }
        // Still zero when the line has no characters or none of their fonts could be opened.
        if (skip == 0.0f) {
            ascent = baseAscent;
            skip = baseSkip;
        }
        line.top = y;
        line.height = skip * label.LineSpacing();
        // Pen positions, then the width without trailing spaces and breaks.
        float pen = 0.0f;
        std::vector<float> xs;
        xs.reserve(static_cast<std::size_t>(line.count));
        int spaces = 0;
        int lastInk = first - 1;
        for (int i = first; i < end; ++i) {
            // The first glyph's kerning refers to a glyph on the line before, so it is left out
            // here as it was when the line was filled; the two widths would differ otherwise.
            if (i > first) {
                pen += items[i].kern;
            }
            xs.push_back(pen);
            pen += items[i].newline ? 0.0f : items[i].glyph.advance;
            if (!items[i].space && !items[i].newline) {
                lastInk = i;
            }
        }
        // Counts only the spaces before the last visible glyph: trailing ones must take no share
        // of the slack, or the line would stop short of the right edge.
        for (int i = first; i <= lastInk; ++i) {
            if (items[i].space) {
                ++spaces;
            }
        }
        line.width = lastInk >= first
                         ? xs[static_cast<std::size_t>(lastInk - first)] + items[lastInk].glyph.advance
                         : 0.0f;
        float offset = 0.0f;
        float extraPerSpace = 0.0f;
        // Negative when a line is wider than the box: centred text then overhangs both sides
        // equally, and right-aligned text overhangs on the left.
        const float slack = boxWidth - line.width;
        // The end of the text and a line ended by '\n' both close a paragraph, and such a line is
        // not stretched when justified.
        const bool lastLine = li + 1 == ranges.size() || (end > first && items[end - 1].newline);
        if (align == TextAlign::Center) {
            offset = slack * 0.5f;
        } else if (align == TextAlign::Right) {
            offset = slack;
        } else if (align == TextAlign::Justified && !lastLine && spaces > 0 && slack > 0 && wrap) {
            // A box of 200 and a line of 170 with 3 spaces give 10 more pixels to each space.
            extraPerSpace = slack / static_cast<float>(spaces);
        }
        float spread = 0.0f;
        for (int i = first; i < end; ++i) {
            LaidGlyph g = items[i].glyph;
            g.x = offset + xs[static_cast<std::size_t>(i - first)] + spread;
            // Added after the space itself is placed, so only what follows it moves: in that
            // example the second word shifts by 10 and the fourth by 30.
            if (items[i].space && i < lastInk) {
                spread += extraPerSpace;
            }
            // Glyphs of smaller fonts sit on the line's baseline.
            g.top = y + (ascent - items[i].ascent);
            // No font was opened for this glyph, so it takes the base height instead of having
            // none.
            if (g.height == 0.0f) {
                g.height = baseHeight;
            }
            g.line = static_cast<int>(li);
            out.glyphs.push_back(g);
        }
        out.width = std::max(out.width, line.width);
        out.lines.push_back(line);
        y += line.height;
    }
    // The last line needs only its font's height, not the gap to a following line.
    out.height = out.lines.empty()
                     ? 0.0f
                     : y - out.lines.back().height + std::max(out.lines.back().height, baseHeight);
    float shift = 0.0f;
    if (label.VAlign() == VerticalAlign::Middle) {
        // Text of height 60 in a box of 100 moves down by 20. Text taller than the box gives a
        // negative shift and overhangs top and bottom alike.
        shift = (boxHeight - out.height) * 0.5f;
    } else if (label.VAlign() == VerticalAlign::Bottom) {
        shift = boxHeight - out.height;
    }
    if (shift != 0.0f) {
        // Glyphs and lines hold their own absolute tops, so both have to move by the same amount
        // to stay in step.
        for (auto& g : out.glyphs) {
            g.top += shift;
        }
        for (auto& l : out.lines) {
            l.top += shift;
        }
    }
    return out;
}

} // namespace turf
