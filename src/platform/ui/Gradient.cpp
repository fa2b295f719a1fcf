/*
 * Keeps colour keys sorted by time and blends between the two neighbours of the requested time;
 * both ways of adding keys keep that order, which Evaluate depends on.
 */
#include "platform/ui/Gradient.h"

#include <algorithm>

namespace turf {

Gradient::Gradient(std::vector<Key> keys) : m_keys(std::move(keys)) {
    // Stable, so keys sharing a time stay in the order given; such a pair makes a hard step in the
    // ramp.
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

void Gradient::AddKey(float time, turf::Color color) {
    // Inserts after any keys of the same time, matching the constructor's order.
    auto it = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                               [](float t, const Key& k) { return t < k.time; });
    m_keys.insert(it, Key{time, color});
}

Color Gradient::Evaluate(float t) const {
    if (m_keys.empty()) {
        return Color::White();
    }
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= m_keys.front().time) {
        return m_keys.front().color;
    }
    if (t >= m_keys.back().time) {
        return m_keys.back().color;
    }
    // The first key at or after t ends the segment: with keys at 0.2 and 0.6, t = 0.3 blends (0.3
    // - 0.2) / 0.4 = a quarter of the way.
    for (std::size_t i = 1; i < m_keys.size(); ++i) {
        const Key& b = m_keys[i];
        if (t <= b.time) {
            const Key& a = m_keys[i - 1];
            const float span = b.time - a.time;
            return span <= 0 ? b.color : Color::Lerp(a.color, b.color, (t - a.time) / span);
        }
    }
    return m_keys.back().color;
}

} // namespace turf
