/*
 * Keeps a score per title, adds one record to another by title, and picks the leading title with a
 * random draw among equals. The pick works in two passes, first the maximum, then the entries that
 * reach it, which are gathered in a scratch list held by the record.
 */
#include "core/Titles.h"

#include "core/RandomHelper.h"

#include <algorithm>

namespace turf {

Titles::Titles(std::int32_t bloody, std::int32_t businesswoman, std::int32_t merciful,
               std::int32_t relentless) {
    _titleWrappers.reserve(4);
    _titleWrappers.emplace_back(Title::Bloody, bloody);
    _titleWrappers.emplace_back(Title::BusinessWoman, businesswoman);
    _titleWrappers.emplace_back(Title::Merciful, merciful);
    _titleWrappers.emplace_back(Title::Relentless, relentless);
}

std::int32_t Titles::ValueOf(Title title) const {
    const auto it = std::find_if(_titleWrappers.begin(), _titleWrappers.end(),
                                 [title](const TitlesWrapper& wrapper) { return wrapper.Title() == title; });
    return it == _titleWrappers.end() ? 0 : it->Value();
}

void Titles::AddValues(const Titles& titles) {
    // Scores are read before any is changed, so adding a record to itself doubles it cleanly.
    if (&titles == this) {
        const Titles copy = titles;
        // The copy has another address, so this second call skips the branch and reaches the loop
        // below.
        AddValues(copy);
        return;
    }
    const Entries& others = titles._titleWrappers;
    for (auto& own : _titleWrappers) {
        const auto match = std::find_if(others.begin(), others.end(), [&](const TitlesWrapper& other) {
            return other.Title() == own.Title();
        });
        if (match != others.end()) {
            own.AddValue(match->Value());
        }
    }
}

void Titles::ResetValues() {
    for (auto& wrapper : _titleWrappers) {
        wrapper.ResetValue();
    }
}

Title Titles::GetHighestValueType() const {
    _highestWrappers.clear();
    // Starting from 0 keeps negative scores from winning: -3, -1, 0, -2 gives None.
    std::int32_t highest = 0;
    for (const auto& wrapper : _titleWrappers) {
        highest = std::max(highest, wrapper.Value());
    }
    if (highest == 0) {
        return Title::None;
    }
    for (const auto& wrapper : _titleWrappers) {
        if (wrapper.Value() == highest) {
            _highestWrappers.push_back(wrapper);
        }
    }
    // Both bounds can be drawn. Scores 5, 2, 5, 0 leave two entries and a draw from 0 to 1; a sole
    // leader still uses a draw, from 0 to 0.
    const int index = RandomHelper::RollInt(0, static_cast<int>(_highestWrappers.size()) - 1);
    return _highestWrappers[static_cast<std::size_t>(index)].Title();
}

std::string Titles::GetHighestValueName() const {
    return std::string(EnumName(GetHighestValueType()));
}

} // namespace turf
