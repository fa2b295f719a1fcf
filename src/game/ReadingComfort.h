#pragma once

#include "core/Event.h"

#include <array>
#include <cstdint>

namespace turf {

class PreferenceStore;

// How the game's texts and movements reach the player, as set in the options: how fast the texts
// type in, how large the reading texts are, and whether slides, pans and punches give way to short
// fades. It lives in the preference store beside the volumes and the language (outside the save file:
// it is the device's, not the game's). The defaults keep every authored duration, size and motion, so
// the game plays as written unless the player asks.
class ReadingComfort {
public:
    enum class TextSpeed : std::int32_t { Slow = 0, Normal = 1, Fast = 2, Instant = 3 };

    static constexpr const char* TEXT_SPEED_PREF = "TextSpeed";
    static constexpr TextSpeed DEFAULT_TEXT_SPEED = TextSpeed::Normal;
    static constexpr int TEXT_SPEED_COUNT = 4;
    // The options overlay's captions of the four speeds, in their order.
    static constexpr std::array<const char*, TEXT_SPEED_COUNT> TEXT_SPEED_KEYS{
        "Options Text Speed Slow", "Options Text Speed Normal", "Options Text Speed Fast",
        "Options Text Speed Instant"};

    enum class TextSize : std::int32_t { Normal = 0, Large = 1 };
    static constexpr const char* TEXT_SIZE_PREF = "TextSize";
    static constexpr TextSize DEFAULT_TEXT_SIZE = TextSize::Normal;
    static constexpr int TEXT_SIZE_COUNT = 2;
    static constexpr std::array<const char*, TEXT_SIZE_COUNT> TEXT_SIZE_KEYS{"Options Text Size Normal",
                                                                             "Options Text Size Large"};
    // How much larger the large reading texts are.
    static constexpr float LARGE_TEXT_SCALE = 1.25f;

    // Stored as 0 (off) or 1 (on).
    static constexpr const char* REDUCE_MOTION_PREF = "ReduceMotion";

    TextSpeed Speed() const { return m_speed; }
    // Sets the speed and raises Changed when it is a different one.
    void SetSpeed(TextSpeed speed);

    TextSize Size() const { return m_size; }
    // Sets the size and raises Changed when it is a different one.
    void SetSize(TextSize size);
    // The factor on the authored font size of the reading texts (scene text, choices, log, tutorial).
    float TextScale() const { return m_size == TextSize::Large ? LARGE_TEXT_SCALE : 1.0f; }

    bool ReduceMotion() const { return m_reduceMotion; }
    // Sets the switch and raises Changed when it flips.
    void SetReduceMotion(bool reduce);

    // How long a text authored to type in over `authored` seconds types in at this speed (0 for
    // instant: it shows whole at once).
    double TypingDuration(double authored) const;

    // Reads the stored options; an absent key, a float or a number naming no step gives its default.
    void Read(const PreferenceStore& prefs);
    // Writes the options into the store (the store writes the file on its own Save()).
    void Write(PreferenceStore& prefs) const;

    // Raised after any option changed.
    Event<>& Changed() { return m_changed; }

private:
    TextSpeed m_speed = DEFAULT_TEXT_SPEED;
    TextSize m_size = DEFAULT_TEXT_SIZE;
    bool m_reduceMotion = false;
    Event<> m_changed;
};

} // namespace turf
