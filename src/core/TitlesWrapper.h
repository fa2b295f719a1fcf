/*
 * Pairs a title with a score that can be added to or zeroed.
 */
#pragma once

#include "core/SaveFileAccess.h"
#include "core/Title.h"

#include <cstdint>

namespace turf {

// One title score, unbounded in both directions.
class TitlesWrapper {
public:
    TitlesWrapper(turf::Title title, std::int32_t value) : _title(title), _value(value) {}

    // The enum is written with its namespace because this accessor has the same name and hides it
    // inside the class.
    turf::Title Title() const { return _title; }
    std::int32_t Value() const { return _value; }

    void AddValue(std::int32_t value) { _value += value; }
    void ResetValue() { _value = 0; }

    bool operator==(const TitlesWrapper&) const = default;

private:
    friend struct SaveFileAccess;

    turf::Title _title;
    std::int32_t _value;
};

} // namespace turf
