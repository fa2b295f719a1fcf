/*
 * Settles a week in three steps that share two accumulators. ResolveMissions fills costs and
 * rewards while rolling, PayWeek moves them into the stock, and TestForZero judges what is left.
 * The order matters: the zero test must see the paid stock and still needs the flag of the week
 * before.
 */
#include "game/WeekResolution.h"

#include "core/RandomHelper.h"

namespace turf {

std::vector<WeekResolution::MissionOutcome> WeekResolution::ResolveMissions(std::vector<Mission>& missions,
                                                                            PlayerResources& costs,
                                                                            PlayerResources& rewards) {
    std::vector<MissionOutcome> outcomes;
    outcomes.reserve(missions.size());
    for (Mission& mission : missions) {
        if (!mission.Characters().empty()) {
            // Attempted: the cost is paid whether it then succeeds or fails, full places or not.
            costs.AddResources(mission.Cost());
            outcomes.push_back(ResolveSingleMission(mission, rewards));
        } else {
            costs.AddResources(mission.NotIssuedCost());
            MissionOutcome outcome;
            // Result, party value and roll keep their defaults, so only the target tells this
            // outcome from an empty one.
            outcome.target = mission.GetTargetAndStatsValues().first;
            outcomes.push_back(outcome);
        }
    }
    return outcomes;
}

WeekResolution::MissionOutcome WeekResolution::ResolveSingleMission(Mission& mission, PlayerResources& rewards) {
    MissionOutcome outcome;
    const auto [target, partyValue] = mission.GetTargetAndStatsValues();
    outcome.target = target;
    outcome.partyValue = partyValue;
    outcome.roll = RandomHelper::RollInt(ROLL_MIN, ROLL_MAX);
    // Reaching the target exactly is enough: with target 60 and party value 25, a roll of 35
    // succeeds and 34 fails.
    if (partyValue + outcome.roll < target) {
        outcome.result = MissionResuls::Fail;
        return outcome;
    }
    outcome.result = MissionResuls::Success;
    mission.IsAccomplished = true;
    if (!mission.IsTraining) {
        rewards.AddResources(mission.Reward());
        return outcome;
    }
    // Training: the first character works on the statistic it is best at among the required ones.
    const Mission::StatList& required = mission.RequiredStats();
    // This test must precede the calls to front(), which need a non-empty list.
    if (required.empty() || mission.Characters().empty()) {
        return outcome; // no training mission is authored without a statistic
    }
    CharacterData& trainee = *mission.Characters().front();
    Statistic chosen = required.front();
    std::int32_t best = trainee.Stats().ValueOf(chosen);
    for (std::size_t i = 1; i < required.size(); ++i) {
        const std::int32_t value = trainee.Stats().ValueOf(required[i]);
        // The strict comparison keeps the earlier statistic on a tie: values 7, 9, 9 choose the
        // second.
        if (value > best) {
            chosen = required[i];
            best = value;
        }
    }
    trainee.IncreaseStat(chosen);
    outcome.statIncreased = chosen;
    return outcome;
}

void WeekResolution::PayWeek(PlayerResources& resources, const PlayerResources& costs,
                             const PlayerResources& rewards) {
    // With 10 in stock, a cost of 15 and a reward of 20, the stock drops to 0 and ends at 20, not
    // 15.
    resources.SubtractResources(costs);
    resources.AddResources(rewards);
}

WeekResolution::ZeroTest WeekResolution::TestForZero(const PlayerResources& resources,
                                                     bool hasAnyResourceReachedZero) {
    ZeroTest test;
    test.isAnyResourceAtZero = resources.IsAnyResourceLessOrEqualZero();
    test.isGameOver = test.isAnyResourceAtZero && hasAnyResourceReachedZero;
    return test;
}

WeekResolution::WeekOutcome WeekResolution::Resolve(std::vector<Mission>& missions, PlayerResources& resources,
                                                    bool& hasAnyResourceReachedZero) {
    WeekOutcome week;
    week.missions = ResolveMissions(missions, week.costs, week.rewards);
    for (const MissionOutcome& outcome : week.missions) {
        week.accomplished += outcome.result == MissionResuls::Success ? 1 : 0;
    }
    PayWeek(resources, week.costs, week.rewards);
    week.zero = TestForZero(resources, hasAnyResourceReachedZero);
    // Overwritten only after TestForZero has read the old value; a week that ends above zero
    // clears the flag, so the count of weeks in a row starts again.
    hasAnyResourceReachedZero = week.zero.isAnyResourceAtZero;
    return week;
}

} // namespace turf
