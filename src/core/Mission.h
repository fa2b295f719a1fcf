#pragma once

#include "core/CharacterData.h"
#include "core/Day.h"
#include "core/InlineList.h"
#include "core/MissionType.h"
#include "core/PlayerResources.h"
#include "core/SaveFileAccess.h"
#include "core/Statistic.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace turf {

// One job of the week: places for characters, a run of consecutive days, a difficulty, the
// statistics its types involve, and three resource records (reward on success, cost when attempted,
// penalty when nobody goes).
//
// Holding characters and types: Characters() and Types() are lists of plain pointers. A generated
// or authored mission points at the roster's CharacterData and the type list's MissionType objects,
// which outlive it. A mission read back from the save file holds records of its own instead:
// AdoptCharacter / AdoptType hand it an owned record that it keeps (and points at) for its lifetime.
// A mission is movable (the pointed-at records stay put) but not copyable.
class Mission {
public:
    Mission(PlayerResources reward, PlayerResources cost, PlayerResources notIssuedCost,
            std::vector<const MissionType*> types, std::int32_t maxCharacters, std::int32_t difficulty,
            std::int32_t duration, std::int32_t manpower, std::int32_t startingDay, std::int32_t row);
    // An authored tutorial mission, which carries its days as authored.
    Mission(PlayerResources reward, PlayerResources cost, PlayerResources notIssuedCost,
            std::vector<const MissionType*> types, std::int32_t maxCharacters, std::int32_t difficulty,
            std::int32_t duration, std::int32_t manpower, std::int32_t startingDay, std::int32_t row,
            Day daysOccupied, bool isTraining);
    Mission(const Mission&) = delete;
    Mission& operator=(const Mission&) = delete;
    Mission(Mission&&) = default;
    Mission& operator=(Mission&&) = default;

    // A training mission pays no reward; on success it raises a statistic of its first character.
    bool IsTraining = false;
    // Set on success by the week's resolution.
    bool IsAccomplished = false;

    const PlayerResources& Reward() const { return _reward; }
    PlayerResources& Reward() { return _reward; }
    const PlayerResources& Cost() const { return _cost; }
    PlayerResources& Cost() { return _cost; }
    const PlayerResources& NotIssuedCost() const { return _notIssuedCost; }
    PlayerResources& NotIssuedCost() { return _notIssuedCost; }
    // The types; the first names the mission.
    const std::vector<const MissionType*>& Types() const { return _types; }
    std::int32_t MaxCharacters() const { return _maxCharacters; }
    std::int32_t Difficulty() const { return _difficulty; }
    std::int32_t Duration() const { return _duration; }
    // Duration x MaxCharacters as the generator computed it.
    std::int32_t Manpower() const { return _manpower; }
    // The characters assigned, in order of assignment.
    const std::vector<CharacterData*>& Characters() const { return _characters; }
    Day DaysOccupied() const { return _daysOccupied; }
    // Index of the first day, 0 = Monday ... 5 = Saturday.
    std::int32_t StartingDay() const { return _startingDay; }
    // Index of the calendar row the mission is drawn on.
    std::int32_t Row() const { return _row; }
    // The union of the types' statistics in order of first appearance; recomputed when empty. Kept
    // without a heap allocation (there are six statistics).
    using StatList = InlineList<Statistic, 6>;
    const StatList& RequiredStats() const;
    // Empties the list, then collects the union of the types' statistics again.
    void UpdateRequiredStats() const;

    // The identifier of the mission's category name: "MP Category Training" for a training
    // mission, else "MP Category " + the first type's category name ("MP Category None" when the
    // mission has no type, which the text table does not hold).
    std::string CategoryTextID() const;
    // The identifier of the mission's name: "MP Type " + the first type's name.
    std::string NameTextID() const;

    // Sets StartingDay and Row, and the days to startingDay .. startingDay + Duration - 1 (days
    // beyond Saturday or before Monday are left out).
    void AssignDays(std::int32_t startingDay, std::int32_t row);

    // (target, party value): the target from difficulty and places, and the sum over the assigned
    // characters of each one's best value among RequiredStats (0 for no required statistics).
    std::pair<std::int32_t, std::int32_t> GetTargetAndStatsValues() const;
    // The target for a difficulty and a number of places: base 10d + 10 (60 becomes 55), plus 6d
    // for three places, 3d for two.
    static std::int32_t TargetFor(std::int32_t difficulty, std::int32_t maxCharacters);

    // Refuses (false, nothing changes) when the mission is full or already holds this character;
    // otherwise books the mission's days on the character, appends it and returns true. Whether the
    // character is free on those days is the caller's concern.
    bool AssignCharacter(CharacterData& characterData);
    // Removes the mission's days from the character (even if it is not in the list) and removes it
    // from the list.
    void RemoveCharacter(CharacterData& characterData);
    // Empties the character list without touching anyone's days (tutorial missions on a new game).
    void ClearCharacters() { _characters.clear(); }

    // Appends a character record the mission owns (a mission read back from the save file); no days
    // are booked and no place check is made.
    CharacterData& AdoptCharacter(std::unique_ptr<CharacterData> characterData);
    // Appends a type record the mission owns (a mission read back from the save file).
    MissionType& AdoptType(std::unique_ptr<MissionType> type);
    // Appends the required statistics stored with a mission read back from the save file. An empty
    // list is derived from the types again on the next read of RequiredStats. Adopting a type
    // afterwards starts the list afresh, so types come first.
    void RestoreRequiredStats(const std::vector<Statistic>& stats) {
        for (Statistic stat : stats) {
            _requiredStats.push_back(stat);
        }
    }

private:
    friend struct SaveFileAccess;

    PlayerResources _reward;
    PlayerResources _cost;
    PlayerResources _notIssuedCost;
    std::vector<const MissionType*> _types;
    std::int32_t _maxCharacters;
    std::int32_t _difficulty;
    std::int32_t _duration;
    std::int32_t _manpower;
    std::vector<CharacterData*> _characters;
    Day _daysOccupied = Day::None;
    std::int32_t _startingDay;
    std::int32_t _row;
    mutable StatList _requiredStats;

    // Records of a mission read back from the save file, kept alive for the pointers above.
    std::vector<std::unique_ptr<CharacterData>> _ownedCharacters;
    std::vector<std::unique_ptr<MissionType>> _ownedTypes;
};

} // namespace turf
