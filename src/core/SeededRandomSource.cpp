#include "core/SeededRandomSource.h"

#include <limits>

namespace turf {

namespace {

// A seed below 2^32 starts the twister exactly as the plain 32-bit seed does; a larger one mixes
// both halves in.
std::mt19937 EngineFor(std::uint64_t seed) {
    const auto low = static_cast<std::uint32_t>(seed);
    const auto high = static_cast<std::uint32_t>(seed >> 32);
    if (high == 0) {
        return std::mt19937(low);
    }
    std::seed_seq sequence{low, high};
    return std::mt19937(sequence);
}

} // namespace

SeededRandomSource::SeededRandomSource(std::uint64_t seed) : m_seed(seed), m_engine(EngineFor(seed)) {}

int SeededRandomSource::NextInt(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Unbiased: draws that fall into the incomplete last bucket are thrown away.
    const std::uint64_t span = static_cast<std::uint64_t>(std::int64_t{max} - min) + 1; // 2 .. 2^32
    const std::uint64_t draws = std::uint64_t{1} << 32;
    const std::uint64_t limit = draws - draws % span;
    std::uint64_t draw = 0;
    do {
        draw = m_engine();
    } while (draw >= limit);
    return static_cast<int>(std::int64_t{min} + static_cast<std::int64_t>(draw % span));
}

double SeededRandomSource::NextDouble() {
    // 53 random bits: every double of the form k / 2^53, uniform in [0, 1).
    const std::uint64_t high = m_engine() >> 5; // 27 bits
    const std::uint64_t low = m_engine() >> 6;  // 26 bits
    return static_cast<double>((high << 26) | low) / 9007199254740992.0;
}

} // namespace turf
