#pragma once

#include "core/MissionType.h"

#include <memory>
#include <string_view>
#include <vector>

namespace turf {

// Every mission type of the game (authored), in authored order. Owns the types; missions point at
// them.
class MissionTypesList {
public:
    MissionTypesList() = default;
    explicit MissionTypesList(std::vector<std::unique_ptr<MissionType>> missionTypes);
    MissionTypesList(const MissionTypesList&) = delete;
    MissionTypesList& operator=(const MissionTypesList&) = delete;

    const std::vector<MissionType*>& MissionTypes() const { return _missionTypes; }

    // The first type named exactly `name`; nullptr when none.
    MissionType* FindByName(std::string_view name) const;

    // With n types: every Probability 1/n, the last 1 - (1/n)(n - 1), so they sum to exactly 1.
    // Does nothing for an empty list.
    void ResetProbabilities();

private:
    std::vector<std::unique_ptr<MissionType>> _owned;
    std::vector<MissionType*> _missionTypes;
};

} // namespace turf
