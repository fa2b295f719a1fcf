#pragma once

#include "core/Character.h"
#include "core/Mission.h"
#include "core/PlayerResources.h"
#include "generation/TutorialMissions.h"

#include <string_view>
#include <vector>

namespace turf {

// The rules that keep a week's staffing consistent while it is planned: who is free when, what the
// week will charge, and when the player should be asked before confirming. A character's busy days are
// always the union of the days of the missions that hold it.
class WeekStaffing {
public:
    WeekStaffing() = delete;

    // Every place of the mission is taken.
    static bool IsFullyStaffed(const Mission& mission);
    // The character shares no day with the mission (so a character already on it is not free for it).
    static bool IsAvailableFor(const CharacterData& character, const Mission& mission);

    // What the week will charge as it stands: the cost of every mission someone goes on and the
    // not-issued penalty of every mission nobody goes on. The mission whose window is open counts
    // only when fully staffed, since closing its window lets a partial party go.
    static PlayerResources PendingCosts(const std::vector<Mission>& missions, const Mission* openMission = nullptr);

    // True when the week may be confirmed without asking: every mission is fully staffed, or every
    // roster character works on at least one day.
    static bool AllCharactersAssignedCheck(const std::vector<Mission>& missions,
                                           const std::vector<Character*>& roster);

    // Moves a character onto the new mission (when given) and off the previous one (when given). The
    // previous mission lets go only when the new one took the character: a refused move changes
    // nothing. Returns whether the new mission took it.
    static bool MoveCharacter(CharacterData& character, Mission* newMission, Mission* prevMission);

    // The roster character of that name; nullptr when none has it.
    static Character* FindRosterCharacter(const std::vector<Character*>& roster, std::string_view name);

    // Takes every character off the mission, freeing their days on it.
    static void ReleaseAll(Mission& mission);

    // A week read back from the save file holds records of its own for its characters: each is
    // replaced by the roster character of the same name, booked on the mission's days again. A name
    // the roster no longer holds leaves its place free. Run after the roster's days were cleared.
    static void RebindToRoster(std::vector<Mission>& missions, const std::vector<Character*>& roster);

    // A new game: the tutorial weeks' missions are content reused by every game, so they lose their
    // characters and their successes of the previous game. Their days stay as authored.
    static void ResetTutorialWeeks(std::vector<TutorialMissions>& weeks);
};

} // namespace turf
