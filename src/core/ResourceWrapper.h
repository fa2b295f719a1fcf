#pragma once

#include "core/Resource.h"
#include "core/SaveFileAccess.h"

#include <cstdint>

namespace turf {

// One amount of one resource.
class ResourceWrapper {
public:
    // Stores both unchanged: a negative amount stays until an operation touches it.
    ResourceWrapper(Resource type, std::int32_t amount) : _type(type), _amount(amount) {}

    Resource Type() const { return _type; }
    std::int32_t Amount() const { return _amount; }

    // amount = max(0, amount + value); true when amount + value is above 0.
    bool AddResource(std::int32_t value);
    // amount = max(0, value); true when value is above 0.
    bool UpdateResource(std::int32_t value);

    bool operator==(const ResourceWrapper&) const = default;

private:
    friend struct SaveFileAccess;

    Resource _type;
    std::int32_t _amount;
};

} // namespace turf
