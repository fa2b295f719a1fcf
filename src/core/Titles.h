#pragma once

#include "core/InlineList.h"
#include "core/SaveFileAccess.h"
#include "core/Title.h"
#include "core/TitlesWrapper.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace turf {

// The four title scores, in the order Bloody, BusinessWoman, Merciful, Relentless: the player's
// running total, an episode's gained points, a choice's points.
class Titles {
public:
    // All four scores 0.
    Titles() : Titles(0, 0, 0, 0) {}
    Titles(std::int32_t bloody, std::int32_t businesswoman, std::int32_t merciful, std::int32_t relentless);
    // Exactly these entries in this order, as a stored record is read back.
    explicit Titles(const std::vector<TitlesWrapper>& titleWrappers) : _titleWrappers(titleWrappers) {}

    // The entries, kept without a heap allocation.
    using Entries = InlineList<TitlesWrapper, 4>;
    const Entries& TitleWrappers() const { return _titleWrappers; }

    // The score of `title`; 0 when the record has no entry for it.
    std::int32_t ValueOf(Title title) const;

    // Adds to each own entry the score of the first entry of `titles` with the same Title (matched by
    // title, not position). An own title that `titles` lacks is left as it is.
    void AddValues(const Titles& titles);
    // Every score becomes 0.
    void ResetValues();
    // The title with the highest score above 0; ties are broken by RandomHelper::RollInt over the
    // tied entries (one draw, only when some score is above 0). None when no score is above 0.
    Title GetHighestValueType() const;
    // The enumerator name of GetHighestValueType() ("None", "Bloody", ...). Makes its own tie-break
    // draw: a caller that needs the title and its name takes the title once and names it.
    std::string GetHighestValueName() const;

    // Run by the save reader before it refills this record: empties the entries, so the record
    // ends up holding exactly the stored ones.
    void OnDeserializingMethod() { _titleWrappers.clear(); }

    // Same scores in the same order (the tie-break scratch list is not part of the value).
    bool operator==(const Titles& other) const { return _titleWrappers == other._titleWrappers; }

private:
    friend struct SaveFileAccess;

    Entries _titleWrappers;
    // Entries tied for the highest score, rebuilt by every GetHighestValueType.
    mutable Entries _highestWrappers;
};

} // namespace turf
