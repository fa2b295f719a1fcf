/*
 * Reports seconds since construction from a monotonic clock, so readings never run backwards.
 */
#include "platform/anim/SystemClock.h"

namespace turf {

SystemClock::SystemClock() : m_start(std::chrono::steady_clock::now()) {}

double SystemClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

} // namespace turf
