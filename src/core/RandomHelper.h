#pragma once

#include "core/IRandomSource.h"

#include <cstdint>
#include <vector>

namespace turf {

// All chance in the game: one process-wide source. At first use it is a SeededRandomSource seeded
// from the millisecond tick count; SetSeed restarts it from a given seed (reproducible runs) and
// InstallSource (or a ScopedRandomSource guard) puts another source (a scripted one in tests) in front of it.
class RandomHelper {
public:
    RandomHelper() = delete;

    // A uniform whole number from `min` to `max`, both included. RollInt(a, a - 1) gives a; a
    // smaller `max` throws std::invalid_argument. Always one draw from the source.
    static int RollInt(int min, int max);
    // Uniform in [0, 1).
    static double RollDouble();
    // (max - min) * u + min with u uniform in [0, 1): uniform in [min, max) when min < max.
    static double RollDouble(double min, double max);
    // Each percentage divided by 100, same order.
    static std::vector<double> ConvertProbabilitiesIntToDouble(const std::vector<int>& probabilities);

    // The seed of the game's own generator (the tick count at first use, or the last SetSeed).
    static std::uint64_t Seed();
    // Restarts the game's own generator from `seed`. An installed source stays in front of it.
    static void SetSeed(std::uint64_t seed);

    // Draws come from `source` (not owned; it must outlive its installation) until another is
    // installed; nullptr goes back to the game's own generator. Returns the source installed before.
    static IRandomSource* InstallSource(IRandomSource* source);
    // The source draws come from now.
    static IRandomSource& Source();
};

} // namespace turf
