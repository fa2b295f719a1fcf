/*
 * Checks the character model from the bottom up: day flags, then the CharacterData record that
 * stores booked days, statistics and a description, then the container that resets all its
 * characters at once. Each test builds its own objects, so none depends on another. Expected
 * values are written out in full, which makes a changed default or limit show up here.
 */
#include "core/Character.h"

#include "core/CharacterData.h"
#include "core/CharactersContainer.h"
#include "core/Day.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using turf::Character;
using turf::CharacterData;
using turf::CharactersContainer;
using turf::Day;
using turf::Language;
using turf::Statistic;
using turf::Statistics;
using turf::TextWrapper;

TEST(Day, FlagsFollowTheDayIndexAndTheComplementStaysInTheWeek) {
    const std::vector<Day> days{Day::Monday,   Day::Tuesday, Day::Wednesday,
                                Day::Thursday, Day::Friday,  Day::Saturday};
    for (int d = 0; d < turf::DAYS_IN_A_WEEK; ++d) {
        EXPECT_EQ(turf::DayFromIndex(d), days[static_cast<std::size_t>(d)]);
        // Each day is a single bit, so sets combine with |: Monday is 1, Tuesday 2, and Saturday
        // 32.
        EXPECT_EQ(static_cast<int>(days[static_cast<std::size_t>(d)]), 1 << d);
    }
    // An index outside 0 to 5 gives None instead of a shifted bit that belongs to no day.
    EXPECT_EQ(turf::DayFromIndex(6), Day::None);
    EXPECT_EQ(turf::DayFromIndex(-1), Day::None);
    EXPECT_EQ(~Day::None, turf::ALL_DAYS);
    // The complement is masked to the six days: 63 without 1 and 32 leaves 30, which is 2 + 4 + 8
    // + 16.
    EXPECT_EQ(~(Day::Monday | Day::Saturday), Day::Tuesday | Day::Wednesday | Day::Thursday | Day::Friday);
}

TEST(CharacterData, DaysAreASetThatForgetsHowOftenADayWasBooked) {
    CharacterData data;
    data.AssignDays(Day::Monday | Day::Tuesday);
    data.AssignDays(Day::Tuesday | Day::Wednesday);
    EXPECT_EQ(data.DaysOccupied(), Day::Monday | Day::Tuesday | Day::Wednesday);
    // Tuesday was booked twice, yet one removal frees it, because a set of bits keeps no count.
    data.RemoveDays(Day::Tuesday);
    EXPECT_EQ(data.DaysOccupied(), Day::Monday | Day::Wednesday);
    data.RemoveDays(Day::Saturday); // not booked: nothing changes
    EXPECT_EQ(data.DaysOccupied(), Day::Monday | Day::Wednesday);
    // One booked day among those asked about is enough: Wednesday is taken, Friday is not.
    EXPECT_TRUE(data.IsOccupiedOn(Day::Wednesday | Day::Friday));
    EXPECT_FALSE(data.IsOccupiedOn(Day::Tuesday | Day::Friday));
}

TEST(CharacterData, DefaultRecordAndStatusReset) {
    CharacterData data;
    EXPECT_EQ(data.Name(), "New Character");
    for (const auto& wrapper : data.Stats().StatWrappers()) {
        EXPECT_EQ(wrapper.Value(), 1);
    }
    EXPECT_EQ(data.StatIncreased(), Statistic::None);
    EXPECT_FALSE(data.HasDescription());
    EXPECT_TRUE(data.Description().empty()); // no description: an empty table, not a crash

    data.AssignDays(Day::Friday);
    data.IncreaseStat(Statistic::Thievery);
    // Clears the week's bookings and the record of which statistic was raised, but not the
    // statistic's value.
    data.ResetStatus();
    EXPECT_EQ(data.DaysOccupied(), Day::None);
    EXPECT_EQ(data.StatIncreased(), Statistic::None);
    EXPECT_EQ(data.Stats().ValueOf(Statistic::Thievery), 2); // the raise itself stays
}

TEST(CharacterData, IncreaseStatRecordsTheStatisticEvenAtTheTop) {
    struct Case {
        int start;
        int expected;
    };
    // 20 is the ceiling: a raise from 20 stays at 20, and one from 19 reaches it. The raise is
    // recorded in both cases.
    for (const auto& c : std::vector<Case>{{20, 20}, {19, 20}, {1, 2}}) {
        CharacterData data("Rosa", Statistics(c.start, 5, 5, 5, 5, 5), TextWrapper());
        data.IncreaseStat(Statistic::Combat);
        EXPECT_EQ(data.Stats().ValueOf(Statistic::Combat), c.expected) << c.start;
        EXPECT_EQ(data.StatIncreased(), Statistic::Combat) << c.start;
    }
}

TEST(CharacterData, DescriptionHoldsExactlyTheAuthoredLanguages) {
    const CharacterData data("Rosa", Statistics(5, 5, 5, 5, 5, 5),
                             TextWrapper({Language::EN, Language::IT}, {"The boss.", "La capa."}));
    const auto& description = data.Description();
    ASSERT_EQ(description.size(), 2u);
    EXPECT_EQ(description.At(Language::EN), "The boss.");
    EXPECT_EQ(description.At(Language::IT), "La capa.");
    EXPECT_FALSE(description.Contains(Language::FR));
    // The same address both times: the accessor returns a reference to one stored table, not a new
    // one for each call.
    EXPECT_EQ(&data.Description(), &description);
}

TEST(Character, ResetStatsRestoresValidStartingValues) {
    std::vector<std::unique_ptr<Character>> characters;
    characters.push_back(std::make_unique<Character>(
        "char/rosa_card", "char/rosa_card", "char/rosa_info",
        CharacterData("Rosa", Statistics(5, 5, 5, 5, 5, 5), TextWrapper()),
        Statistics(6, 4, 14, 7, 15, 0))); // a starting Loyalty of 0 is no valid value
    characters.push_back(std::make_unique<Character>(
        "char/vito_card", "char/vito_card", "char/vito_info",
        CharacterData("Vito", Statistics(9, 9, 9, 9, 9, 9), TextWrapper()), Statistics(3, 3, 3, 3, 3, 3)));
    CharactersContainer container(std::move(characters));
    Character& rosa = *container.Characters()[0];
    // Moves Loyalty away from its initial 5, so the check below can tell a value that was kept
    // from one that was restored.
    rosa.CharacterData().Stats().UpdateStat(Statistic::Loyalty, 17);
    rosa.CharacterData().Stats().UpdateCombatProf(turf::CombatProficiency::CQC);

    container.ResetStats();
    // The first five values return to their starting numbers. Loyalty keeps its current 17,
    // because the starting 0 is not valid and is passed over.
    EXPECT_EQ(rosa.CharacterData().Stats(), Statistics(6, 4, 14, 7, 15, 17));
    EXPECT_EQ(container.Characters()[1]->CharacterData().Stats(), Statistics(3, 3, 3, 3, 3, 3));
    EXPECT_EQ(container.FindByName("Vito"), container.Characters()[1]);
    // The lookup is case-sensitive, and a name that isn't found gives a null pointer.
    EXPECT_EQ(container.FindByName("vito"), nullptr);
}
