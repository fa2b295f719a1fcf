#pragma once

#include <cstdint>

namespace synth {

// A small generator of our own, so a render gives the same bytes on every machine and library.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL) {}

    std::uint64_t Next() {
        // splitmix64
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [-1, 1).
    float Noise() { return static_cast<float>(Uniform() * 2.0 - 1.0); }
    // Uniform integer in [0, count).
    int Below(int count) { return count <= 0 ? 0 : static_cast<int>(Uniform() * count); }
    bool Chance(double probability) { return Uniform() < probability; }

private:
    std::uint64_t m_state;
};

} // namespace synth
