#pragma once

#include "core/Mission.h"
#include "core/PlayerResources.h"
#include "core/Statistic.h"
#include "game/MissionResuls.h"

#include <cstdint>
#include <vector>

namespace turf {

// The end of a management week, without any screen: every mission of the week is attempted (at least
// one character went) or not issued; attempted missions cost their cost and are rolled against their
// target; the organisation pays all the week's costs first and then collects all its rewards; a
// successful training mission raises a statistic of its first character; two weeks in a row ending
// with a resource at zero lose the game.
//
// The rolls come from RandomHelper, so tests and the balance simulator choose the draws by installing
// a source (ScriptedRandomSource, SeededRandomSource). The results screen calls the steps one by one;
// Resolve runs them all for whoever needs no screen.
class WeekResolution {
public:
    // What happened to one mission: its result, the target and the party's value it was rolled with,
    // the roll (0 when it was not rolled) and, for a successful training mission, the statistic raised.
    struct MissionOutcome {
        MissionResuls result = MissionResuls::NotIssued;
        std::int32_t target = 0;
        std::int32_t partyValue = 0;
        std::int32_t roll = 0;
        Statistic statIncreased = Statistic::None;

        bool operator==(const MissionOutcome&) const = default;
    };

    // How the zero test of a resolved week came out.
    struct ZeroTest {
        // Some resource of the organisation stands at 0 now.
        bool isAnyResourceAtZero = false;
        // ... and it did at the end of the week before too: the game is lost.
        bool isGameOver = false;
        // The first week at zero: survived, but the next one at zero ends the game.
        bool IsWarning() const { return isAnyResourceAtZero && !isGameOver; }
    };

    // A whole week at once.
    struct WeekOutcome {
        // Everything the week cost and earned, before the organisation's stock was clamped at 0.
        PlayerResources costs;
        PlayerResources rewards;
        // One per mission, in the week's order.
        std::vector<MissionOutcome> missions;
        std::int32_t accomplished = 0;
        ZeroTest zero;
    };

    // The lowest and highest roll of a mission.
    static constexpr int ROLL_MIN = 1;
    static constexpr int ROLL_MAX = 50;

    // Costs and rolls of the whole week, in list order: an attempted mission adds its Cost to `costs`
    // and is rolled (ResolveSingleMission, whose rewards go to `rewards`); a mission nobody went on
    // adds its NotIssuedCost and stays not accomplished. The accumulators are not reset here.
    static std::vector<MissionOutcome> ResolveMissions(std::vector<Mission>& missions, PlayerResources& costs,
                                                       PlayerResources& rewards);
    // One attempted mission: party value + a roll of 1..50 against the target. On success it is
    // accomplished and adds its Reward to `rewards`, or, for a training mission, raises the first
    // character's highest required statistic (ties go to the one listed first; a 20 stays 20 but is
    // still recorded as raised).
    static MissionOutcome ResolveSingleMission(Mission& mission, PlayerResources& rewards);
    // Takes the costs off first and then adds the rewards, each clamped at 0 as it goes.
    static void PayWeek(PlayerResources& resources, const PlayerResources& costs, const PlayerResources& rewards);
    // The zero test on the organisation's stock after paying, given whether the week before ended at zero.
    static ZeroTest TestForZero(const PlayerResources& resources, bool hasAnyResourceReachedZero);

    // Everything above in order, on fresh accumulators; `hasAnyResourceReachedZero` is the flag of the
    // week before and becomes this week's.
    static WeekOutcome Resolve(std::vector<Mission>& missions, PlayerResources& resources,
                               bool& hasAnyResourceReachedZero);

    // The number the player knows a week by once its planning has begun: the week intro shows the game
    // day + 3 before planning advances it, so the results of the same week show the advanced day + 2.
    static std::int32_t ResolvedWeekNumber(std::int32_t gameDay) { return gameDay + 2; }
};

} // namespace turf
