#pragma once

namespace turf {

// The one source of time for animations, routines and the long-press stopwatch, in seconds.
// The game runs on the steady system clock; tests drive a ManualClock.
class IClock {
public:
    virtual ~IClock() = default;
    // Seconds since an arbitrary fixed start; never goes backwards.
    virtual double Now() const = 0;
};

} // namespace turf
