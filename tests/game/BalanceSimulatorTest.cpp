// The balance simulator: its staffing policies, its figures against the week's own resolution, whole
// games on the shipped content, and the `turf simulate` command's arguments and files.
#include "authoring/BalanceReport.h"
#include "authoring/BalanceSimulator.h"
#include "authoring/SimulateCommand.h"
#include "content/ContentLoader.h"
#include "core/MissionType.h"
#include "core/ScopedRandomSource.h"
#include "core/ScriptedRandomSource.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace turf::testing {
namespace {

// Adds the three resources into one number, the form in which the simulation figures keep rewards,
// costs and penalties.
int Total(const PlayerResources& resources) {
    return resources.Money() + resources.Thugs() + resources.Respect();
}

// Holds one week's missions and the crew to staff them. Missions refer to their types and members
// by pointer, so types and characters are owned through unique_ptr and keep their addresses while
// the vectors grow; the plain pointer list is what the simulator takes.
class SimulatorWeek : public ::testing::Test {
protected:
    // Add returns references into this vector. Without the reserved room a later Add could
    // reallocate and leave the earlier references dangling, so a test that needs more than eight
    // missions must raise this number.
    void SetUp() override { missions.reserve(8); }

    // One day (Monday) unless told; difficulty 1 with one place has target 20, with two places 23.
    Mission& Add(PlayerResources reward, PlayerResources cost, PlayerResources notIssued, int difficulty, int places,
                 int startingDay, int duration = 1) {
        // Each mission gets its own type object, but all share one name and use Combat alone. A
        // character's combat value therefore decides the fit, and the figures count every mission
        // under "Robbery".
        types.push_back(std::make_unique<MissionType>("Robbery", TypeCategory::Robbery,
                                                      std::vector<Statistic>{Statistic::Combat},
                                                      std::vector<TextWrapper>{}));
        missions.emplace_back(reward, cost, notIssued, std::vector<const MissionType*>{types.back().get()}, places,
                              difficulty, duration, places * duration, 0, 0);
        // The mission is already in the vector at this point, so size() - 1 is its own index.
        missions.back().AssignDays(startingDay, static_cast<int>(missions.size()) - 1);
        return missions.back();
    }
    Character& Crew(int combat) {
        // Only combat varies between crew members; the other five statistics stay at 1.
        const Statistics stats(combat, 1, 1, 1, 1, 1);
        roster.push_back(std::make_unique<Character>(
            "", "", "", CharacterData("Crew " + std::to_string(roster.size()), stats, TextWrapper()), stats));
        list.push_back(roster.back().get());
        return *roster.back();
    }

    // Declared before the missions that point to them, so types and characters are destroyed after
    // those missions.
    std::vector<std::unique_ptr<MissionType>> types;
    std::vector<std::unique_ptr<Character>> roster;
    std::vector<Character*> list;
    std::vector<Mission> missions;
    // A fixed seed keeps the staffing repeatable, and GoogleTest builds a new fixture for each
    // test, so each one starts from the same state.
    std::mt19937 random{7};
};

TEST_F(SimulatorWeek, CarefulStaffsTheEasiestMissionsWithTheBestFitAndSkipsWhatIsNotWorthIt) {
    Crew(5);
    Crew(20); // the best fighter
    Crew(12);
    // Monday: a hard job (difficulty 5, target 55) not worth its cost to anyone left, and an easy one.
    Mission& hard = Add({50, 0, 0}, {0, 10, 0}, {0, 0, 0}, 5, 1, 0);
    // Shares Monday with the hard job, so one character cannot do both. With a target of 20, the
    // fighter with 20 reaches it before any roll.
    Mission& easy = Add({10, 0, 0}, {0, 5, 0}, {0, 0, 0}, 1, 1, 0);
    // Tuesday: a sure two-place job that costs more than it pays, and more than leaving it.
    Mission& ruinous = Add({30, 0, 0}, {0, 0, 50}, {0, 0, 10}, 1, 2, 1);
    // Wednesday: a two-place job the two best free fighters make.
    Mission& pair = Add({40, 0, 0}, {0, 4, 0}, {0, 0, 0}, 1, 2, 2);

    BalanceSimulator::StaffWeek(missions, list, StaffingPolicy::Careful, random);

    ASSERT_EQ(easy.Characters().size(), 1u);
    EXPECT_EQ(easy.Characters()[0], &roster[1]->CharacterData()); // the best fit for the easiest job
    // The best fighter is already taken on Monday, so the next best brings 12: 55 - 12 = 43, and
    // rolls of 43 to 50 are eight in fifty, the 16% used here.
    EXPECT_TRUE(hard.Characters().empty());                        // 12 needs 43 or more: 16% of 50 is 8, less than its cost
    EXPECT_TRUE(ruinous.Characters().empty());                     // 30 - 50 is worse than - 10
    ASSERT_EQ(pair.Characters().size(), 2u);
    // The best fighter is free again on Wednesday. Together the two bring 20 + 12 = 32 against a
    // target of 23, so the job is certain and its 40 outweighs the cost of 4.
    EXPECT_EQ(pair.Characters()[0], &roster[1]->CharacterData());
    EXPECT_EQ(pair.Characters()[1], &roster[2]->CharacterData());
    // Whoever is not on a mission has free days: nobody was booked on a day twice.
    for (const auto& character : roster) {
        int days = 0;
        for (const Mission& mission : missions) {
            for (const CharacterData* member : mission.Characters()) {
                days += member == &character->CharacterData() ? mission.Duration() : 0;
            }
        }
        // Compares the days worked, summed over the missions, with the bits set in the character's
        // day mask. Two one-day missions on the same day would add up to 2 but set one bit, so a
        // double booking shows up as a difference.
        EXPECT_EQ(days, __builtin_popcount(static_cast<unsigned>(character->CharacterData().DaysOccupied())));
    }
}

TEST_F(SimulatorWeek, GreedyAndRandomNeverBookACharacterTwiceOnADay) {
    for (int i = 0; i < 5; ++i) {
        Crew(3 + 3 * i);
    }
    for (int i = 0; i < 6; ++i) {
        // Three-day missions starting on days 0 to 3 overlap heavily: a start on 0 covers days 0
        // to 2 and a start on 3 covers days 3 to 5, and any other pair of starts shares a day. The
        // six missions offer twelve places to five characters, so a staffing policy that ignored
        // the days would soon book someone twice.
        Add({10 * (i + 1), 0, 0}, {1, 0, 0}, {0, 0, 0}, 1 + i % 5, 1 + i % 3, i % 4, 3);
    }
    for (StaffingPolicy policy : {StaffingPolicy::Greedy, StaffingPolicy::Random}) {
        // A booking is recorded on both sides, in the character's status and in the mission's
        // member list. Both are undone before each policy, or the second would start with the
        // first one's bookings.
        for (auto& character : roster) {
            character->CharacterData().ResetStatus();
        }
        for (Mission& mission : missions) {
            // Takes members off the end until none is left, reading the list afresh each time,
            // because removing one changes the list being walked.
            while (!mission.Characters().empty()) {
                mission.RemoveCharacter(*mission.Characters().back());
            }
        }
        BalanceSimulator::StaffWeek(missions, list, policy, random);
        for (std::size_t a = 0; a < missions.size(); ++a) {
            for (std::size_t b = a + 1; b < missions.size(); ++b) {
                // Missions without a common day may share a character, so only overlapping pairs
                // are compared.
                if (!HasAnyDay(missions[a].DaysOccupied(), missions[b].DaysOccupied())) {
                    continue;
                }
                for (const CharacterData* member : missions[a].Characters()) {
                    for (const CharacterData* other : missions[b].Characters()) {
                        EXPECT_NE(member, other) << StaffingPolicyName(policy);
                    }
                }
            }
        }
    }
    // Greedy sends someone on the richest job first: the best fighter.
    EXPECT_FALSE(missions[5].Characters().empty());
}

// The figures of a scripted week are those of the week's own resolution: what was paid and earned,
// attempts and successes by difficulty and party size, and the resources left.
TEST_F(SimulatorWeek, FiguresOfAScriptedWeekMatchTheWeeksOwnResolution) {
    Character& strong = Crew(15);
    Character& weak = Crew(2);
    Mission& won = Add({30, 0, 0}, {0, 8, 0}, {0, 0, 5}, 1, 1, 0);      // target 20: 15 + 10 succeeds
    Mission& failed = Add({0, 60, 0}, {0, 0, 9}, {0, 0, 0}, 2, 2, 0);   // target 36: 2 + 3 fails
    Add({0, 0, 40}, {7, 0, 0}, {0, 0, 12}, 3, 1, 0);                   // nobody: penalty 12
    won.AssignCharacter(strong.CharacterData());
    failed.AssignCharacter(weak.CharacterData());
    // The rolls are used in mission order: 10 for the won job, 3 for the failed one. The third
    // mission has nobody on it and takes no roll, so two are enough.
    ScriptedRandomSource rolls = ScriptedRandomSource::Ints({10, 3});
    ScopedRandomSource installed(rolls);
    PlayerResources resources(50, 50, 50);
    bool zero = false;
    const WeekResolution::WeekOutcome outcome = WeekResolution::Resolve(missions, resources, zero);

    SimulationFigures figures;
    BalanceSimulator::Count(figures, missions, outcome);

    // Money is 50 + 30 = 80, thugs are 50 - 8 = 42 and respect is 50 - 9 - 12 = 29. The failed job
    // is charged its cost but not paid its 60 thugs, and the job nobody took loses the penalty of
    // 12 but not its cost of 7 money.
    EXPECT_EQ(resources, PlayerResources(80, 42, 29));
    // The outcome's costs include the penalty for the job left undone: respect 9 + 12 = 21.
    EXPECT_EQ(outcome.costs, PlayerResources(0, 8, 21));
    EXPECT_EQ(figures.missions, 3);
    // The arrays by difficulty start at 0 for difficulty 1, so the difficulty 3 job counts at
    // index 2.
    EXPECT_EQ(figures.attemptsByDifficulty[0], 1);
    EXPECT_EQ(figures.successesByDifficulty[0], 1);
    EXPECT_EQ(figures.attemptsByDifficulty[1], 1);
    EXPECT_EQ(figures.successesByDifficulty[1], 0);
    EXPECT_EQ(figures.notIssuedByDifficulty[2], 1);
    // Party size is the number of characters sent, stored at size - 1, so both jobs count at index
    // 0.
    EXPECT_EQ(figures.attemptsByParty[0], 2); // the two-place job went with one character
    EXPECT_EQ(figures.successesByParty[0], 1);
    EXPECT_EQ(figures.rewardPaid[0], Total(outcome.rewards));
    // The figures keep costs and penalties apart, whereas the outcome adds them: 8 + 9 + 12 = 29,
    // the same as 0 + 8 + 21.
    EXPECT_EQ(figures.costPaid[0] + figures.costPaid[1] + figures.penaltyPaid[2], Total(outcome.costs));
    EXPECT_EQ(figures.typeAppears.at("Robbery"), 3);
}

// Joins all the loading problems, one to a line, so a failed load shows its reasons in the test
// output.
std::string Described(const ContentProblems& problems) {
    std::string text;
    for (const auto& problem : problems.All()) {
        text += problem.Text() + "\n";
    }
    return text;
}

// Whole games on the shipped content: every game ends one way, each week's resources are counted for
// every game that played it, and the same seed gives the same figures.
TEST(BalanceSimulator, WholeGamesOnTheShippedContentAreAccountedForAndRepeatable) {
    auto loaded = LoadContent(TURF_SOURCE_DIR "/content");
    ASSERT_TRUE(loaded.Ok()) << Described(loaded.problems);
    BalanceSimulator simulator(*loaded.content);
    for (StaffingPolicy policy : {StaffingPolicy::Careful, StaffingPolicy::Greedy, StaffingPolicy::Random}) {
        // Plays 12 games with room for 30 weeks; the sums and sizes below are checked against
        // those two numbers.
        const SimulationFigures figures = simulator.Run(12, policy, 40, 30);
        int ended = 0, lost = 0;
        for (const auto& [name, count] : figures.endings) {
            ended += count;
        }
        for (const auto& [week, count] : figures.lostInWeek) {
            lost += count;
            EXPECT_GE(week, 2) << "the first week at zero is only a warning";
        }
        EXPECT_EQ(figures.stuck, 0) << figures.firstStuck;
        // A game falls under exactly one of these four outcomes, so one that was dropped or
        // counted twice would move the sum away from 12.
        EXPECT_EQ(ended + lost + figures.unfinished + figures.stuck, 12) << StaffingPolicyName(policy);
        // Has to stop the test on failure, because the next check reads element 0.
        ASSERT_EQ(figures.resourcesByWeek.size(), 30u);
        EXPECT_EQ(figures.resourcesByWeek[0].size(), 12u); // everybody plays the first week
        // Each week's list has one entry per game that played it. The list of weeks stays 30 long
        // even when games end early, so the sizes, not the number of weeks, must add up to the
        // weeks simulated.
        std::int64_t counted = 0;
        for (const auto& week : figures.resourcesByWeek) {
            counted += static_cast<std::int64_t>(week.size());
        }
        EXPECT_EQ(counted, figures.weeksSimulated);
        EXPECT_GT(figures.missions, 0);

        // Runs on the same simulator object, so state left over from the first run would show as a
        // difference, as would a random draw not governed by the arguments.
        const SimulationFigures again = simulator.Run(12, policy, 40, 30);
        EXPECT_EQ(again.resourcesByWeek, figures.resourcesByWeek) << StaffingPolicyName(policy);
        EXPECT_EQ(again.lostInWeek, figures.lostInWeek);
        EXPECT_EQ(again.typeAppears, figures.typeAppears);
    }
}

// Runs the command inside the test process and returns its exit code, handing over the error
// output when asked. The arguments start with the first option; no program name is put in front.
int Simulate(std::vector<std::string> args, std::string* err = nullptr) {
    // The pointers lead into the strings of args, which is a copy of the caller's list, so the
    // command gets writable text and args must stay unchanged until the call returns.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // Both captures are ended after the call, even though the standard output is thrown away:
    // GoogleTest allows one capture per stream at a time, so one left open would break the next
    // call.
    const int code = RunSimulateCommand(static_cast<int>(argv.size()), argv.data());
    ::testing::internal::GetCapturedStdout();
    const std::string captured = ::testing::internal::GetCapturedStderr();
    if (err != nullptr) {
        *err = captured;
    }
    return code;
}

TEST(SimulateCommand, BadArgumentsAreRefusedWithUsage) {
    // Each row after the empty one spoils a single thing in the arguments, so a refusal has one
    // cause. The second row lacks the seed, for example, and the row ending in "--out" lacks that
    // option's value.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--games", "10", "--policy", "careful"},
        {"--games", "0", "--policy", "careful", "--seed", "1"},
        {"--games", "ten", "--policy", "careful", "--seed", "1"},
        {"--games", "10", "--policy", "lucky", "--seed", "1"},
        {"--games", "10", "--policy", "careful", "--seed", "-1"},
        {"--games", "10", "--policy", "careful", "--seed", "1", "--weeks", "0"},
        {"--games", "10", "--policy", "careful", "--seed", "1", "--out"},
        {"--games", "10", "--policy", "careful", "--seed", "1", "--colour", "red"},
    };
    for (const auto& args : cases) {
        std::string err;
        // The exit codes are told apart: 2 for bad arguments, 1 for content that does not load,
        // and 0 for a finished run or a request for help.
        EXPECT_EQ(Simulate(args, &err), 2) << ::testing::PrintToString(args);
        EXPECT_NE(err.find("usage: turf simulate"), std::string::npos);
    }
    EXPECT_EQ(Simulate({"--help"}), 0);
}

TEST(SimulateCommand, BrokenContentIsRefusedNamingTheFile) {
    TempFolder folder;
    // Works on a copy, because the next step overwrites a content file and must not touch the
    // source tree.
    std::filesystem::copy(TURF_SOURCE_DIR "/content", folder.Path() / "content",
                          std::filesystem::copy_options::recursive);
    // Opening the stream empties the file, and the temporary is destroyed at the end of the
    // statement, so the unfinished JSON is flushed and closed before the command reads it.
    std::ofstream(folder.Path() / "content" / "generator.json") << "{ \"settings\": ";
    std::string err;
    EXPECT_EQ(Simulate({"--games", "2", "--policy", "careful", "--seed", "1", "--content",
                        (folder.Path() / "content").string()},
                       &err),
              1);
    EXPECT_NE(err.find("generator.json"), std::string::npos) << err;
}

TEST(SimulateCommand, WritesTheFiguresThePlotsAndTheReport) {
    TempFolder folder;
    // The test does not create this folder, so the command has to.
    const auto out = folder.Path() / "balance";
    ASSERT_EQ(Simulate({"--games", "5", "--policy", "greedy", "--seed", "3", "--weeks", "12", "--content",
                        TURF_SOURCE_DIR "/content", "--out", out.string()}),
              0);
    for (const char* name : {"resources_by_week.csv", "success.csv", "mission_types.csv", "outcomes.csv",
                             "resources.svg", "success.svg", "report.md"}) {
        // A file that could not be opened yields empty text, so the check below catches a missing
        // file as well as an empty one.
        std::ifstream in(out / name);
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_FALSE(text.str().empty()) << name;
        if (std::string(name).ends_with(".svg")) {
            EXPECT_TRUE(text.str().starts_with("<svg ")) << name;
            EXPECT_TRUE(text.str().ends_with("</svg>\n")) << name;
        }
    }
    std::ifstream csv(out / "resources_by_week.csv");
    std::string header, first;
    std::getline(csv, header);
    std::getline(csv, first);
    EXPECT_EQ(header, "week,games,Money_p10,Money_median,Money_p90,Thugs_p10,Thugs_median,Thugs_p90,Respect_p10,"
                      "Respect_median,Respect_p90");
    // The first row is week 1 with 5 games, since every game plays the first week. The columns
    // after that depend on how the games went and are left unchecked.
    EXPECT_TRUE(first.starts_with("1,5,")) << first;
}

TEST(BalanceFigures, PercentilesByNearestRank) {
    // The input is out of order on purpose of the ranking: with ten values, 10 percent is the
    // first in sorted order, 50 the fifth and 90 the ninth. The result is one of the values
    // themselves; averaging the middle two would give 55 for the median.
    std::vector<int> values{50, 10, 40, 20, 30, 60, 70, 80, 90, 100};
    EXPECT_EQ(Percentile(values, 10), 10);
    EXPECT_EQ(Percentile(values, 50), 50);
    EXPECT_EQ(Percentile(values, 90), 90);
    std::vector<int> none;
    // An empty list has no rank to pick and gives 0.
    EXPECT_EQ(Percentile(none, 50), 0);
}

} // namespace
} // namespace turf::testing
