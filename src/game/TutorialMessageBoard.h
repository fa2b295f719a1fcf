#pragma once

#include "core/Event.h"

namespace turf {

// The process-wide board through which screens ask the tutorial layer for windows by number, so that
// no screen needs the layer itself. 0 and above select a window; -1 switches the whole layer off;
// -2 lifts every mask over the mission window. A request nobody listens to does nothing.
class TutorialMessageBoard {
public:
    TutorialMessageBoard() = delete;

    static constexpr int TUTORIAL_OFF = -1;
    static constexpr int LIFT_ALL_MASKS = -2;

    static Event<int>& TutorialWindowCalled();
    static Event<>& TutorialWindowClosed();

    static void CallTutorialWindow(int tutorialID) { TutorialWindowCalled().Raise(tutorialID); }
    static void CallTutorialWindowClose() { TutorialWindowClosed().Raise(); }

    // Drops every subscriber (tests start from an empty board).
    static void ResetForTests();
};

} // namespace turf
