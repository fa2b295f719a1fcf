/*
 * Turns laid-out labels into textured quads, batched by atlas page, and submits them through SDL.
 * Both Prepare and Draw go through LayoutFor, which keeps the finished layout on the label itself,
 * so a later call with the same box and scale reuses it. Draw then picks the revealed glyphs that
 * the clip can show, looks each one up in the atlas and fills the per-page buffers, which are
 * shared by all labels and emptied at each call. It also drives a clock of drawing time, by which
 * the atlas and the font library release what has rested too long.
 */
#include "platform/text/TextRenderer.h"

#include "platform/text/FontLibrary.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Label.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>

namespace turf {

TextRenderer::TextRenderer(SDL_Renderer* renderer, FontLibrary& fonts, int glyphPageSize)
    : m_renderer(renderer), m_fonts(fonts), m_atlas(renderer, fonts, glyphPageSize) {}

// Called at the start of each Draw, so many times a frame; the interval check makes all but about
// four calls a second return at once.
void TextRenderer::Rest() {
    // The fonts and glyph pages count their rest in seconds of drawing: a pause without frames (a
    // player reading) counts as a moment, so that what the screen shows is still there after it.
    constexpr double LOOK_EVERY = 0.25;
    const double wall = static_cast<double>(SDL_GetTicks64()) / 1000.0;
    // The first call only starts the measurement: the time since the last look is then zero and
    // nothing is trimmed.
    if (m_lastLook < 0.0) {
        m_lastLook = wall;
    }
    const double since = wall - m_lastLook;
    if (since < LOOK_EVERY) {
        return;
    }
    m_lastLook = wall;
    // A look after 0.3 s and one after a minute's pause both add 0.25 s, so idle time cannot age
    // pages or fonts.
    Trim(m_drawing + std::min(since, LOOK_EVERY));
}

void TextRenderer::Trim(double drawingSeconds) {
    // The clock never runs backwards: a caller passing an earlier time than the one reached trims
    // as of the time reached.
    m_drawing = std::max(m_drawing, drawingSeconds);
    m_atlas.Trim(m_drawing);
    m_fonts.Trim(m_drawing);
}

const TextLayout& TextRenderer::LayoutFor(const Label& label, float boxWidth, float boxHeight,
                                          float pixelsPerUnit) {
    auto& cache = label.LayoutCache();
    // The box may drift by up to half a pixel from the cached one without a new layout: 300.0 to
    // 300.4 keeps it, 300.0 to 300.6 does not. The scale must match exactly.
    if (!cache || cache->labelRevision != label.LayoutRevision() ||
        std::fabs(cache->boxWidth - boxWidth) > 0.5f || std::fabs(cache->boxHeight - boxHeight) > 0.5f ||
        cache->pixelsPerUnit != pixelsPerUnit) {
        // The cache is a reference to the label's own pointer, so this replaces the label's layout
        // and may end the life of one returned earlier. Don't hold the returned reference across a
        // change to the label.
        cache = std::make_shared<TextLayout>(
            TextLayouter::Layout(label, m_fonts, boxWidth, boxHeight, pixelsPerUnit));
        ++m_layouts;
    }
    return *cache;
}

void TextRenderer::Prepare(const Label& label, const SDL_FRect& box, float pixelsPerUnit) {
    // Called for its effect: it guarantees that the label's cache is filled before it is
    // dereferenced below.
    LayoutFor(label, box.w, box.h, pixelsPerUnit);
    TextLayout& layout = *label.LayoutCache();
    // Readied against the atlas as it still is: its pages count as used, and nothing is looked up (a
    // long text readied every frame costs what its pages are).
    if (layout.atlasChanges == m_atlas.Changes()) {
        for (int page : layout.atlasPages) {
            m_atlas.Touch(page);
        }
        return;
    }
    layout.atlasPages.clear();
    // Read before the walk, because the lookups may themselves move the count; the pages noted are
    // relied on next time only if it held still throughout.
    const std::uint64_t changes = m_atlas.Changes();
    for (const LaidGlyph& g : layout.glyphs) {
        if (g.codepoint != U' ' && g.codepoint != U'\n') {
            const int page = m_atlas.Get(g.font, g.codepoint).page;
            if (page >= 0 && std::find(layout.atlasPages.begin(), layout.atlasPages.end(), page) ==
                                 layout.atlasPages.end()) {
                layout.atlasPages.push_back(page);
            }
        }
    }
    // A glyph left on an older page (no moves left) is looked at again next time.
    layout.atlasChanges = m_atlas.Changes() == changes ? changes : 0;
}

void TextRenderer::Draw(const Label& label, const SDL_FRect& box, float pixelsPerUnit, float opacity) {
    Rest();
    const TextLayout& layout = LayoutFor(label, box.w, box.h, pixelsPerUnit);
    const int count = static_cast<int>(layout.glyphs.size());
    const int shown = label.VisibleGlyphs() < 0 ? count : std::min(count, label.VisibleGlyphs());
    const std::u32string& subs = label.RevealSubstitutes();
    // Substitutes line up with the end of the revealed text. With 10 glyphs shown and 3
    // substitutes, glyphs 7, 8 and 9 take substitutes 0, 1 and 2; with 2 shown and 5 substitutes,
    // only the last two are used.
    const int firstSub = shown - std::min(shown, static_cast<int>(subs.size()));
    const Color base = label.Color();
    // Clearing the inner vectors keeps their capacity, so drawing the next label seldom allocates.
    for (auto& v : m_vertices) {
        v.clear();
    }
    for (auto& v : m_indices) {
        v.clear();
    }
    std::vector<SDL_FRect> underlines;
    std::vector<SDL_Color> underlineColors;
    // Only the lines inside the clip are drawn: a long scrolled text costs what shows of it.
    float clipTop = -1.0e9f;
    float clipBottom = 1.0e9f;
    if (SDL_RenderIsClipEnabled(m_renderer)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(m_renderer, &clip);
        clipTop = static_cast<float>(clip.y);
        clipBottom = static_cast<float>(clip.y + clip.h);
    }
    // The lines are in order from the top: only those the clip shows are walked, with one more on
    // either side for glyphs taller than their line. Each glyph is still tested below.
    int from = 0;
    int to = shown;
    if (!layout.lines.empty()) {
        const auto lines = layout.lines.begin();
        const auto end = layout.lines.end();
        auto first = std::partition_point(
            lines, end, [&](const LaidLine& l) { return box.y + l.top + l.height < clipTop; });
        auto past =
            std::partition_point(first, end, [&](const LaidLine& l) { return box.y + l.top <= clipBottom; });
        first = first == lines ? first : first - 1;
        past = past == end ? past : past + 1;
        if (first == past) {
            to = 0;
        } else {
            // Line ranges count every glyph of the layout, so they are cut to the revealed count.
            from = std::min(shown, first->first);
            to = std::min(shown, (past - 1)->first + (past - 1)->count);
        }
    }
    for (int i = from; i < to; ++i) {
        const LaidGlyph& g = layout.glyphs[static_cast<std::size_t>(i)];
        char32_t cp = g.codepoint;
        if (i >= firstSub) {
            cp = subs[subs.size() - static_cast<std::size_t>(shown - i)];
        }
        const Color c = g.color.value_or(base);
        // A glyph with its own colour still fades with the label: own alpha 1, label alpha 0.5 and
        // opacity 0.5 give 0.25, byte 64. Without one, the label's alpha is already in c and must
        // not be multiplied in twice.
        const SDL_Color color{Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b),
                              Color::ToByte(c.a * (g.color ? base.a : 1.0f) * opacity)};
        // Collected before the skips below, so that spaces inside underlined text are underlined
        // too. A glyph 50 pixels high gets a 3-pixel bar 44 pixels below its top.
        if (g.underline) {
            const float thickness = std::max(1.0f, g.height * 0.06f);
            underlines.push_back({box.x + g.x, box.y + g.top + g.height * 0.88f, g.advance, thickness});
            underlineColors.push_back(color);
        }
        // A glyph marked invisible is still drawn when a substitute stands in for it.
        if (!g.visible && i < firstSub) {
            continue;
        }
        if (cp == U' ' || cp == U'\n') {
            continue;
        }
        if (box.y + g.top + g.height < clipTop || box.y + g.top > clipBottom) {
            continue;
        }
        const GlyphAtlas::Entry& e = m_atlas.Get(g.font, cp);
        if (e.page < 0) {
            continue;
        }
        if (m_vertices.size() <= static_cast<std::size_t>(e.page)) {
            m_vertices.resize(static_cast<std::size_t>(e.page) + 1);
            m_indices.resize(static_cast<std::size_t>(e.page) + 1);
        }
        auto& verts = m_vertices[static_cast<std::size_t>(e.page)];
        auto& idx = m_indices[static_cast<std::size_t>(e.page)];
        // Whole pixels keep small text sharp.
        const float x0 = std::round(box.x + g.x);
        const float y0 = std::round(box.y + g.top) + static_cast<float>(e.offsetY);
        // The quad takes the exact pixel size of the atlas rectangle, so the glyph is copied
        // without scaling.
        const float x1 = x0 + static_cast<float>(e.rect.w);
        const float y1 = y0 + static_cast<float>(e.rect.h);
        // SDL_RenderGeometry wants texture coordinates from 0 to 1, hence the division by the
        // page's side.
        const float page = static_cast<float>(m_atlas.PageSize(e.page));
        const float u0 = static_cast<float>(e.rect.x) / page;
        const float v0 = static_cast<float>(e.rect.y) / page;
        const float u1 = static_cast<float>(e.rect.x + e.rect.w) / page;
        const float v1 = static_cast<float>(e.rect.y + e.rect.h) / page;
        // Indices count from the start of this page's buffer: the second glyph on a page has base0
        // = 4 and adds 4, 5, 6 and 4, 6, 7.
        const int base0 = static_cast<int>(verts.size());
        verts.push_back({{x0, y0}, color, {u0, v0}});
        verts.push_back({{x1, y0}, color, {u1, v0}});
        verts.push_back({{x1, y1}, color, {u1, v1}});
        verts.push_back({{x0, y1}, color, {u0, v1}});
        idx.insert(idx.end(), {base0, base0 + 1, base0 + 2, base0, base0 + 2, base0 + 3});
    }
    // One call for each page that received glyphs, since a call can use only one texture.
    for (std::size_t p = 0; p < m_vertices.size(); ++p) {
        if (!m_vertices[p].empty()) {
            SDL_RenderGeometry(m_renderer, m_atlas.Page(static_cast<int>(p)), m_vertices[p].data(),
                               static_cast<int>(m_vertices[p].size()), m_indices[p].data(),
                               static_cast<int>(m_indices[p].size()));
        }
    }
    // Drawn after all glyphs, so underlines lie on top of them.
    for (std::size_t k = 0; k < underlines.size(); ++k) {
        const SDL_Color& c = underlineColors[k];
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(m_renderer, &underlines[k]);
    }
}

} // namespace turf
