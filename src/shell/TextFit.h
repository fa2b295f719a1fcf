#pragma once

#include <functional>

namespace turf {

class Label;

// The height a label's text takes when laid out at a width, in design units, with the game's fonts;
// infinity for a text kept on one line (no wrapping) that is wider than the width. Null where nothing
// is drawn (tests without fonts).
using TextMeasure = std::function<float(const Label&, float width)>;

// Keeps a reading text inside its box when the player asked for large text: the label gets the wanted
// size, and when its whole text would run past the bottom of its box at that size it is made smaller,
// step by step, down to the authored size at the least (which the layouts are made to hold).
class TextFit {
public:
    TextFit() = delete;

    // The box is the label's own rectangle; the label's text must already be the whole text.
    // With `smallest` (below `authored`), a text that would not fit even at the authored size (a long
    // word in a narrow box, a language longer than the layout was made for) is made smaller still, down
    // to that size. Returns the size given.
    static float FitFontSize(Label& label, float wanted, float authored, const TextMeasure& measure,
                             float smallest = 0.0f);

    // Keeps a short title whole in a narrow box (a one-day calendar entry, a button): from the authored
    // size down to smallest at the least, the first size at which no word is cut between two lines and
    // the whole text stays inside the box. The label keeps its text; returns the size given.
    static float FitWords(Label& label, float authored, float smallest, const TextMeasure& measure);
};

} // namespace turf
