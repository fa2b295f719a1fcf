#pragma once

#include "platform/anim/IClock.h"

#include <chrono>

namespace turf {

// The steady clock of the machine, counted from the moment this clock was made.
class SystemClock final : public IClock {
public:
    SystemClock();
    double Now() const override;

private:
    std::chrono::steady_clock::time_point m_start;
};

} // namespace turf
