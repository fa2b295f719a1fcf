/*
 * Holds a mission's days, its characters and the statistics its types call for, and computes the
 * target and party value from them on request. The statistics are a cache, filled on first read
 * and emptied when a type is adopted. AssignDays sets the days that AssignCharacter books on a
 * character and RemoveCharacter takes off again, so the days must be settled before characters
 * join.
 */
#include "core/Mission.h"

#include "core/GameTextConstsContainer.h"

#include <algorithm>
#include <stdexcept>

namespace turf {

Mission::Mission(PlayerResources reward, PlayerResources cost, PlayerResources notIssuedCost,
                 std::vector<const MissionType*> types, std::int32_t maxCharacters, std::int32_t difficulty,
                 std::int32_t duration, std::int32_t manpower, std::int32_t startingDay, std::int32_t row)
    : _reward(std::move(reward)), _cost(std::move(cost)), _notIssuedCost(std::move(notIssuedCost)),
      _types(std::move(types)), _maxCharacters(maxCharacters), _difficulty(difficulty), _duration(duration),
      _manpower(manpower), _startingDay(startingDay), _row(row) {
    // Later loops dereference each type without a check, so null entries are dropped here.
    std::erase(_types, nullptr);
}

Mission::Mission(PlayerResources reward, PlayerResources cost, PlayerResources notIssuedCost,
                 std::vector<const MissionType*> types, std::int32_t maxCharacters, std::int32_t difficulty,
                 std::int32_t duration, std::int32_t manpower, std::int32_t startingDay, std::int32_t row,
                 Day daysOccupied, bool isTraining)
    : Mission(std::move(reward), std::move(cost), std::move(notIssuedCost), std::move(types), maxCharacters,
              difficulty, duration, manpower, startingDay, row) {
    // The days are taken as given, not derived from startingDay and duration as AssignDays does.
    _daysOccupied = daysOccupied;
    IsTraining = isTraining;
}

const Mission::StatList& Mission::RequiredStats() const {
    // Empty doubles as "not computed yet", so a mission whose types list no statistics repeats the
    // search on each read.
    if (_requiredStats.empty()) {
        UpdateRequiredStats();
    }
    return _requiredStats;
}

void Mission::UpdateRequiredStats() const {
    _requiredStats.clear();
    for (const MissionType* type : _types) {
        for (Statistic stat : type->RequiredStats()) {
            if (std::find(_requiredStats.begin(), _requiredStats.end(), stat) == _requiredStats.end()) {
                _requiredStats.push_back(stat);
            }
        }
    }
}

std::string Mission::CategoryTextID() const {
    if (IsTraining) {
        return std::string(GameTextConstsContainer::MP_CATEGORY_TRAINING);
    }
    return GameTextConstsContainer::MissionCategoryTextID(_types.empty() ? TypeCategory::None
                                                                         : _types.front()->Category());
}

std::string Mission::NameTextID() const {
    return GameTextConstsContainer::MissionTypeTextID(_types.empty() ? std::string()
                                                                     : _types.front()->Name());
}

void Mission::AssignDays(std::int32_t startingDay, std::int32_t row) {
    _startingDay = startingDay;
    _row = row;
    _daysOccupied = Day::None;
    // The 64-bit sum cannot overflow for a large start or duration. A start of -1 with duration 3
    // visits -1, 0 and 1, and books days 0 and 1.
    for (std::int64_t i = startingDay; i < std::int64_t{startingDay} + _duration; ++i) {
        if (i >= 0 && i < DAYS_IN_A_WEEK) {
            _daysOccupied |= DayFromIndex(static_cast<int>(i));
        }
    }
}

std::int32_t Mission::TargetFor(std::int32_t difficulty, std::int32_t maxCharacters) {
    std::int32_t base = 10 * difficulty + 10;
    // Difficulty 5 gives 60, lowered to 55; the bonus below still uses the difficulty, so three
    // places make 55 + 30 = 85 and two make 55 + 15 = 70.
    if (base == 60) {
        base = 55;
    }
    switch (maxCharacters) {
    case 3:
        return base + 6 * difficulty;
    case 2:
        return base + 3 * difficulty;
    default:
        return base;
    }
}

std::pair<std::int32_t, std::int32_t> Mission::GetTargetAndStatsValues() const {
    const auto& required = RequiredStats();
    std::int32_t partyValue = 0;
    for (const CharacterData* character : _characters) {
        // Starting from 0 means a negative statistic cannot lower the party value.
        std::int32_t best = 0;
        for (Statistic stat : required) {
            best = std::max(best, character->Stats().ValueOf(stat));
        }
        partyValue += best;
    }
    return {TargetFor(_difficulty, _maxCharacters), partyValue};
}

bool Mission::AssignCharacter(CharacterData& characterData) {
    // A limit of zero or less refuses everyone here, so the cast in the reserve below never sees a
    // negative number.
    if (static_cast<std::int64_t>(_characters.size()) >= _maxCharacters ||
        std::find(_characters.begin(), _characters.end(), &characterData) != _characters.end()) {
        return false;
    }
    characterData.AssignDays(_daysOccupied);
    if (_characters.empty()) {
        _characters.reserve(static_cast<std::size_t>(_maxCharacters));
    }
    _characters.push_back(&characterData);
    return true;
}

void Mission::RemoveCharacter(CharacterData& characterData) {
    // Uses the mission's current days, so they must still be the ones booked by AssignCharacter.
    characterData.RemoveDays(_daysOccupied);
    std::erase(_characters, &characterData);
}

CharacterData& Mission::AdoptCharacter(std::unique_ptr<CharacterData> characterData) {
    if (!characterData) {
        throw std::invalid_argument("mission: no character record to adopt");
    }
    // The record lives in its own heap allocation, so the pointer stored below stays valid when
    // the owning vector grows or the mission is moved.
    CharacterData& adopted = *_ownedCharacters.emplace_back(std::move(characterData));
    _characters.push_back(&adopted);
    return adopted;
}

MissionType& Mission::AdoptType(std::unique_ptr<MissionType> type) {
    if (!type) {
        throw std::invalid_argument("mission: no type record to adopt");
    }
    MissionType& adopted = *_ownedTypes.emplace_back(std::move(type));
    _types.push_back(&adopted);
    // Drops the cached statistics so that the next RequiredStats call includes the new type.
    _requiredStats.clear();
    return adopted;
}

} // namespace turf
