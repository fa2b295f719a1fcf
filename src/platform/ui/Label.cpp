/*
 * Holds a text with its style and reveal state, and decides how much work each change costs.
 * Changes that can move glyphs go through Relayout, which drops the parsed runs and the cached
 * layout; colour and reveal changes only ask for a redraw. Parsing is put off until Runs is
 * called, and the glyph count and plain text are taken from its result.
 */
#include "platform/ui/Label.h"

#include "platform/ui/Node.h"

#include <algorithm>

namespace turf {

Label::Label(Node& owner, std::string text) : Component(owner), m_text(std::move(text)) {}

Label::~Label() = default;

// The new revision lets the renderer tell an outdated layout from a current one. Every setter
// whose value affects parsing or glyph positions must end here.
void Label::Relayout() {
    m_parsed = false;
    m_layout.reset();
    ++m_layoutRevision;
    MarkChanged();
}

void Label::SetText(std::string text) {
    m_substitutes.clear();
    if (text == m_text) {
        return;
    }
    m_text = std::move(text);
    Relayout();
}

void Label::SetFace(std::string face) {
    if (face != m_face) {
        m_face = std::move(face);
        Relayout();
    }
}

void Label::SetFontSize(float size) {
    if (size != m_fontSize) {
        m_fontSize = size;
        Relayout();
    }
}

void Label::SetColor(turf::Color color) {
    if (color != m_color) {
        m_color = color;
        // No new layout: the renderer reads the label's colour at each draw.
        MarkChanged();
    }
}

void Label::SetOpacity(float opacity) {
    SetColor(m_color.WithAlpha(opacity));
}

void Label::SetAlign(TextAlign align) {
    if (align != m_align) {
        m_align = align;
        Relayout();
    }
}

void Label::SetVAlign(VerticalAlign align) {
    if (align != m_valign) {
        m_valign = align;
        Relayout();
    }
}

void Label::SetWrap(bool wrap) {
    if (wrap != m_wrap) {
        m_wrap = wrap;
        Relayout();
    }
}

void Label::SetLineSpacing(float spacing) {
    if (spacing != m_lineSpacing) {
        m_lineSpacing = spacing;
        Relayout();
    }
}

void Label::SetRichTextEnabled(bool enabled) {
    if (enabled != m_richText) {
        m_richText = enabled;
        Relayout();
    }
}

void Label::SetStyles(std::shared_ptr<const TextStyles> styles) {
    // Not compared with the old styles, so each call costs a new parse and layout.
    m_styles = std::move(styles);
    Relayout();
}

const TextStyles& Label::Styles() const {
    return m_styles ? *m_styles : TextStyles::Shared();
}

// Const, yet fills the mutable cache on the first call after a change. The returned reference
// shows new contents once the label is parsed again.
const std::vector<TextRun>& Label::Runs() const {
    if (!m_parsed) {
        m_runs = RichText::Parse(m_text, Styles(), m_richText);
        m_glyphCount = 0;
        for (const auto& r : m_runs) {
            m_glyphCount += static_cast<int>(r.text.size());
        }
        m_parsed = true;
    }
    return m_runs;
}

int Label::GlyphCount() const {
    // Called for its side effect of bringing m_glyphCount up to date.
    Runs();
    return m_glyphCount;
}

void Label::SetVisibleGlyphs(int count) {
    // All negative counts mean "show all" and are stored as -1, so going from -1 to -5 is no
    // change.
    if (count < 0) {
        count = -1;
    }
    if (count != m_visibleGlyphs) {
        m_visibleGlyphs = count;
        MarkChanged();
    }
}

void Label::SetRevealSubstitutes(std::u32string substitutes) {
    if (substitutes != m_substitutes) {
        m_substitutes = std::move(substitutes);
        MarkChanged();
    }
}

std::string Label::PlainText() const {
    return RichText::EncodeUtf8(RichText::Plain(Runs()));
}

std::string Label::VisibleText() const {
    std::u32string plain = RichText::Plain(Runs());
    const std::size_t shown = m_visibleGlyphs < 0
                                  ? plain.size()
                                  : std::min(plain.size(), static_cast<std::size_t>(m_visibleGlyphs));
    plain.resize(shown);
    // Both ends are aligned: "HELLO" with 4 shown and substitutes "xy" gives "HExy". If there are
    // more substitutes than shown characters, the leading ones are dropped.
    const std::size_t subs = std::min(m_substitutes.size(), shown);
    for (std::size_t k = 0; k < subs; ++k) {
        plain[shown - subs + k] = m_substitutes[m_substitutes.size() - subs + k];
    }
    return RichText::EncodeUtf8(plain);
}

} // namespace turf
