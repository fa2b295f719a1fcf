/*
 * Pins how a mission derives its required statistics, target and party value, and how it books
 * days on characters. Types and characters live in the test body and reach the mission as plain
 * pointers, so they must outlive its use of them. Days flow from the mission to its people: the
 * constructor or AssignDays sets them, AssignCharacter books them on the character, and
 * RemoveCharacter takes them off again, so the days must be set before anyone joins. The Adopt
 * calls are the other way in, with the mission owning its records. The last tests cover the type's
 * own lists and the split of probabilities.
 */
#include "core/Mission.h"

#include "core/MissionType.h"
#include "core/MissionTypesList.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using turf::CharacterData;
using turf::Day;
using turf::Mission;
using turf::MissionType;
using turf::PlayerResources;
using turf::Statistic;
using turf::Statistics;
using turf::TextWrapper;
using turf::TypeCategory;

namespace {

// Builds a mission with fixed resources so that a test names just the values it cares about.
// Manpower is derived as duration times places, so 2 days with 2 places gives 4. Starting day and
// row are both 0, and no days are booked until a test calls AssignDays.
Mission MakeMission(std::vector<const MissionType*> types, int maxCharacters, int difficulty = 1,
                    int duration = 1) {
    return Mission(PlayerResources(100, 0, 5), PlayerResources(10, 1, 0), PlayerResources(0, 0, 2),
                   std::move(types), maxCharacters, difficulty, duration, duration * maxCharacters, 0, 0);
}

// Combat and oratory fill the first and third positions of Statistics, and the other four stay at
// 1. A test that gives both a value above 1 therefore knows which statistic can win a comparison.
CharacterData MakeCharacter(const char* name, int combat, int oratory) {
    return CharacterData(name, Statistics(combat, 1, oratory, 1, 1, 1), TextWrapper());
}

} // namespace

// The seven numbers passed after the resources and types are easy to swap, so six of them carry
// distinct positions and are read back one by one: 3 places, difficulty 4, 2 days, manpower 6,
// starting day 3, row 1.
TEST(Mission, ConstructionStoresEverythingAndStartsEmpty) {
    const MissionType robbery("Robbery", TypeCategory::Robbery, {Statistic::Combat}, {});
    const Mission mission(PlayerResources(100, 0, 5), PlayerResources(10, 1, 0), PlayerResources(0, 0, 2),
                          {&robbery}, 3, 4, 2, 6, 3, 1);
    EXPECT_EQ(mission.Reward(), PlayerResources(100, 0, 5));
    EXPECT_EQ(mission.Cost(), PlayerResources(10, 1, 0));
    EXPECT_EQ(mission.NotIssuedCost(), PlayerResources(0, 0, 2));
    EXPECT_EQ(mission.MaxCharacters(), 3);
    EXPECT_EQ(mission.Difficulty(), 4);
    EXPECT_EQ(mission.Duration(), 2);
    EXPECT_EQ(mission.Manpower(), 6);
    EXPECT_EQ(mission.StartingDay(), 3);
    EXPECT_EQ(mission.Row(), 1);
    EXPECT_EQ(mission.DaysOccupied(), Day::None); // the starting day does not book days by itself
    EXPECT_TRUE(mission.Characters().empty());
    EXPECT_FALSE(mission.IsTraining);
    EXPECT_FALSE(mission.IsAccomplished);
}

// The longer constructor takes the booked days and the training flag directly. Starting day 3 with
// a duration of 2 matches Thursday and Friday, but the days still have to be passed in, because a
// starting day alone leaves the mission with none.
TEST(Mission, AnAuthoredTutorialMissionCarriesItsDaysAndBooksThem) {
    const MissionType type("Thugs Training", TypeCategory::Recruit, {Statistic::Toughness}, {});
    Mission mission(PlayerResources(), PlayerResources(5, 0, 0), PlayerResources(), {&type}, 1, 1, 2, 2, 3, 2,
                    Day::Thursday | Day::Friday, true);
    EXPECT_TRUE(mission.IsTraining);
    EXPECT_EQ(mission.DaysOccupied(), Day::Thursday | Day::Friday);
    CharacterData rosa = MakeCharacter("Rosa", 5, 5);
    ASSERT_TRUE(mission.AssignCharacter(rosa));
    EXPECT_EQ(rosa.DaysOccupied(), Day::Thursday | Day::Friday);
    // Unlike RemoveCharacter, this call leaves the booked days on the character. Code that wants
    // them freed has to remove people one at a time.
    mission.ClearCharacters(); // a new game empties the list without touching anyone's days
    EXPECT_TRUE(mission.Characters().empty());
    EXPECT_EQ(rosa.DaysOccupied(), Day::Thursday | Day::Friday);
}

// The table fits a base per difficulty (20, 30, 40, 50, 55) plus 3 times the difficulty for each
// place after the first. Difficulty 3 with 3 places gives 40 + 9 * 2 = 58, and difficulty 5 with 2
// places gives 55 + 15 = 70.
TEST(Mission, TargetFollowsDifficultyAndPlaces) {
    // Rows: difficulty 1..5; columns: 1, 2, 3 places.
    const int targets[5][3] = {{20, 23, 26}, {30, 36, 42}, {40, 49, 58}, {50, 62, 74}, {55, 70, 85}};
    const MissionType type("Robbery", TypeCategory::Robbery, {Statistic::Combat}, {});
    for (int d = 1; d <= 5; ++d) {
        for (int m = 1; m <= 3; ++m) {
            // The table is indexed from 0 while difficulty and places count from 1, hence the
            // subtraction in the check below.
            const Mission mission = MakeMission({&type}, m, d);
            EXPECT_EQ(mission.GetTargetAndStatsValues().first, targets[d - 1][m - 1])
                << "difficulty " << d << ", " << m << " places";
        }
    }
    // Any other number of places takes the bare base.
    EXPECT_EQ(Mission::TargetFor(3, 4), 40);
    // Carrying the table's pattern on to 0 places would give 55 - 15 = 40, and 4 places at
    // difficulty 3 would give 67. The expected 55 and 40 show that the surcharge stops outside 1
    // to 3 places.
    EXPECT_EQ(Mission::TargetFor(5, 0), 55);
}

// Oratory is listed by both types but must appear once, at the position where the first type put
// it. Loyalty, new in the second type, goes to the end. Without types the union is empty.
TEST(Mission, RequiredStatsAreTheUnionOfTheTypesInOrderOfFirstAppearance) {
    const MissionType first("Robbery", TypeCategory::Robbery, {Statistic::Combat, Statistic::Oratory}, {});
    const MissionType second("Take Taxes", TypeCategory::Menace, {Statistic::Oratory, Statistic::Loyalty},
                             {});
    const Mission mission = MakeMission({&first, &second}, 2);
    EXPECT_EQ(mission.RequiredStats(),
              (std::vector<Statistic>{Statistic::Combat, Statistic::Oratory, Statistic::Loyalty}));
    EXPECT_TRUE(MakeMission({}, 1).RequiredStats().empty());
}

// The best statistic is picked per person and then summed, not picked once for the whole party.
// Rosa brings max(7, 4) = 7 and Vito max(2, 9) = 9, so the party has 16, where combat alone would
// give 9 and oratory alone 13.
TEST(Mission, PartyValueSumsEachCharactersBestRequiredStatistic) {
    const MissionType type("Robbery", TypeCategory::Robbery, {Statistic::Combat, Statistic::Oratory}, {});
    const MissionType none("Stakeout", TypeCategory::Stalk, {}, {});
    CharacterData first = MakeCharacter("Rosa", 7, 4);
    CharacterData second = MakeCharacter("Vito", 2, 9);

    Mission mission = MakeMission({&type}, 3, 3);
    EXPECT_EQ(mission.GetTargetAndStatsValues(), std::make_pair(58, 0)); // empty places count nothing
    ASSERT_TRUE(mission.AssignCharacter(first));
    ASSERT_TRUE(mission.AssignCharacter(second));
    EXPECT_EQ(mission.GetTargetAndStatsValues(), std::make_pair(58, 7 + 9));

    // With no required statistic there is nothing to take the best of, so a filled place still
    // adds 0. Rosa can join although she is on the first mission, as neither mission has booked
    // days.
    Mission noStats = MakeMission({&none}, 1);
    ASSERT_TRUE(noStats.AssignCharacter(first));
    EXPECT_EQ(noStats.GetTargetAndStatsValues().second, 0);
}

// Day index 2 is Wednesday, counting from Monday as 0, and each day is one bit. Three days from
// there are 4 + 8 + 16 = 28. A later call replaces the whole set, so nothing of the earlier run
// remains.
TEST(Mission, AssignDaysReplacesTheDaysFromTheStartingDay) {
    const MissionType type("Robbery", TypeCategory::Robbery, {Statistic::Combat}, {});
    Mission mission = MakeMission({&type}, 1, 1, 3);
    mission.AssignDays(2, 0);
    EXPECT_EQ(mission.DaysOccupied(), Day::Wednesday | Day::Thursday | Day::Friday);
    EXPECT_EQ(static_cast<int>(mission.DaysOccupied()), 28);
    EXPECT_EQ(mission.StartingDay(), 2);
    EXPECT_EQ(mission.Row(), 0);
    mission.AssignDays(0, 1);
    EXPECT_EQ(mission.DaysOccupied(), Day::Monday | Day::Tuesday | Day::Wednesday);
    EXPECT_EQ(mission.Row(), 1);
    // Three days from index 4 would reach index 6, which has no day, so the run is cut to Friday
    // and Saturday. The duration itself is not checked against the week here.
    mission.AssignDays(4, 2); // a run past Saturday books only the days of the week
    EXPECT_EQ(mission.DaysOccupied(), Day::Friday | Day::Saturday);
}

// A refused assignment must leave both sides as they were. Nino starts with Saturday booked so
// that a wrongly added Tuesday or Wednesday would show up in his days.
TEST(Mission, AssignmentRefusesAFullMissionAndADuplicateWithoutTouchingDays) {
    const MissionType type("Robbery", TypeCategory::Robbery, {Statistic::Combat}, {});
    Mission mission = MakeMission({&type}, 2, 1, 2);
    mission.AssignDays(1, 0); // Tuesday, Wednesday
    CharacterData rosa = MakeCharacter("Rosa", 5, 5);
    CharacterData vito = MakeCharacter("Vito", 5, 5);
    CharacterData nino = MakeCharacter("Nino", 5, 5);
    nino.AssignDays(Day::Saturday);

    EXPECT_TRUE(mission.AssignCharacter(rosa));
    EXPECT_EQ(rosa.DaysOccupied(), Day::Tuesday | Day::Wednesday);
    // One of the two places is still free at this point, so the refusal can come from the
    // duplicate alone.
    EXPECT_FALSE(mission.AssignCharacter(rosa)); // already there
    EXPECT_TRUE(mission.AssignCharacter(vito));
    EXPECT_FALSE(mission.AssignCharacter(nino)); // full
    EXPECT_EQ(nino.DaysOccupied(), Day::Saturday);
    // The size is asserted first because the next lines index into the list. They compare
    // addresses, since the mission refers to the caller's characters and does not copy them.
    ASSERT_EQ(mission.Characters().size(), 2u);
    EXPECT_EQ(mission.Characters()[0], &rosa);
    EXPECT_EQ(mission.Characters()[1], &vito);
}

// Rosa has Thursday (8) before she joins a mission on Monday and Tuesday (1 + 2). Removal clears
// those two bits and leaves 8; resetting her days to none would lose the earlier booking.
TEST(Mission, RemovingACharacterClearsExactlyTheMissionsDays) {
    const MissionType type("Robbery", TypeCategory::Robbery, {Statistic::Combat}, {});
    Mission mission = MakeMission({&type}, 2, 1, 2);
    mission.AssignDays(0, 0); // Monday, Tuesday
    CharacterData rosa = MakeCharacter("Rosa", 5, 5);
    rosa.AssignDays(Day::Thursday);
    ASSERT_TRUE(mission.AssignCharacter(rosa));
    mission.RemoveCharacter(rosa);
    EXPECT_EQ(rosa.DaysOccupied(), Day::Thursday);
    EXPECT_TRUE(mission.Characters().empty());
    EXPECT_TRUE(mission.AssignCharacter(rosa)); // a free place again
}

// Both identifiers come from the first type in the list, so the order of types matters: with
// Menace in front the ShowOff type has no say. The training flag overrides the category whatever
// the types are.
TEST(Mission, CategoryAndNameIdentifiers) {
    const MissionType menace("Take Taxes", TypeCategory::Menace, {Statistic::Oratory}, {});
    const MissionType showOff("Turf War", TypeCategory::ShowOff, {Statistic::Combat}, {});
    Mission mission = MakeMission({&menace, &showOff}, 1);
    EXPECT_EQ(mission.CategoryTextID(), "MP Category Menace");
    EXPECT_EQ(mission.NameTextID(), "MP Type Take Taxes");
    EXPECT_EQ(MakeMission({&showOff}, 1).CategoryTextID(), "MP Category ShowOff");
    mission.IsTraining = true;
    EXPECT_EQ(mission.CategoryTextID(), "MP Category Training");
}

// Here the mission starts without types and receives both records as unique_ptr. Adopted records
// take part in the derived values like borrowed ones: the required list becomes Combat, and Rosa's
// 8 is the party value.
TEST(Mission, AStoredMissionOwnsTheRecordsItWasReadWith) {
    Mission mission = MakeMission({}, 2);
    // The returned reference is kept because the unique_ptr has been given away, and it is later
    // compared with the pointer in the list.
    auto& type = mission.AdoptType(std::make_unique<MissionType>("Robbery", TypeCategory::Robbery,
                                                                 std::vector<Statistic>{Statistic::Combat},
                                                                 std::vector<TextWrapper>{}));
    mission.AdoptCharacter(
        std::make_unique<CharacterData>("Rosa", Statistics(8, 1, 1, 1, 1, 1), TextWrapper()));
    ASSERT_EQ(mission.Types().size(), 1u);
    EXPECT_EQ(mission.Types()[0], &type);
    EXPECT_EQ(mission.RequiredStats(), (std::vector<Statistic>{Statistic::Combat}));
    EXPECT_EQ(mission.GetTargetAndStatsValues().second, 8);
    // Moving a unique_ptr passes on the pointer and leaves the object at its address, so the plain
    // pointers in the lists stay valid in the new mission.
    Mission moved = std::move(mission); // the owned records stay where the pointers point
    EXPECT_EQ(moved.Characters()[0]->Name(), "Rosa");
    EXPECT_THROW(moved.AdoptCharacter(nullptr), std::invalid_argument);
}

// A stored list wins over the one derived from the types, both in content and in order: the type
// asks for Combat alone, yet Loyalty and Combat come back.
TEST(Mission, StoredRequiredStatsAreKeptAsStored) {
    Mission mission = MakeMission({}, 1);
    mission.AdoptType(std::make_unique<MissionType>("Robbery", TypeCategory::Robbery,
                                                    std::vector<Statistic>{Statistic::Combat},
                                                    std::vector<TextWrapper>{}));
    mission.RestoreRequiredStats({Statistic::Loyalty, Statistic::Combat});
    EXPECT_EQ(mission.RequiredStats(), (std::vector<Statistic>{Statistic::Loyalty, Statistic::Combat}));
    // An empty stored list is ignored. Clearing would leave 0 entries and deriving again from the
    // type would leave 1, so a size of 2 tells the three outcomes apart.
    mission.RestoreRequiredStats({});
    EXPECT_EQ(mission.RequiredStats().size(), 2u);
}

// The constructor keeps the repeated Combat as given, while AddRequiredStat skips what is present:
// Oratory changes nothing and Loyalty is appended. Removal takes out the first Combat, leaving
// Oratory, Combat, Loyalty.
TEST(MissionType, RequiredStatsAddOnceAndRemoveTheFirst) {
    MissionType type("Robbery", TypeCategory::Robbery,
                     {Statistic::Combat, Statistic::Oratory, Statistic::Combat}, {});
    type.AddRequiredStat(Statistic::Oratory);
    type.AddRequiredStat(Statistic::Loyalty);
    EXPECT_EQ(type.RequiredStats(), (std::vector<Statistic>{Statistic::Combat, Statistic::Oratory,
                                                            Statistic::Combat, Statistic::Loyalty}));
    type.RemoveRequiredStat(Statistic::Combat);
    type.RemoveRequiredStat(Statistic::Thievery); // absent: nothing happens
    EXPECT_EQ(type.RequiredStats(),
              (std::vector<Statistic>{Statistic::Oratory, Statistic::Combat, Statistic::Loyalty}));
    EXPECT_EQ(type.TextID(), "MP Type Robbery");
}

TEST(MissionType, DescriptionsAreBuiltOnceInOrder) {
    const MissionType type(
        "Robbery", TypeCategory::Robbery, {},
        {TextWrapper({turf::Language::EN}, {"Hit the bank."}),
         TextWrapper({turf::Language::EN, turf::Language::IT}, {"Rob a store.", "Rapina."})});
    const auto& descriptions = type.Descriptions();
    ASSERT_EQ(descriptions.size(), 2u);
    EXPECT_EQ(descriptions[0].At(turf::Language::EN), "Hit the bank.");
    EXPECT_EQ(descriptions[1].At(turf::Language::IT), "Rapina.");
    // The same address on a second call means callers may hold on to the reference, because the
    // list is not built anew.
    EXPECT_EQ(&type.Descriptions(), &descriptions);
}

// Repeated 1.0 / n may not add up to exactly 1, so the last type takes what remains after the
// other n - 1 shares. With n = 1 the loop checks nothing and the single type gets 1.0 - 1.0 * 0 =
// 1.
TEST(MissionTypesList, ProbabilitiesSumToExactlyOne) {
    for (int n : {1, 3, 7, 31}) {
        std::vector<std::unique_ptr<MissionType>> types;
        for (int i = 0; i < n; ++i) {
            types.push_back(std::make_unique<MissionType>("T" + std::to_string(i), TypeCategory::Robbery,
                                                          std::vector<Statistic>{},
                                                          std::vector<TextWrapper>{}));
        }
        turf::MissionTypesList list(std::move(types));
        list.ResetProbabilities();
        // Written as i + 1 < size because size() - 1 would wrap around to a huge unsigned value
        // for an empty list.
        for (std::size_t i = 0; i + 1 < list.MissionTypes().size(); ++i) {
            EXPECT_DOUBLE_EQ(list.MissionTypes()[i]->Probability, 1.0 / n);
        }
        // Compared exactly, not within a tolerance, because the remainder must come from this very
        // expression.
        EXPECT_EQ(list.MissionTypes().back()->Probability, 1.0 - (1.0 / n) * (n - 1)) << n;
        EXPECT_EQ(list.FindByName("T0"), list.MissionTypes()[0]);
    }
    // An empty list has no last entry to take the remainder, so the reset has to cope without one.
    turf::MissionTypesList empty;
    EXPECT_NO_THROW(empty.ResetProbabilities());
}
