#pragma once

// The save file's door into the records it refills in place. Only the save file code includes this.

#include "core/CharacterData.h"
#include "core/Mission.h"
#include "core/MissionType.h"
#include "core/SaveFileAccess.h"

#include <string>
#include <utility>
#include <vector>

namespace turf {

struct SaveFileAccess {
    static void SetRequiredStats(const Mission& mission, const std::vector<Statistic>& stats) {
        mission._requiredStats = Mission::StatList(stats.begin(), stats.end());
    }
    static void FillType(MissionType& type, std::string name, TypeCategory category,
                         std::vector<Statistic> stats) {
        type._name = std::move(name);
        type._category = category;
        type._requiredStats = std::move(stats);
    }
    static void SetName(CharacterData& characterData, std::string name) {
        characterData._name = std::move(name);
    }
};

} // namespace turf
