/*
 * Changes a statistic only when the resulting value is in range, and otherwise keeps the old one.
 */
#include "core/StatisticWrapper.h"

namespace turf {

namespace {

bool InRange(std::int64_t value) {
    return value >= StatisticWrapper::STAT_MIN_VALUE && value <= StatisticWrapper::STAT_MAX_VALUE;
}

} // namespace

void StatisticWrapper::UpdateValue(std::int32_t value) {
    if (InRange(value)) {
        _value = value;
    }
}

void StatisticWrapper::AddValue(std::int32_t value) {
    // Summed in 64 bits, so a huge amount cannot wrap round into the valid range.
    const std::int64_t sum = std::int64_t{_value} + value;
    if (InRange(sum)) {
        _value = static_cast<std::int32_t>(sum);
    }
}

} // namespace turf
