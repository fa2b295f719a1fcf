#pragma once

#include "core/Event.h"
#include "core/InlineList.h"
#include "core/ResourceWrapper.h"
#include "core/SaveFileAccess.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace turf {

// Money, thugs and respect: the organisation's stock, a mission's reward, cost or not-issued penalty,
// a choice's resource change, a screen's running total. Entries are addressed by position
// (0 = money, 1 = thugs, 2 = respect); two records combine position by position.
//
// Every changing operation clamps each touched amount at 0 and then raises ResourcesUpdated once,
// even when nothing actually changed. Construction stores amounts unchanged (negatives included).
class PlayerResources {
public:
    // Money 0, thugs 0, respect 0.
    PlayerResources() : PlayerResources(0, 0, 0) {}
    PlayerResources(std::int32_t money, std::int32_t thugs, std::int32_t respect);
    // Exactly these entries in this order, as a stored record is read back (amounts unchanged).
    explicit PlayerResources(const std::vector<ResourceWrapper>& resourceWrappers)
        : _resourceWrappers(resourceWrappers) {}

    // The entries themselves (normally three: money, thugs, respect), kept without a heap allocation.
    using Entries = InlineList<ResourceWrapper, 3>;
    const Entries& ResourceWrappers() const { return _resourceWrappers; }

    // Convenience reads by position: the amount of entry 0, 1, 2 (0 when the entry is missing).
    std::int32_t Money() const { return AmountAt(0); }
    std::int32_t Thugs() const { return AmountAt(1); }
    std::int32_t Respect() const { return AmountAt(2); }

    // True when every amount is 0 or less (negatives count as zero); true for no entries.
    bool CheckAllResourcesAreZero() const;
    // True when at least one amount is 0 or less; false for no entries.
    bool IsAnyResourceLessOrEqualZero() const;

    // Entry i = max(0, entry i of `resources`).
    void UpdateResources(const PlayerResources& resources);
    void UpdateResources(std::int32_t money, std::int32_t thugs, std::int32_t respect);
    // Entry i = max(0, own + entry i of `resourcesToAdd`); negative amounts lower the resource.
    void AddResources(const PlayerResources& resourcesToAdd);
    void AddResources(std::int32_t money, std::int32_t thugs, std::int32_t respect);
    // Entry i = max(0, own - entry i of `resourcesToSubtract`).
    void SubtractResources(const PlayerResources& resourcesToSubtract);
    void SubtractResources(std::int32_t money, std::int32_t thugs, std::int32_t respect);

    // Run by the save reader before it refills this record: empties the entries, so the record
    // ends up holding exactly the stored ones.
    void OnDeserializingMethod() { _resourceWrappers.clear(); }

    // Process-wide: raised after every change made by the operations above on any record. Tests
    // reset it with ResourcesUpdated().Clear().
    static Event<>& ResourcesUpdated();

    bool operator==(const PlayerResources&) const = default;

private:
    friend struct SaveFileAccess;

    std::int32_t AmountAt(std::size_t position) const {
        return position < _resourceWrappers.size() ? _resourceWrappers[position].Amount() : 0;
    }
    // Applies `change` to positions 0..n-1 where n is the smaller of this record's and `count`.
    template <typename Change>
    void ChangeEach(std::size_t count, Change change);

    Entries _resourceWrappers;
};

} // namespace turf
