/*
 * Takes ownership of the mission types and keeps raw pointers to them in the same order, which the
 * lookup and the probability reset walk.
 */
#include "core/MissionTypesList.h"

#include <stdexcept>

namespace turf {

MissionTypesList::MissionTypesList(std::vector<std::unique_ptr<MissionType>> missionTypes)
    : _owned(std::move(missionTypes)) {
    _missionTypes.reserve(_owned.size());
    for (const auto& type : _owned) {
        // Refusing null here lets the other methods dereference each pointer unchecked.
        if (!type) {
            throw std::invalid_argument("mission types list: empty entry");
        }
        _missionTypes.push_back(type.get());
    }
}

MissionType* MissionTypesList::FindByName(std::string_view name) const {
    for (MissionType* type : _missionTypes) {
        if (type->Name() == name) {
            return type;
        }
    }
    return nullptr;
}

void MissionTypesList::ResetProbabilities() {
    if (_missionTypes.empty()) {
        return;
    }
    const double n = static_cast<double>(_missionTypes.size());
    const double share = 1.0 / n;
    for (MissionType* type : _missionTypes) {
        type->Probability = share;
    }
    // The last type takes the remainder, absorbing the rounding of 1/n: with 4 types, 1 - 0.25 * 3
    // = 0.25.
    _missionTypes.back()->Probability = 1.0 - share * (n - 1.0);
}

} // namespace turf
