/*
 * Answers staffing questions about a planned week and moves characters between missions. The
 * checks only read the missions and the roster; the moves go through the mission's own assign and
 * remove calls, so that the characters' booked days follow. Roster entries may be null and are
 * skipped.
 */
#include "game/WeekStaffing.h"

#include <string>

namespace turf {

bool WeekStaffing::IsFullyStaffed(const Mission& mission) {
    return static_cast<std::int64_t>(mission.Characters().size()) == mission.MaxCharacters();
}

bool WeekStaffing::IsAvailableFor(const CharacterData& character, const Mission& mission) {
    return !character.IsOccupiedOn(mission.DaysOccupied());
}

PlayerResources WeekStaffing::PendingCosts(const std::vector<Mission>& missions, const Mission* openMission) {
    PlayerResources costs(0, 0, 0);
    for (const Mission& mission : missions) {
        // The open mission is recognised by address, so openMission must point into this same
        // vector; a copy would be charged like any other mission.
        const bool goes = &mission == openMission ? IsFullyStaffed(mission) : !mission.Characters().empty();
        costs.AddResources(goes ? mission.Cost() : mission.NotIssuedCost());
    }
    return costs;
}

bool WeekStaffing::AllCharactersAssignedCheck(const std::vector<Mission>& missions,
                                              const std::vector<Character*>& roster) {
    // An empty week counts as fully staffed and needs no question.
    bool allStaffed = true;
    for (const Mission& mission : missions) {
        allStaffed = allStaffed && IsFullyStaffed(mission);
    }
    if (allStaffed) {
        return true;
    }
    for (const Character* character : roster) {
        if (character && character->CharacterData().DaysOccupied() == Day::None) {
            return false;
        }
    }
    return true;
}

bool WeekStaffing::MoveCharacter(CharacterData& character, Mission* newMission, Mission* prevMission) {
    const bool accepted = newMission && newMission->AssignCharacter(character);
    // When both pointers name the same mission nothing is removed, since that would undo the
    // assignment just made.
    if (accepted && prevMission && prevMission != newMission) {
        prevMission->RemoveCharacter(character);
        // The days the two missions share were freed by the removal; the new mission still holds them.
        character.AssignDays(newMission->DaysOccupied());
    }
    return accepted;
}

Character* WeekStaffing::FindRosterCharacter(const std::vector<Character*>& roster, std::string_view name) {
    for (Character* character : roster) {
        if (character && character->CharacterData().Name() == name) {
            return character;
        }
    }
    return nullptr;
}

void WeekStaffing::ReleaseAll(Mission& mission) {
    // Each removal shortens the list being read, so the front is fetched anew each time instead of
    // iterating over it.
    while (!mission.Characters().empty()) {
        mission.RemoveCharacter(*mission.Characters().front());
    }
}

void WeekStaffing::RebindToRoster(std::vector<Mission>& missions, const std::vector<Character*>& roster) {
    for (Mission& mission : missions) {
        // The names are copied as strings before the list is cleared, because the old records are
        // not relied on after that.
        std::vector<std::string> names;
        for (const CharacterData* character : mission.Characters()) {
            names.push_back(character->Name());
        }
        mission.ClearCharacters();
        for (const std::string& name : names) {
            if (Character* character = FindRosterCharacter(roster, name)) {
                mission.AssignCharacter(character->CharacterData());
            }
        }
    }
}

void WeekStaffing::ResetTutorialWeeks(std::vector<TutorialMissions>& weeks) {
    for (TutorialMissions& week : weeks) {
        for (Mission& mission : week.Missions()) {
            mission.ClearCharacters();
            mission.IsAccomplished = false;
        }
    }
}

} // namespace turf
