#include "core/ResourceWrapper.h"

#include <algorithm>
#include <limits>

namespace turf {

bool ResourceWrapper::AddResource(std::int32_t value) {
    // Summed wide and saturated, so a huge authored amount cannot wrap around to a negative stock.
    const std::int64_t sum = std::int64_t{_amount} + value;
    _amount =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
    return sum > 0;
}

bool ResourceWrapper::UpdateResource(std::int32_t value) {
    _amount = std::max<std::int32_t>(0, value);
    return value > 0;
}

} // namespace turf
