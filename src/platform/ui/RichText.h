#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/TextStyles.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace turf {

// A stretch of text with one look.
struct TextRun {
    std::u32string text;
    std::optional<turf::Color> color; // none: the label's colour
    std::optional<std::string> face;  // none: the label's face
    float sizeScale = 1.0f;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const TextRun&) const = default;
};

// Parses the label markup into runs. Understood tags:
//   <style=NAME>..</style>  a named style from TextStyles (unknown names change nothing)
//   <color=#RRGGBB[AA]>..</color>, <b>..</b>, <i>..</i>, <u>..</u>, <size=150%>..</size>, <br>
// Tags nest; a closing tag closes the innermost open tag of its kind. Anything else in angle brackets
// is ordinary text, so "<3" and "a < b" read as written. Invalid UTF-8 bytes become U+FFFD.
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view markup, const TextStyles& styles,
                                      bool richText = true);
    // The text without tags, as code points.
    static std::u32string Plain(const std::vector<TextRun>& runs);
    static std::u32string DecodeUtf8(std::string_view text);
    static std::string EncodeUtf8(std::u32string_view text);
};

} // namespace turf
