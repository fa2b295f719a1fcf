/*
 * Scans JSON with comments into flat lists, one of strings and one of other scalars, each entry
 * labelled with its JSON pointer, and offers helpers to quote text and check UTF-8. The scanner is
 * a recursive descent over a single position: Value picks the form, Object and Array call back
 * into Value with a longer pointer and a greater depth, and leaves are appended in document order.
 * Every step returns false on failure, and the callers pass that up without reading further.
 * Containers add no entry themselves, so an empty object or array leaves no trace in the result.
 */
#include "content/JsoncScanner.h"

#include <cstdint>

namespace turf {

namespace {

// Authored files are a few levels deep; anything deeper than this is damage, not content.
constexpr int MAX_DEPTH = 128;

// Escapes a name the same way as JsonCursor::EscapeKey, so a member gets the same path segment
// from both.
std::string PointerToken(std::string_view name) {
    std::string token;
    for (char c : name) {
        if (c == '~') {
            token += "~0";
        } else if (c == '/') {
            token += "~1";
        } else {
            token += c;
        }
    }
    return token;
}

// Splits the code point into six-bit groups, low bits last, behind a lead byte that tells the
// length. For example, 0xE9 is below 0x800 and gives 0xC3 0xA9. The caller must have ruled out
// surrogates, which are not checked here.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Runs once over one text: the position is not reset between runs. It holds a view of the text and
// a reference to the output, so both must outlive it.
class Scanner {
public:
    Scanner(std::string_view text, JsoncValues& out) : m_text(text), m_out(out) {}

    bool Run() {
        SkipSpace();
        if (!Value("", 0)) {
            return false;
        }
        SkipSpace();
        // Value stops right after the root value, so without this check a second value or a stray
        // bracket behind it would go unnoticed.
        if (m_pos != m_text.size()) {
            return Fail("text after the end of the document");
        }
        return true;
    }

    std::string Error() const { return m_error; }

private:
    // Keeps the first error only, and returns false so that a caller can fail and report in one
    // statement. The line is counted from the current position, so call it before moving on.
    bool Fail(const std::string& what) {
        if (m_error.empty()) {
            std::size_t line = 1;
            for (std::size_t i = 0; i < m_pos && i < m_text.size(); ++i) {
                line += m_text[i] == '\n';
            }
            m_error = "line " + std::to_string(line) + ": " + what;
        }
        return false;
    }

    // Comments count as space, so they may stand wherever this is called: around values, names,
    // colons and commas.
    void SkipSpace() {
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++m_pos;
            } else if (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '/') {
                // Stops at the newline itself, which the next round of the loop consumes as
                // ordinary space.
                while (m_pos < m_text.size() && m_text[m_pos] != '\n') {
                    ++m_pos;
                }
            } else if (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '*') {
                const std::size_t close = m_text.find("*/", m_pos + 2);
                m_pos = close == std::string_view::npos ? m_text.size() : close + 2;
            } else {
                return;
            }
        }
    }

    bool Value(const std::string& pointer, int depth) {
        // Checked before descending, so that damaged input cannot drive the recursion, and with it
        // the call stack, without bound.
        if (depth > MAX_DEPTH) {
            return Fail("nested more than " + std::to_string(MAX_DEPTH) + " levels deep");
        }
        if (m_pos >= m_text.size()) {
            return Fail("the document ends where a value should be");
        }
        const char c = m_text[m_pos];
        if (c == '{') {
            return Object(pointer, depth);
        }
        if (c == '[') {
            return Array(pointer, depth);
        }
        if (c == '"') {
            JsoncString string;
            string.pointer = pointer;
            // `begin` is the offset of the opening quote and `end` is one past the closing quote.
            // The range thus covers the string as written, escapes included, while `value` holds
            // the decoded text.
            string.begin = m_pos;
            if (!String(string.value)) {
                return false;
            }
            string.end = m_pos;
            m_out.strings.push_back(std::move(string));
            return true;
        }
        const std::size_t start = m_pos;
        while (m_pos < m_text.size()) {
            const char d = m_text[m_pos];
            // Takes the longest run that could belong to a number or a lowercase word. "+" and "E"
            // are in the set for exponents such as 1E+5.
            if ((d >= '0' && d <= '9') || (d >= 'a' && d <= 'z') || d == '-' || d == '+' || d == '.' ||
                d == 'E') {
                ++m_pos;
            } else {
                break;
            }
        }
        if (m_pos == start) {
            return Fail(std::string("unexpected character '") + c + "'");
        }
        const std::string_view word = m_text.substr(start, m_pos - start);
        // The first character decides: "+1" is collected as a word but rejected, since it starts
        // with neither a minus nor a digit. The text is stored as written, not converted, so 1.50
        // keeps its last zero.
        const bool number = word.front() == '-' || (word.front() >= '0' && word.front() <= '9');
        if (!number && word != "true" && word != "false" && word != "null") {
            return Fail("unknown word \"" + std::string(word) + "\"");
        }
        m_out.scalars.push_back({pointer, std::string(word)});
        return true;
    }

    // Entered with the position on the opening brace and left just past the closing one. Names
    // only extend the pointer and are not recorded as strings. A repeated name is not refused, so
    // its values appear under the same pointer.
    bool Object(const std::string& pointer, int depth) {
        ++m_pos;
        SkipSpace();
        // The empty object is handled only here. After a comma the loop insists on another name,
        // so {"a": 1,} fails.
        if (m_pos < m_text.size() && m_text[m_pos] == '}') {
            ++m_pos;
            return true;
        }
        for (;;) {
            SkipSpace();
            if (m_pos >= m_text.size() || m_text[m_pos] != '"') {
                return Fail("a member name in quotes was expected");
            }
            std::string name;
            if (!String(name)) {
                return false;
            }
            SkipSpace();
            if (m_pos >= m_text.size() || m_text[m_pos] != ':') {
                return Fail("':' was expected after \"" + name + "\"");
            }
            ++m_pos;
            SkipSpace();
            if (!Value(pointer + "/" + PointerToken(name), depth + 1)) {
                return false;
            }
            SkipSpace();
            if (m_pos < m_text.size() && m_text[m_pos] == ',') {
                ++m_pos;
                continue;
            }
            if (m_pos < m_text.size() && m_text[m_pos] == '}') {
                ++m_pos;
                return true;
            }
            return Fail("',' or '}' was expected");
        }
    }

    // Works like Object, with the zero-based index as the path segment: the second element of
    // "/list" is "/list/1". A trailing comma fails because Value then meets the closing bracket.
    bool Array(const std::string& pointer, int depth) {
        ++m_pos;
        SkipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == ']') {
            ++m_pos;
            return true;
        }
        for (std::size_t index = 0;; ++index) {
            SkipSpace();
            if (!Value(pointer + "/" + std::to_string(index), depth + 1)) {
                return false;
            }
            SkipSpace();
            if (m_pos < m_text.size() && m_text[m_pos] == ',') {
                ++m_pos;
                continue;
            }
            if (m_pos < m_text.size() && m_text[m_pos] == ']') {
                ++m_pos;
                return true;
            }
            return Fail("',' or ']' was expected");
        }
    }

    // Reads exactly four digits, most significant first, shifting four bits for each: "00e9" gives
    // 0xE9.
    bool Hex4(std::uint32_t& code) {
        if (m_pos + 4 > m_text.size()) {
            return Fail("a \\u escape needs four hex digits");
        }
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = m_text[m_pos++];
            code <<= 4;
            if (h >= '0' && h <= '9') {
                code |= static_cast<std::uint32_t>(h - '0');
            } else if (h >= 'a' && h <= 'f') {
                code |= static_cast<std::uint32_t>(h - 'a' + 10);
            } else if (h >= 'A' && h <= 'F') {
                code |= static_cast<std::uint32_t>(h - 'A' + 10);
            } else {
                return Fail("a \\u escape needs four hex digits");
            }
        }
        return true;
    }

    // Entered with the position on the opening quote and left just past the closing one. Decoded
    // text is appended to `value`, so callers pass an empty string.
    bool String(std::string& value) {
        ++m_pos;
        for (;;) {
            if (m_pos >= m_text.size()) {
                return Fail("a text is not closed by '\"'");
            }
            const char c = m_text[m_pos++];
            if (c == '"') {
                return true;
            }
            // The cast matters where char is signed: the bytes of multi-byte UTF-8 characters
            // would be negative there and be refused as control characters. Such bytes are copied
            // through without a check of their encoding.
            if (static_cast<unsigned char>(c) < 0x20) {
                return Fail("a control character inside a text");
            }
            if (c != '\\') {
                value += c;
                continue;
            }
            if (m_pos >= m_text.size()) {
                return Fail("a text ends in an escape");
            }
            const char e = m_text[m_pos++];
            switch (e) {
            case '"':
                value += '"';
                break;
            case '\\':
                value += '\\';
                break;
            case '/':
                value += '/';
                break;
            case 'b':
                value += '\b';
                break;
            case 'f':
                value += '\f';
                break;
            case 'n':
                value += '\n';
                break;
            case 'r':
                value += '\r';
                break;
            case 't':
                value += '\t';
                break;
            case 'u': {
                std::uint32_t code = 0;
                if (!Hex4(code)) {
                    return false;
                }
                // A high surrogate only has meaning together with a low one in a second escape
                // that follows directly. Here both escapes are joined before encoding, and a half
                // on its own falls to the error below.
                if (code >= 0xD800 && code < 0xDC00 && m_pos + 1 < m_text.size() && m_text[m_pos] == '\\' &&
                    m_text[m_pos + 1] == 'u') {
                    m_pos += 2;
                    std::uint32_t low = 0;
                    if (!Hex4(low)) {
                        return false;
                    }
                    if (low < 0xDC00 || low > 0xDFFF) {
                        return Fail("a broken surrogate pair in a \\u escape");
                    }
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else if (code >= 0xD800 && code <= 0xDFFF) {
                    return Fail("a broken surrogate pair in a \\u escape");
                }
                AppendUtf8(value, code);
                break;
            }
            default:
                return Fail(std::string("unknown escape \\") + e);
            }
        }
    }

    std::string_view m_text;
    JsoncValues& m_out;
    std::size_t m_pos = 0;
    std::string m_error;
};

} // namespace

// All or nothing: on failure the values gathered so far are dropped and `error` is set. On success
// `error` is left as it was, so test the result rather than the message.
std::optional<JsoncValues> ScanJsonc(std::string_view text, std::string& error) {
    JsoncValues values;
    Scanner scanner(text, values);
    if (!scanner.Run()) {
        error = scanner.Error();
        return std::nullopt;
    }
    return values;
}

// Produces a literal that the scanner's String decodes back to the same bytes. Slashes and
// non-ASCII bytes are left as they are, since JSON does not require them to be escaped.
std::string JsonQuoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static const char* HEX = "0123456789abcdef";
                out += "\\u00";
                out += HEX[(c >> 4) & 0xF];
                out += HEX[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

// Decodes each sequence and then judges the resulting code point. Empty text is valid.
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t code = 0;
        // The lead byte's high bits tell how many continuation bytes follow, and its low bits
        // start the code point. A continuation byte in this place, or 0xF8 and above, matches no
        // pattern and fails.
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            if (i + k >= text.size()) {
                return false;
            }
            const auto d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80) {
                return false;
            }
            // Each continuation byte adds six bits: 0xE2 0x82 0xAC grows from 0x2 to 0x82 to
            // 0x20AC.
            code = (code << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and code points beyond Unicode are not text.
        static const std::uint32_t MIN[] = {0, 0x80, 0x800, 0x10000};
        // MIN is indexed by the number of continuation bytes and holds the smallest code point
        // that needs that length. The pair 0xC0 0x80 decodes to 0, below 0x80, and is refused.
        if (code < MIN[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

} // namespace turf
