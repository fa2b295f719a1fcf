#pragma once

#include <algorithm>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace turf {

// Every JSON file the game reads (content, save, preferences) goes through here, so that no text can
// crash the reader: nesting deeper than MAX_JSON_DEPTH is refused before parsing (the readers and the
// JSON library's own copy and print walk values recursively), and every error the JSON library can
// raise, a number too large for any type included, comes back as an ordinary error.
constexpr int MAX_JSON_DEPTH = 128;

// Why a text is not a JSON value the game reads. `byte` is the offset just past the place where
// reading stopped, when known (0 otherwise).
struct JsonTextError {
    std::size_t byte = 0;
    std::string message;
};

// The first place where arrays and objects nest deeper than `maxDepth`, if any. Comments ("//" to the
// end of the line, "/* */") are skipped when `comments` is set.
inline std::optional<JsonTextError> FindJsonTooDeep(std::string_view text, bool comments,
                                                    int maxDepth = MAX_JSON_DEPTH);

// The library's message without its "[json.exception.…] " prefix.
inline std::string JsonErrorMessage(const std::exception& error);

// "line L, column C" of the byte offset in `text` (the place just before `byte`).
inline std::string JsonTextPlace(std::string_view text, std::size_t byte);

// "not valid JSON at line L, column C: what was wrong" (the place left out when it is not known), the
// same words for every reader.
inline std::string JsonTextProblem(std::string_view text, const JsonTextError& error);

// Parses `text` into `value`; nothing escapes but an error. `callback` is the library's parser
// callback (may be empty).
template <typename Json>
std::optional<JsonTextError> ParseJsonText(std::string_view text, Json& value, bool comments,
                                           typename Json::parser_callback_t callback = nullptr) {
    if (auto tooDeep = FindJsonTooDeep(text, comments)) {
        return tooDeep;
    }
    try {
        value = Json::parse(text.begin(), text.end(), callback, true, comments);
        return std::nullopt;
    } catch (const typename Json::parse_error& error) {
        return JsonTextError{error.byte, JsonErrorMessage(error)};
    } catch (const typename Json::exception& error) {
        return JsonTextError{0, JsonErrorMessage(error)};
    }
}

// Header-only, so that the toolkit's readers (layouts, styles, pictures, sounds) share it with the
// rules' readers without either library linking the other.
inline std::optional<JsonTextError> FindJsonTooDeep(std::string_view text, bool comments, int maxDepth) {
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

inline std::string JsonErrorMessage(const std::exception& error) {
    std::string what = error.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error …"
    if (what.rfind("[json.exception.", 0) == 0) {
        if (const auto close = what.find("] "); close != std::string::npos) {
            what = what.substr(close + 2);
        }
    }
    return what;
}

inline std::string JsonTextPlace(std::string_view text, std::size_t byte) {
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

inline std::string JsonTextProblem(std::string_view text, const JsonTextError& error) {
    if (error.byte == 0) {
        return "not valid JSON: " + error.message;
    }
    // The library's own place is dropped for a line and column counted the same way for every error.
    std::string what = error.message;
    if (const auto colon = what.rfind(": "); colon != std::string::npos) {
        what = what.substr(colon + 2);
    }
    return "not valid JSON at " + JsonTextPlace(text, error.byte) + ": " + what;
}

} // namespace turf
