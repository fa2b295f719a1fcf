#pragma once

#include "core/Character.h"
#include "core/Mission.h"
#include "core/Statistic.h"

#include <string_view>
#include <utility>

namespace turf {

// How a staffed mission's chances read to the player, and which statistic each character brings to it.
class MissionChance {
public:
    MissionChance() = delete;

    static constexpr std::string_view MP_PROBABILITY_LOW = "MP Probability Low";
    static constexpr std::string_view MP_PROBABILITY_MID = "MP Probability Mid";
    static constexpr std::string_view MP_PROBABILITY_HIGH = "MP Probability High";

    // The estimated chance that the party value plus a roll of 1 to 50 reaches the target, 0..1,
    // computed in single precision as (target - party) / -50 + 1.
    static float Probability(const Mission& mission);
    // The rating's text key for a chance: low up to a third, high above two thirds.
    static std::string_view RatingKey(float probability);

    // The character's best statistic among the mission's required ones, with its value; the earlier
    // statistic wins a tie. (None, 0) for a mission without required statistics.
    static std::pair<Statistic, int> HighestRequiredStat(const CharacterData& character,
                                                         const Mission& mission);
};

} // namespace turf
