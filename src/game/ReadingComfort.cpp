/*
 * Holds three reading options and copies them to and from the preference store as integers. Each
 * setter ignores an equal value and otherwise stores the new one before raising the shared event,
 * so a listener that reads the object back sees the change.
 */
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

void ReadingComfort::SetSize(TextSize size) {
    if (size == m_size) {
        return;
    }
    m_size = size;
    m_changed.Raise();
}

void ReadingComfort::SetReduceMotion(bool reduce) {
    if (reduce == m_reduceMotion) {
        return;
    }
    m_reduceMotion = reduce;
    m_changed.Raise();
}

// A negative duration counts as 0. A text authored at 2.0 seconds takes 3.2 when slow and 0.8 when
// fast.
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

// Raises Changed once per option that differs; a listener called for the speed still sees the old
// size and motion switch.
void ReadingComfort::Read(const PreferenceStore& prefs) {
    const int stored = prefs.GetInt(TEXT_SPEED_PREF, static_cast<int>(DEFAULT_TEXT_SPEED));
    const bool known = stored >= 0 && stored < TEXT_SPEED_COUNT;
    SetSpeed(known ? static_cast<TextSpeed>(stored) : DEFAULT_TEXT_SPEED);
    const int size = prefs.GetInt(TEXT_SIZE_PREF, static_cast<int>(DEFAULT_TEXT_SIZE));
    SetSize(size >= 0 && size < TEXT_SIZE_COUNT ? static_cast<TextSize>(size) : DEFAULT_TEXT_SIZE);
    // Only a stored 1 switches this on; 2 counts as off.
    SetReduceMotion(prefs.GetInt(REDUCE_MOTION_PREF, 0) == 1);
}

void ReadingComfort::Write(PreferenceStore& prefs) const {
    prefs.SetInt(TEXT_SPEED_PREF, static_cast<int>(m_speed));
    prefs.SetInt(TEXT_SIZE_PREF, static_cast<int>(m_size));
    prefs.SetInt(REDUCE_MOTION_PREF, m_reduceMotion ? 1 : 0);
}

} // namespace turf
