#pragma once

#include "platform/ui/Component.h"

#include <functional>
#include <vector>

namespace turf {

class Layout;
class MPCalendarEntryMono;
class Node;

// The calendar's entries, made once from the layout's "Entry" template as children of the (hidden)
// pool node and lent out week after week in the same order.
class CalendarEntriesPoolManagerMono : public Component {
public:
    static constexpr int DEFAULT_NUMBER_OF_ENTRIES = 50;

    // makeEntry puts the entry's controller on a freshly made entry node.
    CalendarEntriesPoolManagerMono(Node& owner, const Layout& layout,
                                   const std::function<MPCalendarEntryMono&(Node&)>& makeEntry,
                                   int numberOfEntries = DEFAULT_NUMBER_OF_ENTRIES);

    // The next entry; throws std::length_error when every entry is lent out (the pool never grows).
    MPCalendarEntryMono& GetEntryFromPool();
    // Takes every lent entry back under the pool; they forget their missions, which the next week
    // replaces.
    void ResetPool();

    const std::vector<MPCalendarEntryMono*>& Entries() const { return _entries; }
    const std::vector<MPCalendarEntryMono*>& BorrowedEntries() const { return _borrowedEntries; }

private:
    int _numberOfEntries;
    std::vector<MPCalendarEntryMono*> _entries;
    std::vector<MPCalendarEntryMono*> _borrowedEntries;
    std::size_t _index = 0;
};

} // namespace turf
