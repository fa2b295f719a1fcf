#pragma once

#include <cstdint>

namespace turf {

// How one mission of a resolved week ended, as its row on the results screen shows it.
enum class MissionResuls : std::int32_t { Success = 0, Fail = 1, NotIssued = 2 };

} // namespace turf
