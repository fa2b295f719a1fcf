#pragma once

#include "platform/ui/Color.h"

#include <map>
#include <optional>
#include <string>

namespace turf {

// What a named rich-text style changes for the text inside <style=NAME>...</style>.
struct TextStyle {
    std::optional<turf::Color> color;
    std::optional<std::string> face;
    // Multiplies the label's font size.
    float sizeScale = 1.0f;
    bool uppercase = false;
};

// The named styles labels may use (authored in content/screens/styles.json). "CGOLD" exists
// by default, so a label using it shows gold even before content is loaded.
class TextStyles {
public:
    TextStyles();

    const TextStyle* Find(const std::string& name) const;
    void Set(const std::string& name, TextStyle style) { m_styles[name] = std::move(style); }
    const std::map<std::string, TextStyle>& All() const { return m_styles; }

    // The styles every label uses unless it was given its own.
    static TextStyles& Shared();

private:
    std::map<std::string, TextStyle> m_styles;
};

} // namespace turf
