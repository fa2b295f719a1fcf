#pragma once

#include "content/LoadedContent.h"
#include "core/Character.h"
#include "core/Mission.h"
#include "game/WeekResolution.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace turf {

class GameManagerMono;

// How the simulated player staffs a week.
enum class StaffingPolicy {
    // The easiest missions first, each with the free characters whose statistics fit it best; a party
    // goes when the chance of success times the reward less the cost beats the penalty of leaving the
    // job (a training mission: when it costs no more than that penalty).
    Careful,
    // The richest rewards first, each with the best-fitting free characters; anyone who is free goes.
    Greedy,
    // Missions in a random order, each with a random number of random free characters.
    Random,
};

std::optional<StaffingPolicy> StaffingPolicyNamed(std::string_view name);
std::string_view StaffingPolicyName(StaffingPolicy policy);

// What a run of simulated games showed.
struct SimulationFigures {
    static constexpr int MAX_DIFFICULTY = 5;
    static constexpr int MAX_PARTY = 3;

    int games = 0;
    std::int64_t weeksSimulated = 0;
    // Games lost, by the week number they were lost in (the number the results screen shows).
    std::map<int, int> lostInWeek;
    // Games that reached the end of the story, by the last episode played ("C7E5" …).
    std::map<std::string, int> endings;
    // Games stopped by the week limit before either.
    int unfinished = 0;
    // Games whose story could not go on, with the first such reason.
    int stuck = 0;
    std::string firstStuck;
    // resources[w][g] = Money, Thugs, Respect at the end of week w + 1 of every game that resolved it.
    std::vector<std::vector<std::array<int, 3>>> resourcesByWeek;
    // Attempts and successes by difficulty (index difficulty - 1) and by party size (index size - 1).
    std::array<std::int64_t, MAX_DIFFICULTY> attemptsByDifficulty{};
    std::array<std::int64_t, MAX_DIFFICULTY> successesByDifficulty{};
    std::array<std::int64_t, MAX_PARTY> attemptsByParty{};
    std::array<std::int64_t, MAX_PARTY> successesByParty{};
    // Generated missions by difficulty, and the not-issued ones among them.
    std::array<std::int64_t, MAX_DIFFICULTY> missionsByDifficulty{};
    std::array<std::int64_t, MAX_DIFFICULTY> notIssuedByDifficulty{};
    // Summed over missions of a difficulty (all three resources added up): the reward paid by the
    // successes, the cost of the attempts, the penalty of the missions nobody went on.
    std::array<std::int64_t, MAX_DIFFICULTY> rewardPaid{};
    std::array<std::int64_t, MAX_DIFFICULTY> costPaid{};
    std::array<std::int64_t, MAX_DIFFICULTY> penaltyPaid{};
    // Training missions attempted and passed.
    std::int64_t trainingAttempts = 0;
    std::int64_t trainingSuccesses = 0;
    // How often each mission type is drawn: as the type that names the mission, and among its types.
    std::map<std::string, std::int64_t> typeNamesMission;
    std::map<std::string, std::int64_t> typeAppears;
    std::int64_t missions = 0;
};

// The p-th percentile (0..100) of `values` by the nearest rank; 0 for none. Reorders `values`.
int Percentile(std::vector<int>& values, double p);

// Plays whole games by the rules alone: the story's episodes by a seeded story player, and between them
// the management weeks as the game alternates them, with the tutorial weeks' missions or the generator's,
// laid out on the calendar, staffed by a policy and resolved exactly as the results screen resolves them.
class BalanceSimulator {
public:
    // Lays a week's missions out on the calendar (starting day and row of each); a tutorial week keeps
    // its authored days.
    using PlaceWeek = std::function<void(std::vector<Mission>&, bool isTutorialWeek)>;

    explicit BalanceSimulator(LoadedContent& content);
    ~BalanceSimulator();
    BalanceSimulator(const BalanceSimulator&) = delete;
    BalanceSimulator& operator=(const BalanceSimulator&) = delete;

    // Games `seed`, `seed` + 1, … each played until it is lost, the story ends or `maxWeeks` weeks
    // were resolved. The same arguments give the same figures.
    SimulationFigures Run(int games, StaffingPolicy policy, std::uint64_t seed, int maxWeeks);

    // Puts the week's characters on its missions by `policy`; every character is free to begin with
    // and is put only where it is free on all the mission's days.
    static void StaffWeek(std::vector<Mission>& missions, const std::vector<Character*>& roster,
                          StaffingPolicy policy, std::mt19937& random);

    // The chance that `partyValue` plus a roll of 1 to 50 reaches `target`.
    static double SuccessChance(int target, int partyValue);

    // Adds one resolved week to the figures (its missions after resolution and their outcomes).
    static void Count(SimulationFigures& figures, const std::vector<Mission>& missions,
                      const WeekResolution::WeekOutcome& outcome);

    // A new game on `game` as the simulator starts one: the game's own set-up, and the tutorial weeks'
    // missions emptied of the last game's parties.
    static void NewGame(GameManagerMono& game);

    // Plans, staffs and resolves the game's next management week: the day moves on, the missions
    // come from the tutorial weeks or the generator, are laid out by `place`, staffed by `policy`
    // and resolved as the results screen resolves them (the game's missions are then that week's).
    static WeekResolution::WeekOutcome PlayWeek(GameManagerMono& game, StaffingPolicy policy,
                                                std::mt19937& random, const PlaceWeek& place);

    // The staffing and story draws of the game played from `seed`.
    static std::mt19937 SeededRandom(std::uint64_t seed);

    // The game state the simulator plays on (for tests).
    GameManagerMono& Game() { return *m_game; }

    // Replaces how weeks are laid out on the calendar.
    void SetPlaceWeek(PlaceWeek place) { m_placeWeek = std::move(place); }

    // Lays a week out as the planning screen does (a tutorial week keeps its authored days).
    static void PlaceOnCalendar(std::vector<Mission>& missions, bool isTutorialWeek);

private:
    struct TypeTally;
    static void CountWeek(SimulationFigures& figures, const std::vector<Mission>& missions,
                          const WeekResolution::WeekOutcome& outcome, TypeTally& tally);

    LoadedContent& m_content;
    struct Services;
    std::unique_ptr<Services> m_services;
    std::unique_ptr<GameManagerMono> m_game;
    PlaceWeek m_placeWeek = &BalanceSimulator::PlaceOnCalendar;
};

} // namespace turf
