// The end of a week without a screen: costs before rewards, rolls against the target, training,
// and the two weeks at zero that lose the game.
#include "game/WeekResolution.h"

#include "core/MissionType.h"
#include "core/ScopedRandomSource.h"
#include "core/ScriptedRandomSource.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace turf::testing {
namespace {

// Holds the missions of one week along with the types and characters they refer to, so a test just
// states numbers and calls Resolve.
class WeekResolutionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The event is reached through the class and not through an object, so handlers left by
        // one test would still be there in the next. It is cleared before and after.
        PlayerResources::ResourcesUpdated().Clear();
        // Up to eight missions fit without moving, so references from Add stay valid; a ninth
        // could reallocate the list and leave them dangling. Calling clear() ends the old
        // references but keeps the capacity.
        missions.reserve(8); // Add hands out references into the list
    }
    void TearDown() override { PlayerResources::ResourcesUpdated().Clear(); }

    // A mission of one type requiring `stats`; difficulty 1 with one place has target 20.
    Mission& Add(PlayerResources reward, PlayerResources cost, PlayerResources notIssued, int difficulty = 1,
                 int places = 1, std::vector<Statistic> stats = {Statistic::Combat}) {
        // The mission gets a plain pointer to this type, so the type is owned by the fixture and
        // is not removed when a test clears missions.
        types.push_back(std::make_unique<MissionType>("Robbery", TypeCategory::Robbery, stats,
                                                      std::vector<TextWrapper>{}));
        // The last argument is the mission's position in the list, counted before it is added: 0
        // for the first.
        missions.emplace_back(reward, cost, notIssued, std::vector<const MissionType*>{types.back().get()}, places,
                              difficulty, 1, places, 0, static_cast<int>(missions.size()));
        return missions.back();
    }
    // Each character has its own allocation, so the returned reference survives growth of the
    // vector. Statistics not passed in are 1, which keeps them from deciding a result.
    CharacterData& Character(int combat, int oratory = 1, int loyalty = 1) {
        characters.push_back(std::make_unique<CharacterData>(
            "Crew " + std::to_string(characters.size()), Statistics(combat, 1, oratory, 1, 1, loyalty),
            TextWrapper()));
        return *characters.back();
    }

    // Members are destroyed in reverse order, so missions goes first, while the types and
    // characters it refers to still exist.
    std::vector<std::unique_ptr<MissionType>> types;
    std::vector<std::unique_ptr<CharacterData>> characters;
    std::vector<Mission> missions;
};

TEST_F(WeekResolutionTest, CostsComeOffBeforeRewardsAndAFailedMissionStillCosts) {
    // Money 10; the week costs Money 30 (two attempted missions, one fails) and earns Money 25.
    Mission& won = Add({25, 0, 0}, {20, 0, 0}, {99, 0, 0});
    Mission& lost = Add({70, 0, 0}, {10, 0, 0}, {99, 0, 0});
    won.AssignCharacter(Character(10));
    lost.AssignCharacter(Character(1));
    // Rolls are handed out in the order of the missions: 10 to the first, 18 to the second.
    ScriptedRandomSource rolls = ScriptedRandomSource::Ints({10, 18}); // 10 + 10 = 20 succeeds; 1 + 18 fails
    // Declared after its source, so it is destroyed before it.
    ScopedRandomSource installed(rolls);
    PlayerResources resources(10, 5, 5);
    bool zero = false;

    // Money goes 10 - 30, stopped at 0, then + 25 = 25.
    const WeekResolution::WeekOutcome week = WeekResolution::Resolve(missions, resources, zero);

    EXPECT_EQ(week.costs, PlayerResources(30, 0, 0));
    EXPECT_EQ(week.rewards, PlayerResources(25, 0, 0));
    EXPECT_EQ(resources, PlayerResources(25, 5, 5)); // not 5: the costs stopped at 0 first
    EXPECT_TRUE(won.IsAccomplished);
    EXPECT_FALSE(lost.IsAccomplished);
    EXPECT_EQ(week.accomplished, 1);
    ASSERT_EQ(week.missions.size(), 2u);
    // The fields are result, target, party value and roll. The second mission reaches 1 + 18 = 19,
    // one short of 20.
    EXPECT_EQ(week.missions[0], (WeekResolution::MissionOutcome{MissionResuls::Success, 20, 10, 10}));
    EXPECT_EQ(week.missions[1], (WeekResolution::MissionOutcome{MissionResuls::Fail, 20, 1, 18}));
    // Nothing left over means exactly one roll was drawn for each mission.
    EXPECT_EQ(rolls.Remaining(), 0u);
}

TEST_F(WeekResolutionTest, AMissionNobodyWentOnCostsItsPenaltyAndIsNotRolled) {
    // Nobody is assigned, so the third set of numbers is charged: respect 10 here and nothing for
    // the next mission. The ordinary costs of 20 money, 3 thugs and 2 respect must not appear in
    // the total.
    Add({50, 0, 0}, {20, 0, 0}, {0, 0, 10});
    Add({0, 5, 0}, {0, 3, 2}, {0, 0, 0});
    ScriptedRandomSource none; // any roll would throw
    ScopedRandomSource installed(none);
    PlayerResources resources(100, 100, 100);
    bool zero = false;

    const WeekResolution::WeekOutcome week = WeekResolution::Resolve(missions, resources, zero);

    EXPECT_EQ(week.costs, PlayerResources(0, 0, 10));
    EXPECT_EQ(week.rewards, PlayerResources(0, 0, 0));
    EXPECT_EQ(resources, PlayerResources(100, 100, 90));
    EXPECT_EQ(week.accomplished, 0);
    for (const auto& outcome : week.missions) {
        EXPECT_EQ(outcome.result, MissionResuls::NotIssued);
        EXPECT_EQ(outcome.roll, 0);
    }
}

TEST_F(WeekResolutionTest, AnEmptyWeekChangesNothingButStillTestsForZero) {
    PlayerResources resources(0, 4, 4);
    // The flag is what the previous week left behind. With money still at 0 this is the second
    // such week in a row, so the game is lost although there was no mission.
    bool zero = true;
    const WeekResolution::WeekOutcome week = WeekResolution::Resolve(missions, resources, zero);
    EXPECT_EQ(resources, PlayerResources(0, 4, 4));
    EXPECT_TRUE(week.missions.empty());
    EXPECT_TRUE(week.zero.isGameOver);
}

TEST_F(WeekResolutionTest, TheFirstWeekAtZeroWarnsTheSecondLosesAndAWeekAboveZeroClearsTheWarning) {
    // One row is one week: the resources it starts with, the penalty charged, and the flag and
    // verdict expected afterwards.
    struct Week {
        PlayerResources before;
        PlayerResources cost; // the one mission nobody goes on
        bool zeroAfter, warning, gameOver;
    };
    const Week weeks[] = {
        {{10, 10, 10}, {0, 0, 0}, false, false, false},  // all above zero
        {{10, 10, 10}, {10, 0, 0}, true, true, false},   // money runs dry: a warning
        {{50, 10, 10}, {0, 0, 0}, false, false, false},  // recovered: the warning is gone
        {{10, 10, 10}, {0, 10, 0}, true, true, false},   // thugs at zero: a warning again
        {{10, 0, 10}, {0, 0, 10}, true, false, true},    // respect too, the week after: lost
    };
    // Carried from row to row and never reset here, so the order of the rows is part of the test.
    // The last one loses because the row before it set the flag.
    bool zero = false;
    for (const Week& week : weeks) {
        missions.clear();
        // With nobody assigned, the row's cost is passed as the penalty; the money cost of 1 stays
        // uncharged.
        Add({10, 0, 0}, {1, 0, 0}, week.cost);
        PlayerResources resources = week.before;
        const WeekResolution::ZeroTest test = WeekResolution::Resolve(missions, resources, zero).zero;
        SCOPED_TRACE(::testing::Message() << "money " << week.before.Money() << " cost " << week.cost.Money()
                                          << "/" << week.cost.Thugs() << "/" << week.cost.Respect());
        EXPECT_EQ(zero, week.zeroAfter);
        EXPECT_EQ(test.IsWarning(), week.warning);
        EXPECT_EQ(test.isGameOver, week.gameOver);
    }
}

TEST_F(WeekResolutionTest, TheTrainedStatisticIsTheFirstCharactersBestWithTiesToTheFirstListed) {
    // The values before training, the statistic expected to be chosen, and the values after it.
    struct Case {
        int combat, oratory, loyalty;
        Statistic raised;
        int combatAfter, oratoryAfter, loyaltyAfter;
    };
    const Case cases[] = {
        {7, 7, 3, Statistic::Combat, 8, 7, 3},     // a tie keeps Combat, listed first
        {4, 9, 9, Statistic::Oratory, 4, 10, 9},   // the best, then a tie with a later one
        {20, 5, 5, Statistic::Combat, 20, 5, 5},   // already 20: recorded, not raised, nothing else tried
    };
    for (const Case& c : cases) {
        missions.clear();
        Mission& training =
            Add({40, 0, 0}, {5, 0, 0}, {}, 1, 2, {Statistic::Combat, Statistic::Oratory, Statistic::Loyalty});
        training.IsTraining = true;
        CharacterData& first = Character(c.combat, c.oratory, c.loyalty);
        // Stronger than the first in most rows, so picking the trainee by strength instead of by
        // place would be noticed.
        CharacterData& second = Character(15, 15, 15);
        training.AssignCharacter(first);
        training.AssignCharacter(second);
        // 50 is the highest roll, so the training succeeds in all three rows and just the choice
        // of statistic varies.
        ScriptedRandomSource rolls = ScriptedRandomSource::Ints({50});
        ScopedRandomSource installed(rolls);
        PlayerResources resources(100, 100, 100);
        bool zero = false;

        const WeekResolution::WeekOutcome week = WeekResolution::Resolve(missions, resources, zero);

        SCOPED_TRACE(::testing::Message() << c.combat << "/" << c.oratory << "/" << c.loyalty);
        EXPECT_TRUE(training.IsAccomplished);
        EXPECT_EQ(week.rewards, PlayerResources(0, 0, 0)); // training pays nothing
        // The cost is still paid: 100 - 5 = 95, with the reward of 40 left out.
        EXPECT_EQ(resources, PlayerResources(95, 100, 100));
        // In the row that starts at 20 this is Combat too, so a recorded statistic does not prove
        // that its value went up.
        EXPECT_EQ(week.missions[0].statIncreased, c.raised);
        EXPECT_EQ(first.StatIncreased(), c.raised);
        EXPECT_EQ(first.Stats().ValueOf(Statistic::Combat), c.combatAfter);
        EXPECT_EQ(first.Stats().ValueOf(Statistic::Oratory), c.oratoryAfter);
        EXPECT_EQ(first.Stats().ValueOf(Statistic::Loyalty), c.loyaltyAfter);
        EXPECT_EQ(second.StatIncreased(), Statistic::None); // only the first character trains
        EXPECT_EQ(second.Stats().ValueOf(Statistic::Combat), 15);
    }
}

TEST_F(WeekResolutionTest, AFailedTrainingRaisesNothing) {
    // Difficulty 5 with one place gives the target 55, out of reach for a party value of 3 even
    // with a roll of 50.
    Mission& training = Add({}, {5, 0, 0}, {}, 5, 1);
    training.IsTraining = true;
    CharacterData& trainee = Character(3);
    training.AssignCharacter(trainee);
    ScriptedRandomSource rolls = ScriptedRandomSource::Ints({1}); // 3 + 1 against 55
    ScopedRandomSource installed(rolls);
    PlayerResources resources(100, 100, 100);
    bool zero = false;
    WeekResolution::Resolve(missions, resources, zero);
    EXPECT_FALSE(training.IsAccomplished);
    EXPECT_EQ(trainee.StatIncreased(), Statistic::None);
    EXPECT_EQ(trainee.Stats().ValueOf(Statistic::Combat), 3);
}

TEST_F(WeekResolutionTest, AHalfStaffedMissionIsRolledWithWhoWentAndPaysItsFullCost) {
    // Difficulty 2 with two places: target 36.
    Mission& mission = Add({0, 30, 0}, {17, 0, 0}, {0, 40, 0}, 2, 2);
    mission.AssignCharacter(Character(12));
    ScriptedRandomSource rolls = ScriptedRandomSource::Ints({24}); // 12 + 24 = 36
    ScopedRandomSource installed(rolls);
    PlayerResources resources(100, 100, 100);
    bool zero = false;
    const WeekResolution::WeekOutcome week = WeekResolution::Resolve(missions, resources, zero);
    // The empty place adds nothing to the party value and does not lower the target. Reaching 36
    // exactly is enough.
    EXPECT_EQ(week.missions[0], (WeekResolution::MissionOutcome{MissionResuls::Success, 36, 12, 24}));
    EXPECT_EQ(week.costs, PlayerResources(17, 0, 0)); // the cost, not the penalty
    EXPECT_EQ(resources, PlayerResources(83, 130, 100));
}

TEST_F(WeekResolutionTest, APartyWithinOneOfTheTargetAlwaysSucceedsAndOneFiftyShortNeverDoes) {
    // Difficulty 5 with three places: target 85.
    struct Case {
        int partyValue, roll;
        MissionResuls result;
    };
    // The rows sit on both sides of each edge: 84 + 1 and 35 + 50 make 85, while 83 + 1 and 34 +
    // 50 make 84 and fail.
    const Case cases[] = {
        {84, 1, MissionResuls::Success},  // target - 1 and the lowest roll
        {83, 1, MissionResuls::Fail},
        {35, 50, MissionResuls::Success}, // target - 50 and the highest roll
        {34, 50, MissionResuls::Fail},    // below target - 50: not even the highest roll
    };
    for (const Case& c : cases) {
        missions.clear();
        Mission& mission = Add({10, 0, 0}, {1, 0, 0}, {}, 5, 3);
        // Three characters whose best required values add up to the party value.
        const int each = c.partyValue / 3;
        mission.AssignCharacter(Character(each));
        mission.AssignCharacter(Character(each));
        mission.AssignCharacter(Character(c.partyValue - 2 * each));
        ScriptedRandomSource rolls = ScriptedRandomSource::Ints({c.roll});
        ScopedRandomSource installed(rolls);
        // Starts at zero and is filled by the call, so after a failure it must still equal an
        // empty PlayerResources.
        PlayerResources rewards;
        const WeekResolution::MissionOutcome outcome = WeekResolution::ResolveSingleMission(mission, rewards);
        SCOPED_TRACE(::testing::Message() << "party " << c.partyValue << " roll " << c.roll);
        EXPECT_EQ(outcome.target, 85);
        EXPECT_EQ(outcome.partyValue, c.partyValue);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(rewards, c.result == MissionResuls::Success ? PlayerResources(10, 0, 0) : PlayerResources());
    }
}

TEST_F(WeekResolutionTest, TheRollIsAskedForOneToFifty) {
    // Keeps the bounds it was asked for in place of playing a script. The starting -1 would remain
    // if no roll were requested, and returning hi stays within the range.
    struct Recorder : IRandomSource {
        int min = -1, max = -1;
        int NextInt(int lo, int hi) override {
            min = lo;
            max = hi;
            return hi;
        }
        double NextDouble() override { return 0.0; }
    } recorder;
    ScopedRandomSource installed(recorder);
    Mission& mission = Add({10, 0, 0}, {1, 0, 0}, {});
    mission.AssignCharacter(Character(1));
    PlayerResources rewards;
    WeekResolution::ResolveSingleMission(mission, rewards);
    // Both ends can come up, which is why the edge cases above use rolls of 1 and 50.
    EXPECT_EQ(recorder.min, 1);
    EXPECT_EQ(recorder.max, 50);
}

TEST(WeekResolutionNumber, TheResultsOfAWeekCarryTheNumberItsIntroShowed) {
    // The intro of the first week shows game day -2 + 3 = 1; planning then advances the day to -1.
    EXPECT_EQ(WeekResolution::ResolvedWeekNumber(-1), 1);
    EXPECT_EQ(WeekResolution::ResolvedWeekNumber(2), 4);
}

} // namespace
} // namespace turf::testing
