#pragma once

#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"

#include <vector>

namespace turf {

class Layout;
class Node;

// The calendar's rows, made once from the layout's "Row" template as children of the (hidden) pool
// node and lent out week after week in the same order. A row's first child is its strip, the part
// that slides in and holds the entries.
class CalendarRowsPoolManagerMono : public Component {
public:
    static constexpr int DEFAULT_NUMBER_OF_ROWS = 10;

    CalendarRowsPoolManagerMono(Node& owner, const Layout& layout, int numberOfRows = DEFAULT_NUMBER_OF_ROWS);

    // The next row; throws std::length_error when every row is lent out (the pool never grows).
    Node& GetRowFromPool();
    // Takes every lent row back under the pool, its strip back at the starting position.
    void ResetPool();

    const std::vector<Node*>& Rows() const { return _rows; }
    Vec2 RowStartingPos() const { return _rowStartingPos; }

private:
    int _numberOfRows;
    std::vector<Node*> _rows;
    std::vector<Node*> _borrowedRows;
    std::size_t _index = 0;
    Vec2 _rowStartingPos{};
};

} // namespace turf
