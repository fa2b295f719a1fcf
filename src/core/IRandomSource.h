#pragma once

namespace turf {

// Where RandomHelper's draws come from: the seeded generator in play, a scripted list in tests.
// Every RandomHelper roll asks its source exactly once.
class IRandomSource {
public:
    virtual ~IRandomSource() = default;

    // A whole number from `min` to `max`, both included; RandomHelper always passes min <= max.
    virtual int NextInt(int min, int max) = 0;
    // A number in [0, 1).
    virtual double NextDouble() = 0;
};

} // namespace turf
