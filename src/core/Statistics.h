#pragma once

#include "core/InlineList.h"
#include "core/SaveFileAccess.h"
#include "core/Statistic.h"
#include "core/StatisticWrapper.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace turf {

// A full set of statistics: a character's current or starting statistics, a choice's minimum
// requirement (0 = no requirement), or the best of an episode party. Six entries in the order
// Combat, Thievery, Oratory, Toughness, Leadership, Loyalty, plus five proficiency labels.
// Operations that take a Statistic find the entry by its Stat; two records combine by position.
class Statistics {
public:
    // All six values 0 and no proficiencies: the cleared record, as the save reader builds it.
    Statistics() : Statistics(0, 0, 0, 0, 0, 0) {}
    // The six values unchecked, in the fixed order, and the five proficiencies.
    Statistics(std::int32_t combat, std::int32_t thievery, std::int32_t oratory, std::int32_t toughness,
               std::int32_t leadership, std::int32_t loyalty,
               CombatProficiency combatProf = CombatProficiency::None,
               ThieveryProficiency thieveryProf = ThieveryProficiency::None,
               OratoryProficiency oratoryProf = OratoryProficiency::None,
               ToughnessProficiency toughnessProf = ToughnessProficiency::None,
               LeadershipProficiency leadershipProf = LeadershipProficiency::None);
    // Exactly these entries in this order and no proficiencies, as a stored record is read back
    // (values unchecked).
    explicit Statistics(const std::vector<StatisticWrapper>& statWrappers) : _statWrappers(statWrappers) {}

    // The entries, kept without a heap allocation.
    using Entries = InlineList<StatisticWrapper, 6>;
    const Entries& StatWrappers() const { return _statWrappers; }
    CombatProficiency CombatProf() const { return _combatProf; }
    ThieveryProficiency ThieveryProf() const { return _thieveryProf; }
    OratoryProficiency OratoryProf() const { return _oratoryProf; }
    ToughnessProficiency ToughnessProf() const { return _toughnessProf; }
    LeadershipProficiency LeadershipProf() const { return _leadershipProf; }

    // The entry whose Stat is `stat`; nullptr when there is none (Statistic::None).
    const StatisticWrapper* Find(Statistic stat) const {
        // The six statistics are kept Combat to Loyalty: the place of a statistic is its number less
        // one, unless the list was built otherwise.
        const auto place = static_cast<std::size_t>(static_cast<std::int32_t>(stat) - 1);
        if (place < _statWrappers.size() && _statWrappers[place].Stat() == stat) {
            return &_statWrappers[place];
        }
        return FindElsewhere(stat);
    }
    StatisticWrapper* Find(Statistic stat) {
        return const_cast<StatisticWrapper*>(static_cast<const Statistics&>(*this).Find(stat));
    }
    // The value of that entry; 0 when there is none.
    std::int32_t ValueOf(Statistic stat) const {
        const auto* wrapper = Find(stat);
        return wrapper ? wrapper->Value() : 0;
    }

    // UpdateValue(value) on the entry of `stat`; does nothing for a statistic the record lacks.
    void UpdateStat(Statistic stat, std::int32_t value);

    void UpdateCombatProf(CombatProficiency prof) { _combatProf = prof; }
    void UpdateThieveryProf(ThieveryProficiency prof) { _thieveryProf = prof; }
    void UpdateOratoryProf(OratoryProficiency prof) { _oratoryProf = prof; }
    void UpdateToughnessProf(ToughnessProficiency prof) { _toughnessProf = prof; }
    // Sets the leadership proficiency (the name is historical; there is no loyalty proficiency).
    void UpdateLoyaltyProf(LeadershipProficiency prof) { _leadershipProf = prof; }
    void UpdateLeadershipProf(LeadershipProficiency prof) { _leadershipProf = prof; }

    // Every value 0 and every proficiency None: the neutral start of a running best-of-party.
    void Clear();
    // Entry i takes the value of entry i of `stats` when that lies in 1..20 and keeps its own
    // otherwise; all proficiencies become None. Restores a character from its starting statistics.
    void Reset(const Statistics& stats);
    // `stats` is a requirement; only its non-zero entries count. True when none counts or when at
    // least one counting entry is met (own value at that position >= required). One is enough.
    bool IsOneStatEqualOrHigher(const Statistics& stats) const;
    // Per position, takes the other value when it is higher and valid (through UpdateValue).
    // Merging a party into a cleared record gives each statistic's best value in the party.
    void GetHighestStats(const Statistics& stats1);

    // Run by the save reader before it refills this record: empties the entries, so the record
    // ends up holding exactly the stored ones.
    void OnDeserializingMethod() { _statWrappers.clear(); }

    bool operator==(const Statistics&) const = default;

private:
    friend struct SaveFileAccess;

    // Find for a list not kept in the usual order.
    const StatisticWrapper* FindElsewhere(Statistic stat) const;

    Entries _statWrappers;
    CombatProficiency _combatProf = CombatProficiency::None;
    ThieveryProficiency _thieveryProf = ThieveryProficiency::None;
    OratoryProficiency _oratoryProf = OratoryProficiency::None;
    ToughnessProficiency _toughnessProf = ToughnessProficiency::None;
    LeadershipProficiency _leadershipProf = LeadershipProficiency::None;
};

} // namespace turf
