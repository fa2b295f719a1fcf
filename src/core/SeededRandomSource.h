#pragma once

#include "core/IRandomSource.h"

#include <cstdint>
#include <random>

namespace turf {

// The game's pseudo-random generator: a Mersenne twister with our own mapping to ranges, so a
// seed gives the same draws with every compiler and standard library.
class SeededRandomSource final : public IRandomSource {
public:
    // Every 64-bit seed gives its own sequence: seeds that differ only in their high half do not
    // collapse onto the same draws.
    explicit SeededRandomSource(std::uint64_t seed);

    std::uint64_t Seed() const { return m_seed; }

    int NextInt(int min, int max) override;
    double NextDouble() override;

private:
    std::uint64_t m_seed;
    std::mt19937 m_engine;
};

} // namespace turf
