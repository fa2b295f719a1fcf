#pragma once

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
std::optional<JsonTextError> FindJsonTooDeep(std::string_view text, bool comments,
                                             int maxDepth = MAX_JSON_DEPTH);

// The library's message without its "[json.exception.…] " prefix.
std::string JsonErrorMessage(const std::exception& error);

// "line L, column C" of the byte offset in `text` (the place just before `byte`).
std::string JsonTextPlace(std::string_view text, std::size_t byte);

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

} // namespace turf
