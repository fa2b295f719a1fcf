#pragma once

#include "generation/DayDifficulty.h"

#include <vector>

namespace turf {

// Difficulty probabilities by game day. A week uses the first row for its day, or else the last row,
// so the last row also serves every later week.
class DifficultyTable {
public:
    DifficultyTable() = default;
    explicit DifficultyTable(std::vector<DayDifficulty> table) : _table(std::move(table)) {}

    const std::vector<DayDifficulty>& Table() const { return _table; }

    // The row a week of `gameDay` draws its difficulties from; the table must not be empty.
    const DayDifficulty& RowFor(int gameDay) const {
        for (const DayDifficulty& row : _table) {
            if (row.Day() == gameDay) {
                return row;
            }
        }
        return _table.back();
    }

private:
    std::vector<DayDifficulty> _table;
};

} // namespace turf
