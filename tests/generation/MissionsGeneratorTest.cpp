/*
 * Checks the mission generator in two ways: its static steps against values worked out by hand,
 * and whole weeks run through Execute, scripted or seeded. A ScriptedRandomSource hands out its
 * draws in the order the generator asks for them, and a ScopedRandomSource puts it in place until
 * the end of the scope. A scripted double is a fraction of the asked range, while a scripted int
 * is the value itself and has to lie within the range. Adding, dropping or reordering a draw in
 * the generator therefore shifts every script behind it, and a Remaining of 0 confirms that the
 * whole script was used.
 */
#include "generation/MissionsGenerator.h"

#include "core/RandomHelper.h"
#include "core/ScopedRandomSource.h"
#include "core/ScriptedRandomSource.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <numeric>
#include <ostream>
#include <set>
#include <string>

namespace turf {
namespace {

using Draw = ScriptedRandomSource::Draw;

// The types differ by name alone, so tests tell them apart by their pointers, which belong to the
// returned list.
std::unique_ptr<MissionTypesList> MakeTypes(int count) {
    std::vector<std::unique_ptr<MissionType>> types;
    for (int i = 0; i < count; ++i) {
        types.push_back(std::make_unique<MissionType>("Type" + std::to_string(i), TypeCategory::Robbery,
                                                      std::vector<Statistic>{Statistic::Combat},
                                                      std::vector<TextWrapper>{}));
    }
    return std::make_unique<MissionTypesList>(std::move(types));
}

// A generator with the default settings and tables, six types and one difficulty row.
struct DefaultGenerator {
    // Declared before the generator, which keeps a plain pointer to the list, so that the list is
    // destroyed after it.
    std::unique_ptr<MissionTypesList> types = MakeTypes(6);
    MissionsGenerator generator;

    DefaultGenerator() {
        generator.SetMissionTypeList(types.get());
        // The row sums to 1 and is the last one in the table, so it serves every later day as
        // well.
        generator.SetDiffTable(DifficultyTable({DayDifficulty(1, {0.4, 0.3, 0.15, 0.1, 0.05})}));
        generator.OnEnable();
    }
};

int AmountOf(const PlayerResources& record) {
    return record.Money() + record.Thugs() + record.Respect();
}

// Each comparison counts as 0 or 1, so (0, 5, 0) gives 1 and an all-zero record gives 0. A result
// of 1 means that an amount is in a single resource.
int PositiveEntries(const PlayerResources& record) {
    return (record.Money() > 0) + (record.Thugs() > 0) + (record.Respect() > 0);
}

TEST(ManpowerTable, HoldsEveryShapeOnceWithPlacesTimesDays) {
    DefaultGenerator fixture;
    const auto table = fixture.generator.GetManpowerTable();
    // The keys are pairs of places and days: 3 place counts times 6 durations make 18 shapes.
    EXPECT_EQ(table.size(), 18u);
    EXPECT_EQ(table.at({3, 6}), 18);
    EXPECT_EQ(table.at({1, 1}), 1);
    EXPECT_EQ(table.at({2, 5}), 10);
    EXPECT_FALSE(table.contains({4, 1}));
    EXPECT_FALSE(table.contains({1, 7}));
    // A second OnEnable has to leave the same table, neither doubled nor emptied.
    fixture.generator.OnEnable();
    EXPECT_EQ(fixture.generator.GetManpowerTable(), table);

    MissionsGeneratorSettings smaller;
    smaller.maxCharactersPerMission = 2;
    smaller.maxDaysPerMission = 4;
    fixture.generator.SetSettings(smaller);
    // New settings take effect on the table without another OnEnable: 2 place counts times 4
    // durations make 8.
    EXPECT_EQ(fixture.generator.GetManpowerTable().size(), 8u);
    EXPECT_FALSE(fixture.generator.GetManpowerTable().contains({3, 1}));
}

TEST(GeneratorDefaults, MatchTheAuthoredStartingValues) {
    MissionsGenerator generator;
    const MissionsGeneratorSettings& s = generator.Settings();
    EXPECT_EQ(generator.GameDay(), 1);
    EXPECT_EQ(generator.NumberOfCharactersAvailable(), 5);
    EXPECT_EQ(generator.DaysInAWeek(), 6);
    EXPECT_EQ(generator.MinCharactersPerMission(), 1);
    EXPECT_EQ(generator.MaxCharactersPerMission(), 3);
    EXPECT_EQ(generator.MinDaysPerMission(), 1);
    EXPECT_EQ(generator.MaxDaysPerMission(), 6);
    EXPECT_EQ(s.maxCharactersProb, (std::vector<double>{0.6, 0.3, 0.1}));
    EXPECT_EQ(s.missionTypesProb, (std::vector<double>{0.75, 0.2, 0.05}));
    EXPECT_DOUBLE_EQ(s.targetManpowerUpperRangeMod, 0.2);
    EXPECT_DOUBLE_EQ(s.notIssuedCostProb, 0.75);
    EXPECT_DOUBLE_EQ(s.trainingMissionProb, 0.2);
    EXPECT_EQ(generator.Costs().CostValue(), (std::vector<int>{8, 17, 25, 34, 42}));
    EXPECT_EQ(generator.Rewards().RewardValue(), (std::vector<int>{10, 20, 30, 40, 50}));
    // A bare generator has no difficulty rows, which is why the fixture sets a table before any
    // week is run.
    EXPECT_TRUE(generator.DiffTable().Table().empty());
}

// The worked values of rewards, costs and penalties with the default lists. Each case scripts: reward
// resource, reward variation; the cost's same-resource draw (missed), its pick among the other two,
// its variation; the penalty draw (hit).
struct PricingCase {
    int difficulty, places, days;
    double modifier, variationDraw; // RollDouble(-modifier, modifier) gives the variation
    int reward, cost, penalty;
};

// GoogleTest prints a parameter through this operator, so a failing row shows its inputs and its
// expected results in words.
std::ostream& operator<<(std::ostream& out, const PricingCase& c) {
    return out << "difficulty " << c.difficulty << ", " << c.places << " places, " << c.days
               << " days, modifier " << c.modifier << ", variation draw " << c.variationDraw << " -> reward "
               << c.reward << ", cost " << c.cost << ", penalty " << c.penalty;
}

// "Difficulty3_Places2_Days3_Modifier0_2_Draw0_75": the table's inputs, readable in a test list.
std::string PricingName(const ::testing::TestParamInfo<PricingCase>& info) {
    const PricingCase& c = info.param;
    // std::to_string writes six decimals, so 0.2 starts as "0.200000", loses its zeros and becomes
    // "0_2"; 0.0 is cut to "0." and then to "0". The point has to go because GoogleTest allows
    // only letters, digits and underscores in a test name.
    auto decimal = [](double v) {
        std::string text = std::to_string(v);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
        std::replace(text.begin(), text.end(), '.', '_');
        return text;
    };
    return "Difficulty" + std::to_string(c.difficulty) + "_Places" + std::to_string(c.places) + "_Days" +
           std::to_string(c.days) + "_Modifier" + decimal(c.modifier) + "_Draw" + decimal(c.variationDraw);
}

class WorkedPricing : public ::testing::TestWithParam<PricingCase> {};

TEST_P(WorkedPricing, RewardCostAndPenaltyMatchTheTable) {
    const PricingCase c = GetParam();
    // The first int picks thugs for the reward. The 0.5 misses the 0.1 chance of a cost in the
    // same resource, and the next int, 1, takes the second of the other two, money and respect.
    // The closing 0.0 hits the penalty chance of 0.75.
    ScriptedRandomSource source{Draw::Int(2),
                                Draw::Double(c.variationDraw), // reward in thugs
                                Draw::Double(0.5),
                                Draw::Int(1),
                                Draw::Double(c.variationDraw), // respect
                                Draw::Double(0.0)};
    ScopedRandomSource scope(source);
    // The listed reward is varied, raised to a power that grows by 0.1 with each place after the
    // first, rounded and then multiplied by the days. For difficulty 3 with 2 places, 3 days and a
    // variation of +0.1 that is 33^1.1 = 46.8, so 47, times 3 = 141.
    auto [resource, reward] =
        MissionsGenerator::GenerateMissionReward(c.difficulty, c.days, c.places, c.modifier, RewardList{});
    EXPECT_EQ(resource, Resource::Thugs);
    EXPECT_EQ(reward, PlayerResources(0, c.reward, 0));
    // The cost is rounded once, at the end: for difficulty 3 with 2 places and 3 days it is 25 x
    // 0.5 x 6 = 75, where rounding the 12.5 first would give 78. With a variation of +0.1 it is
    // 82.5, so 83.
    const PlayerResources cost = MissionsGenerator::GenerateMissionCost(
        c.difficulty, c.days, c.places, c.modifier, 0.5, CostList{}, 0.1, resource);
    EXPECT_EQ(cost, PlayerResources(0, 0, c.cost));
    // The penalty falls in the reward's resource and counts places but not days: difficulty 5 with
    // 3 places gives 42 x 1.3 x 3 = 163.8, so 164, for a duration of 6 days as for any other.
    const PlayerResources penalty =
        MissionsGenerator::GenerateNotIssuedCost(reward, CostList{}, c.difficulty, 0.75, 1.3, c.places);
    EXPECT_EQ(penalty, PlayerResources(0, c.penalty, 0));
    EXPECT_EQ(source.Remaining(), 0u);
}

// Variation 0 is the draw 0.5 of [-0.1, 0.1); -0.1 is the draw 0; +0.1, the open end of that range,
// is reached exactly through the draw 0.75 of [-0.2, 0.2).
INSTANTIATE_TEST_SUITE_P(DefaultLists, WorkedPricing,
                         ::testing::Values(PricingCase{1, 1, 1, 0.1, 0.5, 10, 4, 10},
                                           PricingCase{3, 2, 3, 0.1, 0.5, 126, 75, 65},
                                           PricingCase{3, 2, 3, 0.2, 0.75, 141, 83, 65},
                                           PricingCase{5, 3, 6, 0.1, 0.5, 654, 378, 164},
                                           PricingCase{5, 3, 6, 0.1, 0.0, 576, 340, 164},
                                           // An exact half goes away from zero: 0.5 x 17 = 8.5 -> 9.
                                           PricingCase{2, 1, 1, 0.1, 0.5, 20, 9, 22}),
                         PricingName);

TEST(Pricing, CostResourceFollowsTheSameResourceChance) {
    RandomHelper::SetSeed(7);
    // The draws are random here, but the chances 1.0 and 0.0 leave no doubt about the outcome, so
    // each round has to agree. The pick between the other two resources stays open, hence the
    // check that exactly one entry is positive.
    for (int i = 0; i < 200; ++i) {
        const PlayerResources same =
            MissionsGenerator::GenerateMissionCost(1, 1, 1, 0.1, 0.5, CostList{}, 1.0, Resource::Respect);
        EXPECT_GT(same.Respect(), 0);
        EXPECT_EQ(PositiveEntries(same), 1);
        const PlayerResources other =
            MissionsGenerator::GenerateMissionCost(1, 1, 1, 0.1, 0.5, CostList{}, 0.0, Resource::Respect);
        EXPECT_EQ(other.Respect(), 0);
        EXPECT_EQ(PositiveEntries(other), 1);
    }
}

TEST(Pricing, PenaltyIsZeroWhenItsDrawMisses) {
    // The draw equals the chance of 0.75 and still misses: a hit needs a draw strictly below the
    // chance.
    ScriptedRandomSource source = ScriptedRandomSource::Doubles({0.75});
    ScopedRandomSource scope(source);
    EXPECT_TRUE(
        MissionsGenerator::GenerateNotIssuedCost(PlayerResources(10, 0, 0), CostList{}, 1, 0.75, 1.3, 1)
            .CheckAllResourcesAreZero());
}

TEST(Pricing, OtherResourceValuesStopWithTheirMessages) {
    EXPECT_THROW(
        {
            try {
                MissionsGenerator::RecordFor(Resource::None, 5, "Reward resource not defined!");
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "Reward resource not defined!");
                // Thrown again so that the surrounding EXPECT_THROW sees the exception; swallowing
                // it here would make that check fail.
                throw;
            }
        },
        std::runtime_error);
    // The 0.0 hits the certain same-resource chance, so the cost keeps the reward's resource,
    // None, and has to be refused. The 0.5 stands ready for a variation of zero.
    ScriptedRandomSource source = ScriptedRandomSource::Doubles({0.0, 0.5});
    ScopedRandomSource scope(source);
    try {
        MissionsGenerator::GenerateMissionCost(1, 1, 1, 0.1, 0.5, CostList{}, 1.0, Resource::None);
        FAIL() << "a cost in no resource was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Cost resource not defined!");
    }
}

// Tight budgets: the budget, the draw for the place count, and the places and days expected (the day
// roll is scripted to the expected days; a roll outside the durations that fit would throw).
struct CapsCase {
    int budget;
    double placeDraw;
    int places;
    int days;
};

std::ostream& operator<<(std::ostream& out, const CapsCase& c) {
    return out << "budget " << c.budget << ", place draw " << c.placeDraw << " -> " << c.places << " places, "
               << c.days << " days";
}

class TightBudgetCaps : public ::testing::TestWithParam<CapsCase> {};

TEST_P(TightBudgetCaps, FallToTheLargestShapeThatFits) {
    const CapsCase c = GetParam();
    DefaultGenerator fixture;
    ScriptedRandomSource source{Draw::Double(c.placeDraw), Draw::Int(c.days)};
    ScopedRandomSource scope(source);
    // The longest duration is the budget divided by the places, cut to a whole number and held to
    // 6: a budget of 17 gives 5 days for three places, and 8, held to 6, for two.
    const auto caps = MissionsGenerator::GetMaxCharsAndDuration(fixture.generator.GetManpowerTable(),
                                                                {0.6, 0.3, 0.1}, c.budget, 6);
    EXPECT_EQ(caps, std::make_pair(c.places, c.days));
    // Both draws are used up even for a budget of 1, where one place for one day is the single
    // shape that fits.
    EXPECT_EQ(source.Remaining(), 0u);
}

// The chances are walked from three places down. With a budget of 2, two places hold 0.3 plus the
// fallen 0.1, so 0.39 still gives two places and 0.4 already gives one. With a budget of 17 all
// three counts fit: 0.05 is below 0.1 and gives three places, 0.2 lies between 0.1 and 0.4 and
// gives two.
INSTANTIATE_TEST_SUITE_P(Defaults, TightBudgetCaps,
                         ::testing::Values(
                             // Budget 2: three places do not fit, so their 0.1 falls to two places.
                             CapsCase{2, 0.05, 2, 1}, CapsCase{2, 0.39, 2, 1}, CapsCase{2, 0.4, 1, 2},
                             CapsCase{2, 0.99, 1, 1},
                             // Budget 1: always one place, one day.
                             CapsCase{1, 0.0, 1, 1},
                             // Budget 17: three places last 1..5 days, two places 1..6.
                             CapsCase{17, 0.05, 3, 5}, CapsCase{17, 0.2, 2, 6}),
                         [](const ::testing::TestParamInfo<CapsCase>& info) {
                             const CapsCase& c = info.param;
                             // Adding 0.5 before the cut rounds to the nearest percent, so a
                             // product a hair under 39 still reads as 39. The names have to differ
                             // within the suite, which budget and draw together ensure.
                             return "Budget" + std::to_string(c.budget) + "_Draw" +
                                    std::to_string(static_cast<int>(c.placeDraw * 100 + 0.5)) + "Percent";
                         });

TEST(TightBudgetCaps, DayRollCoversExactlyTheDurationsThatFit) {
    DefaultGenerator fixture;
    // Budget 2 with one place: the day roll is RollInt(1, 2); a script of 3 would be out of range.
    ScriptedRandomSource source{Draw::Double(0.5), Draw::Int(3)};
    ScopedRandomSource scope(source);
    // The logic_error comes from the scripted source refusing a value outside the asked range,
    // unlike the runtime_error the generator throws when it finds no shape.
    EXPECT_THROW(MissionsGenerator::GetMaxCharsAndDuration(fixture.generator.GetManpowerTable(),
                                                           {0.6, 0.3, 0.1}, 2, 6),
                 std::logic_error);
}

TEST(TightBudgetCaps, NoShapeFoundStopsWithItsMessage) {
    DefaultGenerator fixture;
    ScriptedRandomSource source = ScriptedRandomSource::Doubles({0.9});
    ScopedRandomSource scope(source);
    try {
        // These chances sum to 0.7, so the draw of 0.9 falls into a real gap. That stops the
        // generator, while a shortfall of mere rounding falls to the last choice.
        MissionsGenerator::GetMaxCharsAndDuration(fixture.generator.GetManpowerTable(), {0.3, 0.3, 0.1}, 2,
                                                  6);
        FAIL() << "a draw beyond every place count found a shape";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Max Chars/Duration generation failed");
    }
}

// The draw is the largest double below 1, which equals the row's sum and so is not below it. The
// difficulty taken is 4, the last one with a chance above zero, and not the fifth, whose chance is
// 0.0.
TEST(Difficulty, ADrawBeyondARowThatSumsToAHairUnderOneTakesItsLastDifficulty) {
    auto types = MakeTypes(4);
    // The type picks are drawn against each type's Probability; the reset gives the four types
    // 0.25 each.
    types->ResetProbabilities();
    // 0.3 + 0.4 + 0.2 + 0.1 adds up to 0.9999999999999999 in floating point.
    const DifficultyTable table({DayDifficulty(1, {0.3, 0.4, 0.2, 0.1, 0.0})});
    // In order: 1 day, 1 place, the difficulty, the number of types, the type, a reward in money
    // and its variation, the missed same-resource chance, a cost in thugs and its variation, and a
    // missed penalty.
    ScriptedRandomSource source{Draw::Int(1),      Draw::Int(1),      Draw::Double(std::nextafter(1.0, 0.0)),
                                Draw::Double(0.0), Draw::Double(0.0), Draw::Int(1),
                                Draw::Double(0.5), Draw::Double(0.5), Draw::Int(0),
                                Draw::Double(0.5), Draw::Double(0.9)};
    ScopedRandomSource scope(source);
    const Mission mission =
        MissionsGenerator::GenerateSingleMission(1, 6, 1, 3, 1, table, *types, {0.75, 0.2, 0.05}, 0.5,
                                                 RewardList{}, 0.1, CostList{}, 0.1, 0.5, 0.1, 0.75, 1.3);
    EXPECT_EQ(mission.Difficulty(), 4);
    EXPECT_EQ(mission.Reward(), PlayerResources(40, 0, 0));
    EXPECT_EQ(source.Remaining(), 0u);
}

// The chances are listed from one place up, so three places hold 0.7. They do not fit a budget of
// 2 and their share falls to two places, which leaves one place as the end of the walk; one place
// then allows up to 2 days.
TEST(TightBudgetCaps, ADrawBeyondChancesSummingToAHairUnderOneTakesOnePlace) {
    DefaultGenerator fixture;
    // Walked from three places down, 0.7 + 0.2 + 0.1 adds up to 0.9999999999999999.
    ScriptedRandomSource source{Draw::Double(std::nextafter(1.0, 0.0)), Draw::Int(2)};
    ScopedRandomSource scope(source);
    EXPECT_EQ(MissionsGenerator::GetMaxCharsAndDuration(fixture.generator.GetManpowerTable(), {0.1, 0.2, 0.7},
                                                        2, 6),
              std::make_pair(1, 2));
}

// The upper end of the roll is the target itself, since the smallest mission, one place for one
// day, uses up a single character-day. The accepted 4 and 36 and the refused 31 probe the ends of
// the two ranges.
TEST(MissionCount, RollsBetweenTheLargestAndTheSmallestMissions) {
    ScriptedRandomSource source = ScriptedRandomSource::Ints({4, 36});
    ScopedRandomSource scope(source);
    EXPECT_EQ(MissionsGenerator::GenerateNumOfMissions(30, 1, 3, 1, 6), 4);  // RollInt(4, 30)
    EXPECT_EQ(MissionsGenerator::GenerateNumOfMissions(36, 1, 3, 1, 6), 36); // RollInt(4, 36)
    ScriptedRandomSource tooHigh = ScriptedRandomSource::Ints({31});
    // This scope lies inside the first one and takes over until the end of the test; the two are
    // undone in reverse order.
    ScopedRandomSource scope2(tooHigh);
    EXPECT_THROW(MissionsGenerator::GenerateNumOfMissions(30, 1, 3, 1, 6), std::logic_error);
}

TEST(MissionTypes, MorePlacesAskForMoreTypesAndDrawnTypesLoseWeight) {
    auto types = MakeTypes(4);
    types->ResetProbabilities();
    // Three places: weights 0.25, 0.6, 0.15, so 0.26 asks for two types. The first pick (0.1) takes
    // type 0 and halves its weight to 0.125; 0.1 hits it again and is drawn anew; 0.2 takes type 1.
    ScriptedRandomSource source = ScriptedRandomSource::Doubles({0.26, 0.1, 0.1, 0.2});
    ScopedRandomSource scope(source);
    // The chances of two and three types are multiplied by the places, 0.2 x 3 = 0.6 and 0.05 x 3
    // = 0.15, and one type keeps the rest, 0.25.
    const auto picked = MissionsGenerator::GenerateMissionTypes(*types, {0.75, 0.2, 0.05}, 0.5, 3);
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0], types->MissionTypes()[0]);
    EXPECT_EQ(picked[1], types->MissionTypes()[1]);
    EXPECT_EQ(source.Remaining(), 0u);
    double sum = 0.0;
    for (const MissionType* type : types->MissionTypes()) {
        sum += type->Probability;
    }
    // The half a picked type loses is shared out among the others, so the weights still sum to 1
    // and the next draw needs no rescaling.
    EXPECT_NEAR(sum, 1.0, 1e-12);
    // Taking type 1 (then 0.25 + 0.125 / 3) spreads half its weight over the three others.
    EXPECT_NEAR(types->MissionTypes()[0]->Probability, 0.125 + 0.5 * (0.25 + 0.125 / 3.0) / 3.0, 1e-12);
}

// With one place the chances stay 0.75, 0.2 and 0.05, so 0.74 asks for one type; with three places
// the same draw would ask for two. The 0.9 then picks the type itself.
TEST(MissionTypes, OnePlaceUsesTheAuthoredWeights) {
    auto types = MakeTypes(4);
    types->ResetProbabilities();
    ScriptedRandomSource source = ScriptedRandomSource::Doubles({0.74, 0.9});
    ScopedRandomSource scope(source);
    EXPECT_EQ(MissionsGenerator::GenerateMissionTypes(*types, {0.75, 0.2, 0.05}, 0.5, 1).size(), 1u);
}

TEST(Validate, AcceptsTheDefaultsAndNamesEveryUnsoundSetting) {
    DefaultGenerator fixture;
    EXPECT_TRUE(fixture.generator.Validate().empty());

    auto fewTypes = MakeTypes(2);
    // This generator breaks several rules at once: the first row sums to 0.8, the default chances
    // allow three types while the list holds two, and the second row, sound in its sum, has six
    // difficulties against five costs and five rewards.
    MissionsGenerator bad;
    bad.SetMissionTypeList(fewTypes.get());
    bad.SetDiffTable(
        DifficultyTable({DayDifficulty(1, {0.5, 0.3}), DayDifficulty(2, {0.2, 0.2, 0.2, 0.2, 0.1, 0.1})}));
    const auto problems = bad.Validate();
    // Looks for a phrase within any of the messages, so neither their order nor the words around
    // the phrase matter.
    auto mentions = [&problems](const std::string& words) {
        return std::any_of(problems.begin(), problems.end(),
                           [&words](const std::string& p) { return p.find(words) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("difficulty row 0 (day 1) sums to 0.8")) << ::testing::PrintToString(problems);
    EXPECT_TRUE(mentions("3 different types but the mission type list holds only 2"));
    EXPECT_TRUE(mentions("the cost list only 5 entries"));
    EXPECT_TRUE(mentions("the reward list only 5 entries"));

    // Execute refuses unsound settings before it makes a mission, so the list stays empty.
    EXPECT_THROW(bad.Execute(1), std::invalid_argument);
    EXPECT_TRUE(bad.Missions().empty());
}

// The settings are checked once, not every week; any setter asks for a new check.
TEST(Validate, ExecuteChecksAgainAfterEverySetter) {
    DefaultGenerator fixture;
    MissionsGenerator& generator = fixture.generator;
    RandomHelper::SetSeed(5);
    generator.Execute(1);
    ASSERT_FALSE(generator.Missions().empty());

    // A copy, since the next line replaces the table inside the generator.
    const DifficultyTable sound = generator.DiffTable();
    generator.SetDiffTable(DifficultyTable({DayDifficulty(1, {0.5, 0.3})}));
    EXPECT_THROW(generator.Execute(2), std::invalid_argument);
    generator.SetDiffTable(sound);
    // A failed check does not stick: once the sound table is back, the same day runs.
    EXPECT_NO_THROW(generator.Execute(2));

    auto fewTypes = MakeTypes(2);
    generator.SetMissionTypeList(fewTypes.get());
    EXPECT_THROW(generator.Execute(3), std::invalid_argument);
    // Each unsound setting is put right before the next one is tried, so every throw has a single
    // cause. It also takes the generator off fewTypes, which is destroyed before the fixture.
    generator.SetMissionTypeList(fixture.types.get());
    MissionsGeneratorSettings settings = generator.Settings();
    settings.minCharactersPerMission = 0;
    generator.SetSettings(settings);
    EXPECT_THROW(generator.Execute(3), std::invalid_argument);
    generator.SetSettings(MissionsGeneratorSettings{});
    // Two rewards cannot serve the five difficulties of the table's row.
    generator.SetRewardList(RewardList({1, 2}));
    EXPECT_THROW(generator.Execute(3), std::invalid_argument);
}

// A whole week drawn from a script, in the order of the run: the full budget keeps the caps at 3 places
// and 6 days (no tight-budget draw), the 12 character-days left after an 18 get the tight caps.
TEST(Execute, AScriptedWeekDrawsInTheOrderOfTheRun) {
    DefaultGenerator fixture;
    // The target is rolled in [30, 36], so the draw 0.0 gives 30. The first mission takes 3 x 6 =
    // 18 of the 30 character-days, and the second the 12 left as 3 x 4. With the budget at 0 the
    // week ends after two missions, although four were allowed.
    ScriptedRandomSource source{
        Draw::Double(0.0), Draw::Int(4), // target 30, at most 4 missions
        // First mission: 6 days, 3 places, difficulty 1, one type, reward in money, cost in thugs, no
        // penalty (the chance rises to 0.8).
        Draw::Int(6), Draw::Int(3), Draw::Double(0.0), Draw::Double(0.0), Draw::Double(0.0), Draw::Int(1),
        Draw::Double(0.5), Draw::Double(0.5), Draw::Int(0), Draw::Double(0.5), Draw::Double(0.9),
        // Second mission: 12 left, so caps of 3 places and 1..4 days; 4 days, 3 places, a penalty
        // (0.79 is below the risen chance 0.8).
        Draw::Double(0.0), Draw::Int(4), Draw::Int(4), Draw::Int(3), Draw::Double(0.0), Draw::Double(0.0),
        Draw::Double(0.0), Draw::Int(2), Draw::Double(0.5), Draw::Double(0.5), Draw::Int(0),
        Draw::Double(0.5), Draw::Double(0.79),
        // Training succeeds, but no mission has a single place.
        Draw::Double(0.1)};
    ScopedRandomSource scope(source);
    fixture.generator.Execute(1);
    EXPECT_EQ(source.Remaining(), 0u);
    const auto& missions = fixture.generator.Missions();
    ASSERT_EQ(missions.size(), 2u);
    EXPECT_EQ(missions[0].Manpower(), 18);
    EXPECT_EQ(missions[0].Reward(), PlayerResources(96, 0, 0)); // 6 days x round(10^1.2 = 15.85)
    // Difficulty 1 costs 8 x 0.5 for each of the 18 character-days, which makes 72.
    EXPECT_EQ(missions[0].Cost(), PlayerResources(0, 72, 0));
    EXPECT_EQ(missions[1].Reward(), PlayerResources(0, 64, 0));
    EXPECT_TRUE(missions[0].NotIssuedCost().CheckAllResourcesAreZero());
    EXPECT_EQ(missions[1].Duration(), 4);
    EXPECT_EQ(missions[1].MaxCharacters(), 3);
    // 8 x 1.3 x 3 places = 31.2, so 31; the 4 days do not enter.
    EXPECT_EQ(missions[1].NotIssuedCost(), PlayerResources(0, 31, 0));
    EXPECT_FALSE(missions[0].IsTraining || missions[1].IsTraining);
    EXPECT_EQ(fixture.generator.AvailManpower(), 0);
    // This is the rolled limit and not the number of missions made, which is 2.
    EXPECT_EQ(fixture.generator.NumberOfMissions(), 4);
    // The chance moved during the week, by 0.05 after the first mission; it has to be back at its
    // authored value, or the drift would carry over from week to week.
    EXPECT_DOUBLE_EQ(fixture.generator.NotIssuedCostProb(), 0.75);
}

TEST(Execute, WeeksWithoutTheirOwnRowUseTheLastRow) {
    DefaultGenerator fixture;
    // Each row puts its whole chance on one difficulty, so a mission's difficulty shows which row
    // was used, whatever the seed.
    fixture.generator.SetDiffTable(
        DifficultyTable({DayDifficulty(1, {1, 0, 0, 0, 0}), DayDifficulty(2, {0, 1, 0, 0, 0}),
                         DayDifficulty(3, {0, 0, 0, 0, 1})}));
    RandomHelper::SetSeed(11);
    // Days 1 to 3 have rows of their own. Day 5 lies past the table and day -4 before it; both get
    // the row of day 3, so difficulty 5.
    for (auto [day, difficulty] : {std::pair{1, 1}, {2, 2}, {3, 5}, {5, 5}, {-4, 5}}) {
        fixture.generator.Execute(day);
        EXPECT_EQ(fixture.generator.GameDay(), day);
        for (const Mission& mission : fixture.generator.Missions()) {
            EXPECT_EQ(mission.Difficulty(), difficulty) << "day " << day;
        }
    }
}

// Over many seeded weeks with the defaults: the budget is spent exactly unless the count limit stops
// the week; every mission fits; at most one training mission, single-place and unpaid; distinct types;
// the penalty chance back to its authored value after every week.
TEST(Execute, SeededWeeksKeepEveryInvariant) {
    DefaultGenerator fixture;
    MissionsGenerator& generator = fixture.generator;
    int trainingWeeks = 0;
    int countLimited = 0;
    std::set<int> firstShapes;
    for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
        // Each week has its own seed, so a failure that names the seed can be repeated alone.
        RandomHelper::SetSeed(seed);
        int missionsWithPenalty = 0;
        // The days run from 1 to 9, though the fixture's table has a row for day 1 alone.
        generator.Execute(int(seed % 9) + 1);
        const auto& missions = generator.Missions();
        ASSERT_FALSE(missions.empty());
        int spent = 0;
        int training = 0;
        for (const Mission& mission : missions) {
            // Each mission is held against what the ones before it in the list left over, and not
            // just against the whole 30. An overspent week ends the test at once.
            ASSERT_LE(mission.Manpower(), 30 - spent) << "seed " << seed;
            EXPECT_EQ(mission.Manpower(), mission.Duration() * mission.MaxCharacters());
            EXPECT_GE(mission.Duration(), 1);
            EXPECT_LE(mission.Duration(), 6);
            EXPECT_GE(mission.MaxCharacters(), 1);
            EXPECT_LE(mission.MaxCharacters(), 3);
            // A generated mission is not placed in the calendar yet: its starting day and row are
            // 0 and it occupies no days until AssignDays is called.
            EXPECT_EQ(mission.StartingDay(), 0);
            EXPECT_EQ(mission.Row(), 0);
            EXPECT_EQ(mission.DaysOccupied(), Day::None);
            spent += mission.Manpower();
            std::set<const MissionType*> distinct(mission.Types().begin(), mission.Types().end());
            EXPECT_EQ(distinct.size(), mission.Types().size());
            EXPECT_LE(mission.Types().size(), 3u);
            EXPECT_EQ(PositiveEntries(mission.Cost()), 1);
            EXPECT_LE(PositiveEntries(mission.NotIssuedCost()), 1);
            missionsWithPenalty += !mission.NotIssuedCost().CheckAllResourcesAreZero();
            // A training mission has its reward removed but keeps its cost, which the check above
            // covers for every mission.
            if (mission.IsTraining) {
                ++training;
                EXPECT_EQ(mission.MaxCharacters(), 1);
                EXPECT_EQ(AmountOf(mission.Reward()), 0);
            } else {
                EXPECT_EQ(PositiveEntries(mission.Reward()), 1);
            }
        }
        firstShapes.insert(missions.front().Manpower());
        EXPECT_LE(training, 1);
        trainingWeeks += training;
        // The week stopped early because the limit was reached with character-days left over. In
        // all other weeks the budget has to come out at exactly 30, as one place for one day fits
        // any remainder.
        if (int(missions.size()) == generator.NumberOfMissions() && spent < 30) {
            ++countLimited;
        } else {
            EXPECT_EQ(spent, 30) << "seed " << seed;
        }
        EXPECT_EQ(generator.AvailManpower(), 30 - spent);
        // The target is the budget of 30 raised by up to 0.2, so it ends at 36. It feeds the roll
        // for the number of missions, while the missions themselves spend the 30.
        EXPECT_GE(generator.TargetManpower(), 30);
        EXPECT_LE(generator.TargetManpower(), 36);
        EXPECT_DOUBLE_EQ(generator.NotIssuedCostProb(), 0.75);
    }
    // Roughly one week in five gets a training mission (when it has a single-place mission).
    EXPECT_GT(trainingWeeks, 300);
    EXPECT_LT(trainingWeeks, 750);
    EXPECT_LT(countLimited, 750);
    // A full budget lets the first mission take the largest shape.
    EXPECT_TRUE(firstShapes.contains(18));
}

TEST(Execute, EveryWeekWithASinglePlaceMissionTrainsWhenTrainingIsCertain) {
    DefaultGenerator fixture;
    MissionsGeneratorSettings settings;
    settings.trainingMissionProb = 1.0;
    fixture.generator.SetSettings(settings);
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        RandomHelper::SetSeed(seed);
        fixture.generator.Execute(1);
        int singlePlace = 0;
        int training = 0;
        for (const Mission& mission : fixture.generator.Missions()) {
            singlePlace += mission.MaxCharacters() == 1;
            training += mission.IsTraining;
            if (mission.IsTraining) {
                EXPECT_EQ(PositiveEntries(mission.Cost()), 1);
            }
        }
        // Even a week with several single-place missions trains in just one of them, and a week
        // without any has no training although the chance is 1.0.
        EXPECT_EQ(training, singlePlace > 0 ? 1 : 0) << "seed " << seed;
    }
}

TEST(Execute, PenaltyChanceDriftsWithinAWeekAndIsRestoredAfterAFailedOne) {
    DefaultGenerator fixture;
    MissionsGeneratorSettings settings;
    settings.notIssuedCostProbModifier = 0.3; // large steps: the chance leaves [0, 1] within a week
    fixture.generator.SetSettings(settings);
    RandomHelper::SetSeed(5);
    // After a mission without a penalty the chance would rise from 0.75 to 1.05. The week still
    // has to run to its end and put the authored value back.
    fixture.generator.Execute(1);
    EXPECT_DOUBLE_EQ(fixture.generator.NotIssuedCostProb(), 0.75);

    // A script that runs out in the middle of the week abandons it: target 30, at most 4 missions, a
    // first mission of 3 places for 6 days with a penalty (the chance drops to 0.45), then nothing.
    ScriptedRandomSource source{Draw::Double(0.0), Draw::Int(4),      Draw::Int(6),      Draw::Int(3),
                                Draw::Double(0.0), Draw::Double(0.0), Draw::Double(0.0), // difficulty, types
                                Draw::Int(1),      Draw::Double(0.5),                    // reward
                                Draw::Double(0.5), Draw::Int(0),      Draw::Double(0.5), // cost
                                Draw::Double(0.0)};                                      // penalty
    ScopedRandomSource scope(source);
    // The logic_error comes from the scripted source when it is asked for a draw after its last
    // one. It leaves Execute halfway through the week, with the chance at 0.45.
    EXPECT_THROW(fixture.generator.Execute(2), std::logic_error);
    EXPECT_DOUBLE_EQ(fixture.generator.NotIssuedCostProb(), 0.75);
    // Neither the finished first mission of this week nor the missions of the week before are
    // left, so a failed week cannot be taken for a usable one.
    EXPECT_TRUE(fixture.generator.Missions().empty());
}

TEST(Execute, ClearEmptiesTheWeek) {
    DefaultGenerator fixture;
    RandomHelper::SetSeed(3);
    fixture.generator.Execute(1);
    ASSERT_FALSE(fixture.generator.Missions().empty());
    // The address is compared after Clear and another Execute: the list stays the same object, so
    // a reference to it can be kept from week to week. References to the missions inside cannot,
    // as the list is emptied and filled anew.
    const auto* list = &fixture.generator.Missions();
    fixture.generator.Clear();
    EXPECT_TRUE(fixture.generator.Missions().empty());
    fixture.generator.Execute(2);
    EXPECT_EQ(&fixture.generator.Missions(), list);
}

} // namespace
} // namespace turf
