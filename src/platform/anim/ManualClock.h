#pragma once

#include "platform/anim/IClock.h"

namespace turf {

// A clock that moves only when told to: tests advance it step by step.
class ManualClock final : public IClock {
public:
    explicit ManualClock(double start = 0.0) : m_now(start) {}

    double Now() const override { return m_now; }
    // Moves the time forward by seconds; negative steps are ignored, time never runs backwards.
    void Advance(double seconds) {
        if (seconds > 0.0) {
            m_now += seconds;
        }
    }
    // Jumps to a time; a time earlier than now is ignored.
    void Set(double now) {
        if (now > m_now) {
            m_now = now;
        }
    }

private:
    double m_now;
};

} // namespace turf
