/*
 * Builds a fixed set of rows up front and lends them by a running index, remembering where a strip
 * sits before it slides. The calendar moves both the row and its strip, and ResetPool undoes both
 * moves.
 */
#include "management/CalendarRowsPoolManagerMono.h"

#include "platform/layout/Layout.h"
#include "platform/ui/Node.h"

#include <stdexcept>
#include <string>

namespace turf {

CalendarRowsPoolManagerMono::CalendarRowsPoolManagerMono(Node& owner, const Layout& layout, int numberOfRows)
    : Component(owner), _numberOfRows(numberOfRows) {
    for (int i = 0; i < _numberOfRows; ++i) {
        Node& row = owner.AddChild(layout.Instantiate("Row"));
        // The first child is read unchecked in ResetPool, so a template without one is refused
        // here.
        if (row.ChildCount() == 0) {
            throw std::runtime_error(layout.File() + ": template \"Row\" has no strip (its first child)");
        }
        // The rows share one template, so the first strip's position serves for them all.
        if (i == 0) {
            _rowStartingPos = row.Child(0).Rect().LocalPosition();
        }
        _rows.push_back(&row);
    }
}

Node& CalendarRowsPoolManagerMono::GetRowFromPool() {
    if (_index >= _rows.size()) {
        throw std::length_error("the calendar has no row left in its pool of " +
                                std::to_string(_rows.size()));
    }
    Node* row = _rows[_index++];
    _borrowedRows.push_back(row);
    return *row;
}

void CalendarRowsPoolManagerMono::ResetPool() {
    for (Node* row : _borrowedRows) {
        row->SetParent(Owner());
        // The calendar slides strips to x 0; without this step a reused row would already be in
        // place.
        row->Child(0).Rect().SetLocalPosition(_rowStartingPos);
    }
    _borrowedRows.clear();
    _index = 0;
}

} // namespace turf
