#pragma once

#include "core/Resource.h"
#include "core/SaveFileAccess.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace turf {

// One amount of one resource.
class ResourceWrapper {
public:
    // Stores both unchanged: a negative amount stays until an operation touches it.
    ResourceWrapper(Resource type, std::int32_t amount) : _type(type), _amount(amount) {}

    Resource Type() const { return _type; }
    std::int32_t Amount() const { return _amount; }

    // amount = max(0, amount + value); true when amount + value is above 0.
    bool AddResource(std::int32_t value) {
        // Summed wide and saturated, so a huge authored amount cannot wrap around to a negative stock.
        const std::int64_t sum = std::int64_t{_amount} + value;
        _amount = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
        return sum > 0;
    }
    // amount = max(0, value); true when value is above 0.
    bool UpdateResource(std::int32_t value) {
        _amount = std::max<std::int32_t>(0, value);
        return value > 0;
    }

    bool operator==(const ResourceWrapper&) const = default;

private:
    friend struct SaveFileAccess;

    Resource _type;
    std::int32_t _amount;
};

} // namespace turf
