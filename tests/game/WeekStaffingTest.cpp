// The staffing rules of the planning week: pending costs, the confirmation question, moves between
// missions, a saved week's characters and a new game's tutorial weeks.
#include "game/WeekStaffing.h"

#include <gtest/gtest.h>
#include <memory>

namespace turf {
namespace {

// Missions made by Job point at robbery, and roster points into people, so each test declares its
// Week before its missions and the Week is destroyed after them.
struct Week {
    MissionType robbery{"Bank Robbery", TypeCategory::Robbery, {Statistic::Combat, Statistic::Thievery}, {}};
    std::vector<std::unique_ptr<Character>> people;
    std::vector<Character*> roster;

    // Each character sits behind a unique_ptr, so growing people moves the pointers and not the
    // characters: the reference returned for Sal stays valid after Vera and Doc are added.
    Character& Add(const std::string& name) {
        people.push_back(std::make_unique<Character>(
            "card", "card", "info", CharacterData(name, Statistics(5, 5, 5, 5, 5, 5), TextWrapper()),
            Statistics(5, 5, 5, 5, 5, 5)));
        roster.push_back(people.back().get());
        return *people.back();
    }
    // startingDay counts from 0 for Monday, so a start of 2 with a duration of 2 covers Wednesday
    // and Thursday. The manpower handed over is places times duration: 2 places for 2 days make 4.
    Mission Job(PlayerResources cost, PlayerResources notIssued, int places, int startingDay, int duration) {
        Mission mission(PlayerResources(10, 0, 0), std::move(cost), std::move(notIssued), {&robbery}, places,
                        1, duration, places * duration, 0, 0);
        mission.AssignDays(startingDay, 0);
        return mission;
    }
};

TEST(WeekStaffing, PendingCostsChargeFullMissionsTheirCostAndEveryOtherOneItsPenalty) {
    Week w;
    Character& sal = w.Add("Sal");
    Character& vera = w.Add("Vera");
    Character& doc = w.Add("Doc");
    std::vector<Mission> missions;
    // Amounts read money, thugs, respect. The first mission gets both its places filled, the
    // second one of two and the third none, so the sum shows which charge came from which mission.
    missions.push_back(w.Job({30, 0, 0}, {0, 0, 9}, 2, 0, 2));
    missions.push_back(w.Job({0, 7, 0}, {0, 0, 5}, 2, 2, 2));
    missions.push_back(w.Job({0, 3, 0}, {0, 0, 0}, 1, 4, 1));
    missions[0].AssignCharacter(sal.CharacterData());
    missions[0].AssignCharacter(vera.CharacterData());
    missions[1].AssignCharacter(doc.CharacterData());
    // The partial party is being staffed in its window: closing it would let the party go.
    EXPECT_EQ(WeekStaffing::PendingCosts(missions, &missions[1]), PlayerResources(30, 0, 5));
    // A partial party outside any window (only a saved week holds one) goes, and pays its cost, as
    // the week's resolution charges it.
    EXPECT_EQ(WeekStaffing::PendingCosts(missions), PlayerResources(30, 7, 0));
    // Naming a full mission as the open one changes nothing for it: it still costs 30 money. The
    // second mission is now outside the window, so it pays its 7 thugs instead of the penalty of 5
    // respect.
    EXPECT_EQ(WeekStaffing::PendingCosts(missions, &missions[0]), PlayerResources(30, 7, 0));
}

// The expected value is what the check returns: true lets the week go on, false calls for the
// question. It is false when a mission lacks people while somebody in the roster has no day taken.
TEST(WeekStaffing, TheWeekAsksOnlyWhenAMissionIsShortWhileSomebodyIdlesAllWeek) {
    struct Case {
        const char* what;
        bool fillFirst, staffSecondPartly, everybodyBusy, expected;
    };
    for (const Case& c : {Case{"every mission staffed, somebody idle", true, false, false, true},
                          Case{"a short mission, everybody busy", true, true, true, true},
                          Case{"a short mission, somebody idle", true, true, false, false},
                          Case{"nothing staffed", false, false, false, false}}) {
        Week w;
        Character& a = w.Add("A");
        Character& b = w.Add("B");
        Character& idle = w.Add("C");
        std::vector<Mission> missions;
        missions.push_back(w.Job({1, 0, 0}, {}, 1, 0, 1));
        // This mission has two places and gets one character at most, so it is short whenever it
        // exists. It is left out of the case that wants every mission staffed.
        if (c.staffSecondPartly || !c.fillFirst) {
            missions.push_back(w.Job({1, 0, 0}, {}, 2, 1, 1));
        }
        if (c.fillFirst) {
            missions[0].AssignCharacter(a.CharacterData());
        }
        if (c.staffSecondPartly) {
            missions[1].AssignCharacter(b.CharacterData());
        }
        if (c.everybodyBusy) {
            // One taken day is enough to stop counting as idle: Saturday alone separates the
            // second case (true) from the third (false).
            idle.CharacterData().AssignDays(Day::Saturday);
        }
        if (!c.staffSecondPartly && c.fillFirst) {
            // b idles too: every mission is staffed all the same.
        }
        EXPECT_EQ(WeekStaffing::AllCharactersAssignedCheck(missions, w.roster), c.expected) << c.what;
    }
    Week empty;
    empty.Add("Alone");
    // With no missions none can be short, so the idle character does not matter.
    EXPECT_TRUE(WeekStaffing::AllCharactersAssignedCheck({}, empty.roster));
}

TEST(WeekStaffing, AMoveOntoAFullMissionKeepsTheCharacterWhereItWas) {
    Week w;
    Character& sal = w.Add("Sal");
    Character& vera = w.Add("Vera");
    Mission from = w.Job({1, 0, 0}, {}, 1, 0, 2);
    Mission full = w.Job({1, 0, 0}, {}, 1, 3, 2);
    from.AssignCharacter(sal.CharacterData());
    full.AssignCharacter(vera.CharacterData());

    // The arguments are the character, the destination and the source. A refusal has to leave the
    // source's party and the character's days untouched, or Sal would end up on neither mission.
    EXPECT_FALSE(WeekStaffing::MoveCharacter(sal.CharacterData(), &full, &from));
    ASSERT_EQ(from.Characters().size(), 1u);
    EXPECT_EQ(from.Characters()[0], &sal.CharacterData());
    EXPECT_EQ(sal.CharacterData().DaysOccupied(), Day::Monday | Day::Tuesday);
    // A null destination is refused in the same way; it does not take the character off its
    // mission.
    EXPECT_FALSE(WeekStaffing::MoveCharacter(sal.CharacterData(), nullptr, &from));
    EXPECT_EQ(from.Characters().size(), 1u);
}

TEST(WeekStaffing, AMoveBetweenOverlappingMissionsKeepsTheNewMissionsDays) {
    Week w;
    Character& sal = w.Add("Sal");
    Mission from = w.Job({1, 0, 0}, {}, 1, 0, 3); // Monday to Wednesday
    Mission to = w.Job({1, 0, 0}, {}, 1, 2, 2);   // Wednesday and Thursday
    from.AssignCharacter(sal.CharacterData());
    // Both missions hold Wednesday, so the order of the steps counts: releasing Monday to
    // Wednesday after taking Wednesday and Thursday would leave Sal with Thursday alone.
    EXPECT_TRUE(WeekStaffing::MoveCharacter(sal.CharacterData(), &to, &from));
    EXPECT_TRUE(from.Characters().empty());
    EXPECT_EQ(sal.CharacterData().DaysOccupied(), Day::Wednesday | Day::Thursday);
}

TEST(WeekStaffing, ASavedWeekTakesTheRostersOwnCharactersAndLeavesUnknownNamesOut) {
    Week w;
    Character& sal = w.Add("Sal");
    Mission saved = w.Job({1, 0, 0}, {}, 2, 1, 2);
    for (const char* name : {"Sal", "Ghost"}) {
        // The mission owns these records until the rebinding puts the roster's own in their place.
        // The match goes by name, so Sal's nines here against the roster's fives do not prevent
        // it.
        auto record = std::make_unique<CharacterData>(name, Statistics(9, 9, 9, 9, 9, 9), TextWrapper());
        saved.AdoptCharacter(std::move(record));
    }
    std::vector<Mission> missions;
    missions.push_back(std::move(saved));
    WeekStaffing::RebindToRoster(missions, w.roster);
    ASSERT_EQ(missions[0].Characters().size(), 1u);
    EXPECT_EQ(missions[0].Characters()[0], &sal.CharacterData());
    EXPECT_EQ(sal.CharacterData().DaysOccupied(), Day::Tuesday | Day::Wednesday);
    EXPECT_EQ(WeekStaffing::FindRosterCharacter(w.roster, "Ghost"), nullptr);
}

TEST(WeekStaffing, ANewGameEmptiesTheTutorialWeeksAndForgetsTheirSuccesses) {
    Week w;
    Character& sal = w.Add("Sal");
    std::vector<Mission> first;
    first.push_back(w.Job({1, 0, 0}, {}, 1, 0, 2));
    first[0].AssignCharacter(sal.CharacterData());
    first[0].IsAccomplished = true;
    std::vector<TutorialMissions> weeks;
    weeks.emplace_back(std::move(first));
    WeekStaffing::ResetTutorialWeeks(weeks);
    EXPECT_TRUE(weeks[0].Missions()[0].Characters().empty());
    EXPECT_FALSE(weeks[0].Missions()[0].IsAccomplished);
    // The reset clears the party and the success flag but leaves the mission on its days, so the
    // week keeps its layout.
    EXPECT_EQ(weeks[0].Missions()[0].DaysOccupied(), Day::Monday | Day::Tuesday);
}

} // namespace
} // namespace turf
