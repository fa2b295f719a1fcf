#include "shell/TextFit.h"

#include "platform/ui/Label.h"
#include "platform/ui/Node.h"

#include <algorithm>

namespace turf {

namespace {

// Each step down takes this much off; a margin covers the rounding of glyphs at the screen's scale.
constexpr float STEP = 0.97f;
constexpr float MARGIN = 0.99f;

} // namespace

float TextFit::FitFontSize(Label& label, float wanted, float authored, const TextMeasure& measure) {
    float size = std::max(wanted, authored);
    label.SetFontSize(size);
    if (!measure || size <= authored) {
        return size;
    }
    const Rect box = label.Owner().Rect().WorldRect();
    while (size > authored && measure(label, box.width) > box.height * MARGIN) {
        size = std::max(authored, size * STEP);
        label.SetFontSize(size);
    }
    return size;
}

} // namespace turf
