#pragma once

#include "platform/anim/ScrambleMode.h"
#include "platform/anim/Tween.h"
#include "platform/anim/TweenProperty.h"

#include <cstdint>
#include <random>
#include <string>

namespace turf {

class Label;

// Types a text into a label: the characters appear one after another over the duration. Rich-text
// tags are never typed out: they style the characters as they appear. The paragraph is laid out once,
// when the typing starts; each step only changes how many laid-out characters the label shows.
//
// With a scramble mode, every character not typed yet shows as a random character of the mode's set
// (new ones every step); spaces and line breaks stay as they are, so words keep their shape.
// The label shows its whole text, unscrambled, when the typing completes (also by Complete()).
// Typing runs at an even pace (linear) unless SetEase says otherwise.
class TypingTween final : public Tween {
public:
    TypingTween(Label& label, std::string text, double duration, ScrambleMode scramble = ScrambleMode::None);

    Label& TargetLabel() const { return m_label; }
    const std::string& Text() const { return m_text; }
    ScrambleMode Scramble() const { return m_scramble; }
    // Seeds the random scramble characters (tests use a fixed seed).
    TypingTween& SetScrambleSeed(std::uint32_t seed);
    // Characters typed so far (tags not counted).
    int TypedCharacters() const { return m_typed; }

protected:
    void Startup() override;
    void Render(double time, int loop, bool fire) override;

private:
    Label& m_label;
    std::string m_text;
    ScrambleMode m_scramble;
    std::u32string m_plain;
    std::u32string m_substitutes;
    std::minstd_rand m_random;
    int m_typed = 0;
};

} // namespace turf
