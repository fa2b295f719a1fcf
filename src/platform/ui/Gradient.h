#pragma once

#include "platform/ui/Color.h"

#include <vector>

namespace turf {

// A colour ramp over 0..1 made of keys; between keys the colour blends linearly, outside the first
// and last key it holds. A ramp without keys is white.
class Gradient {
public:
    struct Key {
        float time;
        turf::Color color;
        bool operator==(const Key&) const = default;
    };

    Gradient() = default;
    // Keys in any order; they are sorted by time.
    explicit Gradient(std::vector<Key> keys);

    const std::vector<Key>& Keys() const { return m_keys; }
    void AddKey(float time, turf::Color color);

    // The colour at t (clamped to 0..1).
    turf::Color Evaluate(float t) const;

private:
    std::vector<Key> m_keys;
};

} // namespace turf
