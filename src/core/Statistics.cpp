/*
 * Holds a character's statistic values and proficiency labels, and changes or compares whole
 * records. The constructor fixes the order of the entries, and operations between two records rely
 * on it, pairing entries by position without looking at their type. Updates go through
 * StatisticWrapper::UpdateValue, which ignores values outside 1 to 20, while the constructor and
 * Clear store values directly.
 */
#include "core/Statistics.h"

#include <algorithm>

namespace turf {

Statistics::Statistics(std::int32_t combat, std::int32_t thievery, std::int32_t oratory,
                       std::int32_t toughness, std::int32_t leadership, std::int32_t loyalty,
                       CombatProficiency combatProf, ThieveryProficiency thieveryProf,
                       OratoryProficiency oratoryProf, ToughnessProficiency toughnessProf,
                       LeadershipProficiency leadershipProf)
    : _combatProf(combatProf), _thieveryProf(thieveryProf), _oratoryProf(oratoryProf),
      _toughnessProf(toughnessProf), _leadershipProf(leadershipProf) {
    // The entries must follow the order of STATISTICS, since pairing by position only makes sense
    // when both records share it.
    _statWrappers.reserve(STATISTICS.size());
    _statWrappers.emplace_back(Statistic::Combat, combat);
    _statWrappers.emplace_back(Statistic::Thievery, thievery);
    _statWrappers.emplace_back(Statistic::Oratory, oratory);
    _statWrappers.emplace_back(Statistic::Toughness, toughness);
    _statWrappers.emplace_back(Statistic::Leadership, leadership);
    _statWrappers.emplace_back(Statistic::Loyalty, loyalty);
}

const StatisticWrapper* Statistics::FindElsewhere(Statistic stat) const {
    const auto it = std::find_if(_statWrappers.begin(), _statWrappers.end(),
                                 [stat](const StatisticWrapper& wrapper) { return wrapper.Stat() == stat; });
    // The pointer leads into _statWrappers, so it is valid only while that storage stays in place.
    return it == _statWrappers.end() ? nullptr : &*it;
}

void Statistics::UpdateStat(Statistic stat, std::int32_t value) {
    // A statistic without an entry is skipped silently.
    if (auto* wrapper = Find(stat)) {
        wrapper->UpdateValue(value);
    }
}

void Statistics::Clear() {
    for (auto& wrapper : _statWrappers) {
        wrapper =
            StatisticWrapper(wrapper.Stat(), 0); // below the valid range on purpose: UpdateValue refuses 0
    }
    _combatProf = CombatProficiency::None;
    _thieveryProf = ThieveryProficiency::None;
    _oratoryProf = OratoryProficiency::None;
    _toughnessProf = ToughnessProficiency::None;
    _leadershipProf = LeadershipProficiency::None;
}

// The combining operations pair positions up to the shorter record, so a record refilled from a
// damaged save with fewer entries is never read past its end.
void Statistics::Reset(const Statistics& stats) {
    const std::size_t n = std::min(_statWrappers.size(), stats._statWrappers.size());
    for (std::size_t i = 0; i < n; ++i) {
        // A source value of 0, as Clear leaves it, is refused, so an own value of 7 stays 7.
        _statWrappers[i].UpdateValue(stats._statWrappers[i].Value());
    }
    _combatProf = CombatProficiency::None;
    _thieveryProf = ThieveryProficiency::None;
    _oratoryProf = OratoryProficiency::None;
    _toughnessProf = ToughnessProficiency::None;
    _leadershipProf = LeadershipProficiency::None;
}

// One met requirement is enough, and a requirement of 0 is not counted. Against 0, 5, 8 a record
// with 9, 5, 2 skips the first pair and passes on the second, as 5 >= 5. When nothing is required,
// the result is true.
bool Statistics::IsOneStatEqualOrHigher(const Statistics& stats) const {
    const StatisticWrapper* own = _statWrappers.data();
    const std::size_t ownCount = _statWrappers.size();
    bool anyCounts = false;
    for (const StatisticWrapper& wrapper : stats._statWrappers) {
        const std::int32_t required = wrapper.Value();
        if (required == 0) {
            continue;
        }
        anyCounts = true;
        // The position is worked out from the element's address, which needs the entries to be
        // contiguous.
        const auto i = static_cast<std::size_t>(&wrapper - stats._statWrappers.data());
        // A requirement beyond this record's last entry counts as unmet.
        if (i < ownCount && own[i].Value() >= required) {
            return true;
        }
    }
    return !anyCounts;
}

void Statistics::GetHighestStats(const Statistics& stats1) {
    const std::size_t n = std::min(_statWrappers.size(), stats1._statWrappers.size());
    StatisticWrapper* own = _statWrappers.data();
    const StatisticWrapper* other = stats1._statWrappers.data();
    for (std::size_t i = 0; i < n; ++i) {
        if (own[i].Value() < other[i].Value()) {
            // Own 4 against 9 becomes 9, but 4 against 25 stays 4, because UpdateValue refuses 25.
            own[i].UpdateValue(other[i].Value());
        }
    }
}

} // namespace turf
