#pragma once

#include "core/Event.h"

#include <array>
#include <cstdint>

namespace turf {

class PreferenceStore;

// How fast the game's texts type in, as the player set it in the options. It lives in the preference
// store beside the volumes and the language (outside the save file: it is the device's, not the
// game's). Normal keeps every authored duration, so the game plays as written unless the player asks.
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

    TextSpeed Speed() const { return m_speed; }
    // Sets the speed and raises Changed when it is a different one.
    void SetSpeed(TextSpeed speed);

    // How long a text authored to type in over `authored` seconds types in at this speed (0 for
    // instant: it shows whole at once).
    double TypingDuration(double authored) const;

    // Reads the stored speed; an absent key, a float or a number naming no speed gives the default.
    void Read(const PreferenceStore& prefs);
    // Writes the speed into the store (the store writes the file on its own Save()).
    void Write(PreferenceStore& prefs) const;

    // Raised after the speed changed.
    Event<>& Changed() { return m_changed; }

private:
    TextSpeed m_speed = DEFAULT_TEXT_SPEED;
    Event<> m_changed;
};

} // namespace turf
