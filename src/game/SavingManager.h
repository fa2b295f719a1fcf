#pragma once

#include <cstdint>

namespace turf {

// The save points. Only MPRecap and APRecap are ever written; the value stored in the file decides
// where a continued game resumes.
enum class SavingManager : std::int32_t {
    None = 0,
    MPMain = 1,
    MPRecap = 2,
    APRecap = 3,
    APMain = 4,
};

} // namespace turf
