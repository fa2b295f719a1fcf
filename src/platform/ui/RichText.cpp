/*
 * Turns marked-up UTF-8 into runs of code points that each carry one look, and holds the table of
 * named styles the markup can refer to. Parse decodes the input first, then scans it once: plain
 * text gathers until a recognised tag, is pushed with the look in force before that tag, and then
 * the tag takes effect. Opening tags save the earlier look on a stack, and closing tags restore it
 * from there. Only the tag's own text is encoded back to UTF-8, for comparing names and reading
 * values.
 */
#include "platform/ui/RichText.h"

#include <cstdlib>

namespace turf {

TextStyles::TextStyles() {
    TextStyle gold;
    gold.color = Color::FromBytes(0xD4, 0xA5, 0x37);
    m_styles["CGOLD"] = gold;
}

const TextStyle* TextStyles::Find(const std::string& name) const {
    auto it = m_styles.find(name);
    return it == m_styles.end() ? nullptr : &it->second;
}

// The table is built on the first call, and later callers get the same object, so a change made
// through the reference is seen by them too.
TextStyles& TextStyles::Shared() {
    static TextStyles styles;
    return styles;
}

std::u32string RichText::DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        char32_t cp;
        std::size_t len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            len = 4;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the input fails here, before its missing bytes could be
        // read.
        bool ok = i + len <= text.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
            } else {
                // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then
                // 0x20AC.
                cp = (cp << 6) | (cc & 0x3F);
            }
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        static constexpr char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 80, for example, would yield 0, which is below the two-byte minimum of 0x80.
        if (ok && (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) {
            ok = false;
        }
        // Only the lead byte is given up, so good bytes behind it are still read: C3 41 gives
        // U+FFFD and then A, while a cut-off E2 82 gives U+FFFD twice.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Code points are written as they come, without a range check; those made by DecodeUtf8 have
// already passed one.
std::string RichText::EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

namespace {

enum class TagKind { Style, Color, Bold, Italic, Underline, Size };

struct OpenTag {
    TagKind kind;
    TextRun look; // the look before the tag opened
};

// Maps one code point to one, so the length never changes. 0xF7 is the division sign and has no
// capital; ß and letters beyond Latin-1 stay as they are.
std::u32string Upper(std::u32string text) {
    for (char32_t& c : text) {
        if (c >= U'a' && c <= U'z') {
            c = c - U'a' + U'A';
        } else if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
            c -= 0x20; // Latin-1 accented letters: à → À
        } else if (c == 0xFF) {
            // The capital of ÿ lies outside Latin-1; subtracting 0x20 would turn it into ß.
            c = 0x178;
        }
    }
    return text;
}

} // namespace

std::vector<TextRun> RichText::Parse(std::string_view markup, const TextStyles& styles, bool richText) {
    const std::u32string text = DecodeUtf8(markup);
    std::vector<TextRun> runs;
    // Holds only the look for the next piece. Its text stays empty, because push fills in a copy.
    TextRun current;
    bool upper = false;
    std::vector<std::pair<OpenTag, bool>> open; // tag and the uppercase flag before it
    auto push = [&](std::u32string_view piece) {
        if (piece.empty()) {
            return;
        }
        std::u32string add(piece);
        if (upper) {
            add = Upper(std::move(add));
        }
        // A piece with the same look as the last run joins it, so tags that change nothing, such
        // as an unknown style, do not split the text.
        if (!runs.empty()) {
            TextRun& last = runs.back();
            if (last.color == current.color && last.face == current.face &&
                last.sizeScale == current.sizeScale && last.bold == current.bold &&
                last.italic == current.italic && last.underline == current.underline) {
                last.text += add;
                return;
            }
        }
        TextRun run = current;
        run.text = std::move(add);
        runs.push_back(std::move(run));
    };
    auto close = [&](TagKind kind) {
        for (auto it = open.rbegin(); it != open.rend(); ++it) {
            if (it->first.kind == kind) {
                // Going back to the look saved before the tag also ends tags opened inside it: in
                // "<b><i>x</b>y" the y is plain, and a later </i> finds nothing to close.
                current = it->first.look;
                upper = it->second;
                // std::next(it).base() is the forward iterator to the element that it refers to,
                // so this tag and those opened after it go.
                open.erase(std::next(it).base(), open.end());
                return true;
            }
        }
        return false;
    };

    std::size_t plainStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!richText || text[i] != U'<') {
            ++i;
            continue;
        }
        const std::size_t end = text.find(U'>', i);
        // Without a further '>' no tag can follow, so the rest is left to the final push.
        if (end == std::u32string::npos) {
            break;
        }
        const std::string tag = EncodeUtf8(std::u32string_view(text).substr(i + 1, end - i - 1));
        std::string name = tag;
        std::string value;
        if (auto eq = tag.find('='); eq != std::string::npos) {
            name = tag.substr(0, eq);
            value = tag.substr(eq + 1);
            // Quotes are stripped only as a matching pair, so both "NAME" and 'NAME' read as NAME.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front()) {
                value = value.substr(1, value.size() - 2);
            }
        }
        bool known = true;
        TextRun before = current;
        const bool upperBefore = upper;
        if (name == "style") {
            if (const TextStyle* style = styles.Find(value)) {
                if (style->color) {
                    current.color = style->color;
                }
                if (style->face) {
                    current.face = style->face;
                }
                // Scales multiply when nested: 150% inside 150% gives 2.25.
                current.sizeScale *= style->sizeScale;
                upper = upper || style->uppercase;
            }
            // Pushed for an unknown name too, so that its </style> closes this tag and not an
            // outer style.
            open.push_back({{TagKind::Style, before}, upperBefore});
        } else if (name == "color") {
            if (auto c = Color::FromHex(value)) {
                current.color = c;
                open.push_back({{TagKind::Color, before}, upperBefore});
            } else {
                known = false;
            }
        } else if (name == "size") {
            char* endp = nullptr;
            const double v = std::strtod(value.c_str(), &endp);
            // The percent sign and a value above zero are required; "150" or "-10%" leaves the tag
            // as ordinary text.
            if (!value.empty() && endp && *endp == '%' && v > 0) {
                current.sizeScale *= static_cast<float>(v / 100.0);
                open.push_back({{TagKind::Size, before}, upperBefore});
            } else {
                known = false;
            }
        } else if (tag == "b") {
            current.bold = true;
            open.push_back({{TagKind::Bold, before}, upperBefore});
        } else if (tag == "i") {
            current.italic = true;
            open.push_back({{TagKind::Italic, before}, upperBefore});
        } else if (tag == "u") {
            current.underline = true;
            open.push_back({{TagKind::Underline, before}, upperBefore});
        } else if (tag == "br" || tag == "br/") {
        } else if (tag == "/style" || tag == "/color" || tag == "/b" || tag == "/i" || tag == "/u" ||
                   tag == "/size") {
        } else {
            known = false;
        }
        // A branch that clears known must leave current and upper untouched, since nothing
        // restores them on this path. Stepping over just the '<' lets a real tag further on be
        // found: in "a < b <b>x" the first '<' reaches to the '>' of <b> and is rejected, then <b>
        // is read by itself. plainStart stays put, so the skipped '<' is kept as text.
        if (!known) {
            ++i;
            continue;
        }
        // Text before the tag keeps the look it had.
        const TextRun after = current;
        const bool upperAfter = upper;
        current = before;
        upper = upperBefore;
        push(std::u32string_view(text).substr(plainStart, i - plainStart));
        current = after;
        upper = upperAfter;
        // Line breaks and closing tags act only now, once the text before them has been pushed
        // with the look it was written under.
        if (tag == "br" || tag == "br/") {
            push(U"\n");
        } else if (tag == "/style") {
            close(TagKind::Style);
        } else if (tag == "/color") {
            close(TagKind::Color);
        } else if (tag == "/b") {
            close(TagKind::Bold);
        } else if (tag == "/i") {
            close(TagKind::Italic);
        } else if (tag == "/u") {
            close(TagKind::Underline);
        } else if (tag == "/size") {
            close(TagKind::Size);
        }
        i = end + 1;
        plainStart = i;
    }
    // Pushes the tail after the last tag, which is the whole text when richText is off. Tags still
    // open need no closing.
    push(std::u32string_view(text).substr(plainStart));
    return runs;
}

// Parse has already applied uppercase styles and turned <br> into a newline, so both show up here.
std::u32string RichText::Plain(const std::vector<TextRun>& runs) {
    std::u32string out;
    for (const auto& r : runs) {
        out += r.text;
    }
    return out;
}

} // namespace turf
