#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace turf {

// One text value of an authored file, where it stands in the file's bytes.
struct JsoncString {
    // The JSON pointer of the value ("/scenes/3/text/EN").
    std::string pointer;
    // The value's bytes in the file, quotes included: [begin, end).
    std::size_t begin = 0;
    std::size_t end = 0;
    // The value as the game reads it (escapes decoded).
    std::string value;
};

// One number or word value (true, false, null, 12) with its pointer, for context such as a scene's id.
struct JsoncScalar {
    std::string pointer;
    std::string text;
};

// Every string and scalar value of a JSON text with comments (// and /* */), in file order, with the
// byte range of each string, so that a tool can change one text and leave every other byte as the
// author wrote it. Returns nullopt (and the reason in error) when the text is not well-formed.
struct JsoncValues {
    std::vector<JsoncString> strings;
    std::vector<JsoncScalar> scalars;
};
std::optional<JsoncValues> ScanJsonc(std::string_view text, std::string& error);

// The text written as a JSON string literal, quotes included; UTF-8 is kept as it is, quotes,
// backslashes and control characters are escaped.
std::string JsonQuoted(std::string_view text);

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

} // namespace turf
