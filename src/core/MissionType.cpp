/*
 * Builds a mission type and answers for its texts and required statistics. The description
 * wrappers are the source, and the tables derived from them sit in a mutable optional that a const
 * read can fill. The statistics are edited in place, keeping the order of the rest.
 */
#include "core/MissionType.h"

#include "core/GameTextConstsContainer.h"

#include <algorithm>

namespace turf {

MissionType::MissionType(std::string name, TypeCategory category, std::vector<Statistic> stats,
                         std::vector<TextWrapper> descriptions)
    : _name(std::move(name)), _category(category), _requiredStats(std::move(stats)),
      _descriptionsWrapper(std::move(descriptions)) {}

const std::vector<LanguageTexts>& MissionType::Descriptions() const {
    if (!_descriptions) {
        // Built in a local and moved in once complete, so an exception midway leaves the cache
        // unset and the next call starts over.
        std::vector<LanguageTexts> tables;
        tables.reserve(_descriptionsWrapper.size());
        for (const auto& wrapper : _descriptionsWrapper) {
            tables.push_back(wrapper.RetrieveDictionary());
        }
        _descriptions = std::move(tables);
    }
    return *_descriptions;
}

std::string MissionType::TextID() const {
    return GameTextConstsContainer::MissionTypeTextID(_name);
}

void MissionType::AddRequiredStat(Statistic stat) {
    if (std::find(_requiredStats.begin(), _requiredStats.end(), stat) == _requiredStats.end()) {
        _requiredStats.push_back(stat);
    }
}

// The constructor does not filter duplicates, so a statistic passed to it twice is still required
// after one call.
void MissionType::RemoveRequiredStat(Statistic stat) {
    const auto it = std::find(_requiredStats.begin(), _requiredStats.end(), stat);
    if (it != _requiredStats.end()) {
        _requiredStats.erase(it);
    }
}

} // namespace turf
