/*
 * Measures elapsed time from a stored start point, unaffected by changes to the system's date and
 * time.
 */
#pragma once

#include <chrono>
#include <cstdint>

namespace turf {

// Milliseconds since it was started (or restarted), on the steady clock.
class Stopwatch {
public:
    Stopwatch() : m_start(std::chrono::steady_clock::now()) {}
    void Restart() { m_start = std::chrono::steady_clock::now(); }
    // Whole milliseconds, with the fraction cut off: 1.9 ms gives 1.
    std::int64_t ElapsedMilliseconds() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                     m_start)
            .count();
    }
    // Keeps the fraction, so it suits spans shorter than a millisecond.
    double ElapsedSeconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    }

private:
    std::chrono::steady_clock::time_point m_start;
};

} // namespace turf
