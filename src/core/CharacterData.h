#pragma once

#include "core/Day.h"
#include "core/Language.h"
#include "core/SaveFileAccess.h"
#include "core/Statistic.h"
#include "core/Statistics.h"
#include "core/TextWrapper.h"

#include <optional>
#include <string>

namespace turf {

// A character's live record: name (its identity in the roster), current statistics, the days of
// this week it is booked on, its description. It exists once per character; every list that holds
// the character points at this same object, so it is not copyable.
class CharacterData {
public:
    // "New Character", all statistics 1, no proficiencies, no days, no description.
    CharacterData();
    CharacterData(std::string name, Statistics stats, TextWrapper description);
    CharacterData(const CharacterData&) = delete;
    CharacterData& operator=(const CharacterData&) = delete;
    CharacterData(CharacterData&&) = default;
    CharacterData& operator=(CharacterData&&) = default;

    const std::string& Name() const { return _name; }
    const Statistics& Stats() const { return _stats; }
    Statistics& Stats() { return _stats; }
    void SetStats(Statistics stats) { _stats = std::move(stats); }
    Day DaysOccupied() const { return _daysOccupied; }
    // The statistic raised by this week's last successful training mission; None otherwise.
    Statistic StatIncreased() const { return _statIncreased; }

    // The description per language, built from the authored list on first read; an empty list is
    // tried again on the next read. A record without a description gives an empty table.
    const LanguageTexts& Description() const;
    bool HasDescription() const { return _descriptionWrapper.has_value(); }
    // The authored list form; nullptr when the record has no description.
    const TextWrapper* DescriptionWrapper() const {
        return _descriptionWrapper ? &*_descriptionWrapper : nullptr;
    }

    // True when the character is booked on at least one of `days`.
    bool IsOccupiedOn(Day days) const { return HasAnyDay(_daysOccupied, days); }
    // Days occupied |= days.
    void AssignDays(Day days) { _daysOccupied |= days; }
    // Days occupied &= ~days.
    void RemoveDays(Day days) { _daysOccupied &= ~days; }
    // Records `stat` as raised and adds 1 to it (a 20 stays 20; it is recorded all the same).
    void IncreaseStat(Statistic stat);
    // Forgets the raised statistic and every booked day; run at the start of every week's planning.
    void ResetStatus() {
        _statIncreased = Statistic::None;
        _daysOccupied = Day::None;
    }

private:
    friend struct SaveFileAccess;

    std::string _name;
    Statistics _stats;
    Day _daysOccupied = Day::None;
    std::optional<TextWrapper> _descriptionWrapper;
    mutable LanguageTexts _description;
    Statistic _statIncreased = Statistic::None;
};

} // namespace turf
