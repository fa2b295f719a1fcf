#include "game/ReadingComfort.h"

#include "game/PreferenceStore.h"

#include <algorithm>

namespace turf {

namespace {

// Slow reads half as long again; fast types in well under half the time.
constexpr double SLOW_FACTOR = 1.6;
constexpr double FAST_FACTOR = 0.4;

} // namespace

void ReadingComfort::SetSpeed(TextSpeed speed) {
    if (speed == m_speed) {
        return;
    }
    m_speed = speed;
    m_changed.Raise();
}

double ReadingComfort::TypingDuration(double authored) const {
    const double duration = std::max(authored, 0.0);
    switch (m_speed) {
    case TextSpeed::Slow:
        return duration * SLOW_FACTOR;
    case TextSpeed::Normal:
        return duration;
    case TextSpeed::Fast:
        return duration * FAST_FACTOR;
    case TextSpeed::Instant:
        return 0.0;
    }
    return duration;
}

void ReadingComfort::Read(const PreferenceStore& prefs) {
    const int stored = prefs.GetInt(TEXT_SPEED_PREF, static_cast<int>(DEFAULT_TEXT_SPEED));
    const bool known = stored >= 0 && stored < TEXT_SPEED_COUNT;
    SetSpeed(known ? static_cast<TextSpeed>(stored) : DEFAULT_TEXT_SPEED);
}

void ReadingComfort::Write(PreferenceStore& prefs) const {
    prefs.SetInt(TEXT_SPEED_PREF, static_cast<int>(m_speed));
}

} // namespace turf
