/*
 * Keeps the two events in function-local statics, so each is built on first use and shared by
 * every caller.
 */
#include "game/TutorialMessageBoard.h"

namespace turf {

Event<int>& TutorialMessageBoard::TutorialWindowCalled() {
    static Event<int> event;
    return event;
}

Event<>& TutorialMessageBoard::TutorialWindowClosed() {
    static Event<> event;
    return event;
}

void TutorialMessageBoard::ResetForTests() {
    TutorialWindowCalled().Clear();
    TutorialWindowClosed().Clear();
}

} // namespace turf
