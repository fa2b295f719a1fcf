#pragma once

namespace turf {

// The part of the planning screen's calendar that goes into the save file: the number of calendar
// rows of the current week.
class ICalendarRows {
public:
    virtual ~ICalendarRows() = default;

    virtual int NumberOfRows() const = 0;
    virtual void SetNumberOfRows(int numberOfRows) = 0;
};

} // namespace turf
