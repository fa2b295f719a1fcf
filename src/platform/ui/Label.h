#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Component.h"
#include "platform/ui/RichText.h"

#include <memory>
#include <string>
#include <vector>

namespace turf {

enum class TextAlign { Left, Center, Right, Justified };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextLayout;

// Text drawn inside the node's rectangle: UTF-8 with rich-text tags (see RichText), one font face
// ("display", "typewriter", "serif", "sans", or any face file in the fonts folder) at a size in
// design units, aligned and word-wrapped to the rectangle's width.
//
// The paragraph is laid out once per change of text, face, size, wrapping or width. The typing
// animation only changes how many laid-out glyphs are shown (SetVisibleGlyphs), so words never jump
// between lines while typing, and can draw substitute characters in place of the last revealed
// glyphs (scrambled typing) without laying out again.
class Label : public Component {
public:
    explicit Label(Node& owner, std::string text = {});
    ~Label() override;

    const std::string& Text() const { return m_text; }
    void SetText(std::string text);

    const std::string& Face() const { return m_face; }
    void SetFace(std::string face);
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float size);
    turf::Color Color() const { return m_color; }
    void SetColor(turf::Color color);
    float Opacity() const { return m_color.a; }
    void SetOpacity(float opacity);
    TextAlign Align() const { return m_align; }
    void SetAlign(TextAlign align);
    VerticalAlign VAlign() const { return m_valign; }
    void SetVAlign(VerticalAlign align);
    // Wrap at word boundaries to the rectangle's width (on by default); off: one line per '\n'.
    bool Wrap() const { return m_wrap; }
    void SetWrap(bool wrap);
    // Line height as a multiple of the font's own line height.
    float LineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing);
    // Whether tags are read as markup (on by default) or shown as written.
    bool RichTextEnabled() const { return m_richText; }
    void SetRichTextEnabled(bool enabled);
    // A text the player reads (a note, a description), as opposed to a caption: the game sizes it by
    // the player's text size option. Off by default.
    bool Reading() const { return m_reading; }
    void SetReading(bool reading) { m_reading = reading; }
    // Named styles for <style=...>; nullptr means TextStyles::Shared().
    void SetStyles(std::shared_ptr<const TextStyles> styles);
    const TextStyles& Styles() const;

    // --- reveal (typing) ---------------------------------------------------------------------
    // The number of characters of the text without tags (spaces and line breaks included);
    // the typing animation reveals them one by one.
    int GlyphCount() const;
    // How many characters are shown, from the start; negative shows all (the default).
    int VisibleGlyphs() const { return m_visibleGlyphs; }
    void SetVisibleGlyphs(int count);
    // Draws these characters in place of the last revealed ones (the last one drawn as the last
    // character of substitutes); empty draws the text itself. Cleared by SetText.
    const std::u32string& RevealSubstitutes() const { return m_substitutes; }
    void SetRevealSubstitutes(std::u32string substitutes);

    // The text without tags.
    std::string PlainText() const;
    // What is drawn now: the revealed characters with their substitutes, without tags.
    std::string VisibleText() const;

    // The parsed runs (parsed once per change).
    const std::vector<TextRun>& Runs() const;

    // The laid-out paragraph kept by the text renderer; reset by any change that moves glyphs.
    std::shared_ptr<TextLayout>& LayoutCache() const { return m_layout; }
    // Bumped by every change that needs a new layout.
    unsigned LayoutRevision() const { return m_layoutRevision; }

private:
    void Relayout();

    std::string m_text;
    std::string m_face = "sans";
    float m_fontSize = 48.0f;
    turf::Color m_color = turf::Color::White();
    TextAlign m_align = TextAlign::Left;
    VerticalAlign m_valign = VerticalAlign::Top;
    bool m_wrap = true;
    float m_lineSpacing = 1.0f;
    bool m_richText = true;
    bool m_reading = false;
    std::shared_ptr<const TextStyles> m_styles;
    int m_visibleGlyphs = -1;
    std::u32string m_substitutes;
    mutable bool m_parsed = false;
    mutable std::vector<TextRun> m_runs;
    mutable int m_glyphCount = 0;
    mutable std::shared_ptr<TextLayout> m_layout;
    unsigned m_layoutRevision = 0;
};

} // namespace turf
