#pragma once

#include "core/Mission.h"

#include <utility>
#include <vector>

namespace turf {

// The hand-made missions of one tutorial week, placed on the calendar as authored. The planning
// screen uses these instead of a generator run on game days 0 and below.
class TutorialMissions {
public:
    TutorialMissions() = default;
    explicit TutorialMissions(std::vector<Mission> missions) : _missions(std::move(missions)) {}
    TutorialMissions(const TutorialMissions&) = delete;
    TutorialMissions& operator=(const TutorialMissions&) = delete;
    TutorialMissions(TutorialMissions&&) = default;
    TutorialMissions& operator=(TutorialMissions&&) = default;

    const std::vector<Mission>& Missions() const { return _missions; }
    // The week's list itself: the game state points at it while the week is played.
    std::vector<Mission>& Missions() { return _missions; }

private:
    std::vector<Mission> _missions;
};

} // namespace turf
