/*
 * Rates a staffed mission for display: Probability turns the gap between target and party value
 * into a chance, and RatingKey sorts such a chance into thirds.
 */
#include "game/MissionChance.h"

#include <algorithm>

namespace turf {

float MissionChance::Probability(const Mission& mission) {
    const auto [target, party] = mission.GetTargetAndStatsValues();
    // A target of 80 against a party of 50 gives 30 / -50 + 1 = 0.4, rated mid. The clamp matters
    // once the party exceeds the target or falls over 50 short.
    const float p = static_cast<float>(target - party) / -50.0f + 1.0f;
    return std::clamp(p, 0.0f, 1.0f);
}

std::string_view MissionChance::RatingKey(float probability) {
    if (probability <= 1.0f / 3.0f) {
        return MP_PROBABILITY_LOW;
    }
    if (probability <= 2.0f / 3.0f) {
        return MP_PROBABILITY_MID;
    }
    return MP_PROBABILITY_HIGH;
}

std::pair<Statistic, int> MissionChance::HighestRequiredStat(const CharacterData& character,
                                                             const Mission& mission) {
    const auto& required = mission.RequiredStats();
    if (required.empty()) {
        return {Statistic::None, 0};
    }
    Statistic best = required.front();
    int bestValue = character.Stats().ValueOf(best);
    for (std::size_t i = 1; i < required.size(); ++i) {
        const int value = character.Stats().ValueOf(required[i]);
        if (value > bestValue) {
            best = required[i];
            bestValue = value;
        }
    }
    return {best, bestValue};
}

} // namespace turf
