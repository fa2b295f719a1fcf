#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextStyles.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace turf {

// A label's look by name ("button", "title"), chosen by a layout's "style"; the layout's own values
// win over the preset's.
struct LabelPreset {
    std::optional<std::string> face;
    std::optional<float> size;
    std::optional<turf::Color> color;
    std::optional<TextAlign> align;
    std::optional<VerticalAlign> valign;
    std::optional<float> lineSpacing;
};

// The styles of the game's interface (content/screens/styles.json): label presets and the named
// rich-text styles used inside texts (<style=CGOLD>).
struct UiStyles {
    std::map<std::string, LabelPreset> labels;
    std::shared_ptr<TextStyles> text = std::make_shared<TextStyles>();

    const LabelPreset* FindLabel(const std::string& name) const {
        auto it = labels.find(name);
        return it == labels.end() ? nullptr : &it->second;
    }

    // Reads the styles file; throws std::runtime_error naming the file and the JSON path of a fault.
    static UiStyles Load(const std::filesystem::path& file);
    static UiStyles Parse(const std::string& text, const std::string& fileName);
};

} // namespace turf
