/*
 * Plays a punch from a table worked out in advance. The constructor fills two parallel lists, the
 * end time and the offset of each swing; Startup reads the resting value, and Render finds the
 * current swing and blends between neighbouring offsets around that value. Startup has to run
 * before Render, which adds the offsets to the stored rest.
 */
#include "platform/anim/PunchTween.h"

#include <algorithm>
#include <cmath>

namespace turf {

namespace {

float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// v shortened to at most length (its direction kept).
Vec2 ClampLength(Vec2 v, float length) {
    const float current = Length(v);
    if (current <= length || current <= 0.0f) {
        return v;
    }
    return v * (length / current);
}

} // namespace

PunchTween::PunchTween(Getter getter, Setter setter, Vec2 punch, double duration, int vibrato,
                       float elasticity)
    : Tween(duration), m_getter(std::move(getter)), m_setter(std::move(setter)), m_punch(punch),
      m_vibrato(std::max(vibrato, 0)), m_elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {
    // Vibrato 10 over 0.5 seconds gives 5 swings, ending at about 0.033, 0.1, 0.2, 0.333 and 0.5.
    const int swings = std::max(2, static_cast<int>(m_vibrato * Duration()));

    // Later swings last longer: swing i takes a share proportional to i + 1, scaled to the duration.
    double sum = 0.0;
    for (int i = 0; i < swings; ++i) {
        sum += (i + 1.0) / swings;
    }
    double end = 0.0;
    for (int i = 0; i < swings; ++i) {
        end += Duration() * ((i + 1.0) / swings) / sum;
        m_ends.push_back(end);
    }
    if (!m_ends.empty()) {
        // Replaces the summed value, so rounding cannot leave the last end beside the duration.
        m_ends.back() = Duration();
    }

    // The reach shrinks by the same step after every swing; swings alternate out and back.
    float strength = Length(punch);
    const float decay = strength / swings;
    // A punch of length 10 with 5 swings and elasticity 0.5 gives reaches of 10, -4, 6, -2 and 0.
    for (int i = 0; i < swings; ++i) {
        if (i == swings - 1) {
            m_offsets.push_back({});
        } else if (i == 0) {
            m_offsets.push_back(punch);
        } else if (i % 2 != 0) {
            m_offsets.push_back(ClampLength(punch, strength * m_elasticity) * -1.0f);
        } else {
            m_offsets.push_back(ClampLength(punch, strength));
        }
        strength -= decay;
    }
}

void PunchTween::Startup() {
    if (m_getter) {
        m_rest = m_getter();
    }
}

void PunchTween::Render(double time, int, bool) {
    if (!m_setter) {
        return;
    }
    if (time >= Duration()) {
        m_setter(m_rest);
        return;
    }
    // Finds the first end later than time, so a time exactly on an end belongs to the next swing.
    const auto it = std::upper_bound(m_ends.begin(), m_ends.end(), time);
    const auto i = static_cast<std::size_t>(
        std::min<std::ptrdiff_t>(it - m_ends.begin(), static_cast<std::ptrdiff_t>(m_ends.size()) - 1));
    const double start = i == 0 ? 0.0 : m_ends[i - 1];
    const Vec2 from = i == 0 ? Vec2{} : m_offsets[i - 1];
    const Vec2 to = m_offsets[i];
    const double length = m_ends[i] - start;
    const double t = length > 0.0 ? Evaluate(EaseCurve(), (time - start) / length) : 1.0;
    const auto f = static_cast<float>(t);
    m_setter(m_rest + from + (to - from) * f);
}

} // namespace turf
