#include "shell/TextFit.h"

#include "platform/ui/Label.h"
#include "platform/ui/Node.h"

#include <algorithm>
#include <string>
#include <vector>

namespace turf {

namespace {

// Each step down takes this much off; a margin covers the rounding of glyphs at the screen's scale.
constexpr float STEP = 0.97f;
constexpr float MARGIN = 0.99f;

} // namespace

float TextFit::FitFontSize(Label& label, float wanted, float authored, const TextMeasure& measure,
                           float smallest) {
    float size = std::max(wanted, authored);
    label.SetFontSize(size);
    const float floor = smallest > 0.0f ? std::min(smallest, authored) : authored;
    if (!measure || size <= floor) {
        return size;
    }
    const Rect box = label.Owner().Rect().WorldRect();
    while (size > floor && measure(label, box.width) > box.height * MARGIN) {
        // The authored size is tried on the way down: below it only what does not fit there goes.
        float next = size * STEP;
        if (size > authored && next < authored) {
            next = authored;
        }
        size = std::max(floor, next);
        label.SetFontSize(size);
    }
    return size;
}

namespace {

std::vector<std::string> WordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\n') {
            if (!word.empty()) {
                words.push_back(std::move(word));
            }
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) {
        words.push_back(std::move(word));
    }
    return words;
}

} // namespace

float TextFit::FitWords(Label& label, float authored, float smallest, const TextMeasure& measure) {
    label.SetFontSize(authored);
    const Rect box = label.Owner().Rect().LocalRect();
    if (!measure || box.width <= 0.0f || authored <= smallest) {
        return authored;
    }
    const std::string text = label.Text();
    const std::vector<std::string> words = WordsOf(label.PlainText());
    // A word is cut when, alone, it takes more height in the box than on an unbounded line.
    const auto wordCut = [&] {
        for (const std::string& word : words) {
            label.SetText(word);
            if (measure(label, box.width) > measure(label, 1.0e6f) * 1.01f) {
                return true;
            }
        }
        return false;
    };
    const auto tooTall = [&] {
        label.SetText(text);
        return measure(label, box.width) > box.height * MARGIN;
    };
    float size = authored;
    while (size > smallest && (wordCut() || tooTall())) {
        size = std::max(smallest, size * STEP);
        label.SetFontSize(size);
    }
    label.SetText(text);
    return size;
}

} // namespace turf
