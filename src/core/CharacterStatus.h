#pragma once

#include <cstdint>

namespace turf {

// Vocabulary only: whether a character is busy on a day follows from its days occupied.
enum class CharacterStatus : std::int32_t { None = 0, Idle = 1, Busy = 2 };

} // namespace turf
