#pragma once

#include "core/SaveFileAccess.h"
#include "core/Statistic.h"

#include <cstdint>

namespace turf {

// One statistic value. Changes outside 1..STAT_MAX_VALUE are refused, never clamped.
class StatisticWrapper {
public:
    // Highest value a statistic can be raised or set to.
    static constexpr std::int32_t STAT_MAX_VALUE = 20;
    // Lowest valid value.
    static constexpr std::int32_t STAT_MIN_VALUE = 1;

    // Stores both unchanged, even a value outside the valid range.
    StatisticWrapper(Statistic stat, std::int32_t value) : _stat(stat), _value(value) {}

    Statistic Stat() const { return _stat; }
    std::int32_t Value() const { return _value; }

    // The value becomes `value` when it lies in 1..20; otherwise nothing changes.
    void UpdateValue(std::int32_t value) {
        if (InRange(value)) {
            _value = value;
        }
    }
    // The value becomes value + `value` when that lies in 1..20; otherwise nothing changes
    // (19 plus 2 stays 19).
    void AddValue(std::int32_t value) {
        const std::int64_t sum = std::int64_t{_value} + value;
        if (InRange(sum)) {
            _value = static_cast<std::int32_t>(sum);
        }
    }

    bool operator==(const StatisticWrapper&) const = default;

private:
    friend struct SaveFileAccess;

    static constexpr bool InRange(std::int64_t value) {
        return value >= STAT_MIN_VALUE && value <= STAT_MAX_VALUE;
    }

    Statistic _stat;
    std::int32_t _value;
};

} // namespace turf
