/*
 * Guards and words the errors of JSON parsing: one pass over the raw text finds nesting that is
 * too deep before any parser recurses into it, and two helpers turn a library exception and a byte
 * offset into readable text. Offsets are one past the offending byte, which is the convention the
 * scan produces and the place lookup undoes.
 */
#include "content/JsonText.h"

namespace turf {

// With a limit of 2, "[[[" stops at index 2 and returns byte 3. Brackets inside strings and
// skipped comments do not count.
std::optional<JsonTextError> FindJsonTooDeep(std::string_view text, bool comments, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i; // the escaped character cannot end the string
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > maxDepth) {
                return JsonTextError{i + 1, "nested more than " + std::to_string(maxDepth) + " levels deep"};
            }
            break;
        case ']':
        case '}':
            --depth; // an unbalanced close is the parser's to report
            break;
        case '/':
            if (comments && i + 1 < text.size() && text[i + 1] == '/') {
                const std::size_t end = text.find('\n', i + 2);
                // The loop's own ++i then steps over the newline, or ends the scan when the
                // comment runs to the end of the text.
                i = end == std::string_view::npos ? text.size() : end;
            } else if (comments && i + 1 < text.size() && text[i + 1] == '*') {
                const std::size_t end = text.find("*/", i + 2);
                i = end == std::string_view::npos ? text.size() : end + 1;
            }
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

std::string JsonErrorMessage(const std::exception& error) {
    std::string what = error.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error …"
    if (what.rfind("[json.exception.", 0) == 0) {
        if (const auto close = what.find("] "); close != std::string::npos) {
            what = what.substr(close + 2);
        }
    }
    return what;
}

std::string JsonTextPlace(std::string_view text, std::size_t byte) {
    const std::size_t end = std::min<std::size_t>(byte == 0 ? 0 : byte - 1, text.size());
    int line = 1;
    int column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

} // namespace turf
