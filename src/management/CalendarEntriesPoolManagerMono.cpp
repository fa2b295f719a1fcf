/*
 * Builds a fixed set of entries up front and lends them by a running index, so laying out a week
 * makes no new nodes. The borrower moves a lent entry under another parent. ResetPool must run
 * before the next week borrows, or the index runs on to the end.
 */
#include "management/CalendarEntriesPoolManagerMono.h"

#include "management/MPCalendarEntryMono.h"
#include "platform/layout/Layout.h"
#include "platform/ui/Node.h"

#include <stdexcept>
#include <string>

namespace turf {

CalendarEntriesPoolManagerMono::CalendarEntriesPoolManagerMono(
    Node& owner, const Layout& layout, const std::function<MPCalendarEntryMono&(Node&)>& makeEntry,
    int numberOfEntries)
    : Component(owner), _numberOfEntries(numberOfEntries) {
    for (int i = 0; i < _numberOfEntries; ++i) {
        Node& entry = owner.AddChild(layout.Instantiate("Entry"));
        _entries.push_back(&makeEntry(entry));
    }
}

MPCalendarEntryMono& CalendarEntriesPoolManagerMono::GetEntryFromPool() {
    // _index counts the entries lent since the last reset: with 50 entries, the 50th call takes
    // index 49 and the 51st throws.
    if (_index >= _entries.size()) {
        throw std::length_error("the calendar has no entry left in its pool of " +
                                std::to_string(_entries.size()));
    }
    MPCalendarEntryMono* entry = _entries[_index++];
    _borrowedEntries.push_back(entry);
    return *entry;
}

void CalendarEntriesPoolManagerMono::ResetPool() {
    for (MPCalendarEntryMono* entry : _borrowedEntries) {
        entry->Owner().SetParent(Owner());
        // Dropping the mission keeps a pooled entry from reading it on a later language change or
        // window close.
        entry->ClearMission();
    }
    _borrowedEntries.clear();
    _index = 0;
}

} // namespace turf
