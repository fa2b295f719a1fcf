/*
 * Types a text into a label by changing how many of its laid-out glyphs show. Startup sets the
 * text and keeps its plain characters for counting; Render turns eased time into a typed count
 * and, with a scramble pool, fills the rest with random substitutes.
 */
#include "platform/anim/TypingTween.h"

#include "platform/ui/Label.h"
#include "platform/ui/RichText.h"

#include <algorithm>
#include <cmath>

namespace turf {

namespace {

bool KeepsItsShape(char32_t c) {
    return c == U' ' || c == U'\n' || c == U'\t' || c == U'\r' || c == 0x00A0;
}

} // namespace

TypingTween::TypingTween(Label& label, std::string text, double duration, ScrambleMode scramble)
    : Tween(duration), m_label(label), m_text(std::move(text)), m_scramble(scramble), m_random(0x7475u) {
    SetEase(Ease::Linear);
    SetTarget({&label, PropertyId(TweenProperty::Text)});
}

TypingTween& TypingTween::SetScrambleSeed(std::uint32_t seed) {
    m_random.seed(seed);
    return *this;
}

void TypingTween::Startup() {
    // Hide everything first, so the new paragraph is never drawn whole before it is typed.
    m_label.SetVisibleGlyphs(0);
    m_label.SetText(m_text);
    // Read back after SetText, so that the runs are those of the new text.
    m_plain = RichText::Plain(m_label.Runs());
}

void TypingTween::Render(double time, int, bool) {
    const int count = static_cast<int>(m_plain.size());
    if (time >= Duration()) {
        m_typed = count;
        m_label.SetRevealSubstitutes({});
        m_label.SetVisibleGlyphs(-1);
        return;
    }
    // Some curves leave [0, 1], hence the clamp. Halfway through a linear typing of 10 characters,
    // 5 are typed.
    const double progress = std::clamp(EasedProgress(time), 0.0, 1.0);
    // The small allowance keeps a whole number of characters from rounding down to one less.
    m_typed = std::clamp(static_cast<int>(std::floor(progress * count + 1e-9)), 0, count);

    const std::u32string_view pool = ScrambleCharacters(m_scramble);
    if (pool.empty()) {
        m_label.SetRevealSubstitutes({});
        m_label.SetVisibleGlyphs(m_typed);
        return;
    }
    m_substitutes.assign(m_plain.begin() + m_typed, m_plain.end());
    // The upper bound is inclusive; an empty pool has returned above, so size() - 1 cannot wrap.
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    for (char32_t& c : m_substitutes) {
        if (!KeepsItsShape(c)) {
            c = pool[pick(m_random)];
        }
    }
    // The full count is shown here, since the substitutes stand in for the untyped tail.
    m_label.SetVisibleGlyphs(count);
    m_label.SetRevealSubstitutes(m_substitutes);
}

} // namespace turf
