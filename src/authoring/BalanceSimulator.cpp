/*
 * Plays whole games without a screen and counts what happens in them. For each game Run calls
 * NewGame, then lets StoryPlayer play episodes and, where the game asks for a week in between,
 * PlayWeek lays out, staffs and resolves it and CountWeek adds the outcome to the figures. The
 * games of a run share one GameManagerMono and the random source of RandomHelper, so both are set
 * up anew before a game starts. Within a week the order is fixed: staffing needs the missions'
 * days, and counting needs the parties still in place.
 */
#include "authoring/BalanceSimulator.h"

#include "core/RandomHelper.h"
#include "game/CalendarPlacement.h"
#include "game/GameManagerMono.h"
#include "game/PosixFileSystem.h"
#include "game/StoryPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <unordered_map>

namespace turf {

namespace {

// The simulated game plays no music.
struct SilentTrack final : IMusicTrack {
    void Start() override {}
    void Stop() override {}
    bool IsPlaying() const override { return false; }
    void SetParameter(const std::string&, float) override {}
};
// Hands out a track for any name, so code that asks for music gets an object to call and not null.
struct SilentTracks final : IMusicTrackFactory {
    std::unique_ptr<IMusicTrack> CreateTrack(const std::string&) override { return std::make_unique<SilentTrack>(); }
};

// Weighs the three resources equally. The policies compare missions by this sum, and the figures
// for rewards, costs and penalties are added up with it.
int Total(const PlayerResources& resources) {
    return resources.Money() + resources.Thugs() + resources.Respect();
}

// The party value `character` would add to the mission: its best value among `required`.
int BestRequiredValue(const CharacterData& character, const Mission::StatList& required) {
    // Stays 0 when nothing is required, so such a mission rates everyone alike and the roster's
    // order decides.
    int best = 0;
    for (Statistic stat : required) {
        best = std::max(best, static_cast<int>(character.Stats().ValueOf(stat)));
    }
    return best;
}

// Fills the mission's places with the free characters that fit it best (the first of equals in the
// roster's order); returns how many went. `fit` is scratch room for the roster's values.
int StaffBest(Mission& mission, const std::vector<Character*>& roster, std::vector<int>& fit) {
    // Nobody's statistics change while a week is staffed: each character's fit is worked out once.
    const Mission::StatList& required = mission.RequiredStats();
    fit.clear();
    for (const Character* character : roster) {
        fit.push_back(BestRequiredValue(character->CharacterData(), required));
    }
    int added = 0;
    while (static_cast<int>(mission.Characters().size()) < mission.MaxCharacters()) {
        CharacterData* best = nullptr;
        // Below the lowest possible fit of 0, so a free character with nothing to offer can still
        // fill a place. The strict comparison keeps the first of equals: of fits 3, 5 and 5 the
        // second character is taken.
        int bestValue = -1;
        for (std::size_t i = 0; i < roster.size(); ++i) {
            CharacterData& data = roster[i]->CharacterData();
            if (fit[i] > bestValue && !data.IsOccupiedOn(mission.DaysOccupied())) {
                best = &data;
                bestValue = fit[i];
            }
        }
        // Ends when nobody is free or the mission refuses the choice. Without the second test a
        // refusal would repeat the same choice forever.
        if (best == nullptr || !mission.AssignCharacter(*best)) {
            break;
        }
        ++added;
    }
    return added;
}

void ReleaseAll(Mission& mission) {
    // Takes the last character until none is left, which avoids iterating over a list while it
    // shrinks.
    while (!mission.Characters().empty()) {
        mission.RemoveCharacter(*mission.Characters().back());
    }
}

} // namespace

// Matches the exact lower-case names and gives nullopt for anything else. StaffingPolicyName
// returns the same words, so the two must be changed together.
std::optional<StaffingPolicy> StaffingPolicyNamed(std::string_view name) {
    if (name == "careful") {
        return StaffingPolicy::Careful;
    }
    if (name == "greedy") {
        return StaffingPolicy::Greedy;
    }
    if (name == "random") {
        return StaffingPolicy::Random;
    }
    return std::nullopt;
}

std::string_view StaffingPolicyName(StaffingPolicy policy) {
    switch (policy) {
    case StaffingPolicy::Careful:
        return "careful";
    case StaffingPolicy::Greedy:
        return "greedy";
    case StaffingPolicy::Random:
        return "random";
    }
    return "?";
}

// Takes the nearest rank and does not interpolate, so the result is a value that occurred. For 25
// values, p 10 gives 2.5, rounded up to 3, so index 2, the third smallest; p 50 gives index 12.
// The clamp keeps p 0 at index 0. nth_element sorts just far enough for that index and leaves the
// caller's vector reordered.
int Percentile(std::vector<int>& values, double p) {
    if (values.empty()) {
        return 0;
    }
    const auto rank = static_cast<std::size_t>(
        std::clamp(std::ceil(p / 100.0 * static_cast<double>(values.size())) - 1.0, 0.0,
                   static_cast<double>(values.size() - 1)));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(rank), values.end());
    return values[rank];
}

struct BalanceSimulator::Services {
    PosixFileSystem files;
    SilentTracks music;
};

// m_services is made in the initializer list because the body hands its parts to the game.
BalanceSimulator::BalanceSimulator(LoadedContent& content)
    : m_content(content), m_services(std::make_unique<Services>()) {
    // The simulated game never saves; its data folder is never written.
    m_game = std::make_unique<GameManagerMono>(
        content.AuthoredValues(),
        GameServices{m_services->files, std::filesystem::temp_directory_path() / "turf-simulate-unused",
                     m_services->music});
}

// Defaulted here, where Services is a complete type, as unique_ptr needs that to delete it.
BalanceSimulator::~BalanceSimulator() = default;

// Counts the rolls that lift the party value to the target, both ends included: target 12 with
// value 7 needs a 5 or more, unless ROLL_MIN is higher. The max stops a strong party from counting
// rolls below ROLL_MIN, and the clamp turns an unreachable target, with zero or fewer rolls, into
// 0.
double BalanceSimulator::SuccessChance(int target, int partyValue) {
    const int lowestRoll = std::max(WeekResolution::ROLL_MIN, target - partyValue);
    const int rolls = WeekResolution::ROLL_MAX - lowestRoll + 1;
    return std::clamp(static_cast<double>(rolls) / WeekResolution::ROLL_MAX, 0.0, 1.0);
}

void BalanceSimulator::PlaceOnCalendar(std::vector<Mission>& missions, bool isTutorialWeek) {
    // As the planning screen lays the week out: the same placement and the same draws from the shared
    // random source, the tutorial weeks included, whose missions keep their authored days.
    const CalendarPlacement::Result layout = CalendarPlacement::Place(missions, isTutorialWeek);
    if (isTutorialWeek) {
        return;
    }
    // Placements name their missions by position, so `missions` must keep its order between Place
    // and this loop.
    for (const CalendarPlacement::Placement& placement : layout.placements) {
        missions[placement.missionIndex].AssignDays(placement.startingDay, placement.row);
    }
}

// Sorts and shuffles pointers, so `missions` itself keeps its order, which CountWeek relies on to
// match missions with outcomes. The missions must have their days already, because a character's
// availability is tested against them.
void BalanceSimulator::StaffWeek(std::vector<Mission>& missions, const std::vector<Character*>& roster,
                                 StaffingPolicy policy, std::mt19937& random) {
    std::vector<Mission*> order;
    order.reserve(missions.size());
    std::vector<int> fit;
    fit.reserve(roster.size());
    for (Mission& mission : missions) {
        order.push_back(&mission);
    }
    switch (policy) {
    case StaffingPolicy::Careful: {
        // Easiest first: the lowest target for the places.
        std::stable_sort(order.begin(), order.end(), [](const Mission* a, const Mission* b) {
            return Mission::TargetFor(a->Difficulty(), a->MaxCharacters()) <
                   Mission::TargetFor(b->Difficulty(), b->MaxCharacters());
        });
        for (Mission* mission : order) {
            StaffBest(*mission, roster, fit);
            // Read after StaffBest, since the party value depends on who was assigned.
            const auto [target, value] = mission->GetTargetAndStatsValues();
            // A training mission pays in statistics: worth it when it costs no more than leaving it.
            const double expected = mission->IsTraining ? 0.0 : SuccessChance(target, value) * Total(mission->Reward());
            // Compares staffing with leaving the mission out. With chance 0.5, reward 10, cost 4
            // and penalty 2, 5 - 4 = 1 beats -2 and the party stays; at chance 0.1, 1 - 4 = -3 is
            // worse than -2 and it goes. A tie keeps the party.
            const bool worthIt = expected - Total(mission->Cost()) >= -Total(mission->NotIssuedCost());
            if (!worthIt) {
                // With its party gone the mission counts as not issued, and CountWeek books the
                // penalty for it.
                ReleaseAll(*mission);
            }
        }
        break;
    }
    case StaffingPolicy::Greedy:
        // Highest reward first, whatever the cost or the chance; equal rewards keep the order of
        // the week.
        std::stable_sort(order.begin(), order.end(), [](const Mission* a, const Mission* b) {
            return Total(a->Reward()) > Total(b->Reward());
        });
        for (Mission* mission : order) {
            StaffBest(*mission, roster, fit);
        }
        break;
    case StaffingPolicy::Random: {
        std::shuffle(order.begin(), order.end(), random);
        // A copy, so the shuffling leaves the caller's roster in its order.
        std::vector<Character*> shuffled = roster;
        for (Mission* mission : order) {
            // A draw of 0 leaves the mission out. Otherwise the number is an upper limit: occupied
            // characters are passed over, so the party can turn out smaller.
            const int wanted = std::uniform_int_distribution<int>(0, mission->MaxCharacters())(random);
            std::shuffle(shuffled.begin(), shuffled.end(), random);
            for (Character* character : shuffled) {
                if (static_cast<int>(mission->Characters().size()) >= wanted) {
                    break;
                }
                if (!character->CharacterData().IsOccupiedOn(mission->DaysOccupied())) {
                    mission->AssignCharacter(character->CharacterData());
                }
            }
        }
        break;
    }
    }
}

// How often each mission type was drawn, by the type itself: the names are looked up once, at the end
// of a run, instead of for every mission.
struct BalanceSimulator::TypeTally {
    // [0]: the type names the mission; [1]: the type is among the mission's types.
    std::unordered_map<const MissionType*, std::array<std::int64_t, 2>> byType;

    // Adds to what is there, so types with the same name end up in one entry. A type that never
    // named a mission gets no entry in typeNamesMission. The type pointers are followed here, so
    // the types must live until the tally is added.
    void AddTo(SimulationFigures& figures) const {
        for (const auto& [type, counts] : byType) {
            if (counts[0] > 0) {
                figures.typeNamesMission[type->Name()] += counts[0];
            }
            figures.typeAppears[type->Name()] += counts[1];
        }
    }
};

// Counts a single week with a tally of its own. Run calls CountWeek directly and keeps one tally
// for all its games.
void BalanceSimulator::Count(SimulationFigures& figures, const std::vector<Mission>& missions,
                             const WeekResolution::WeekOutcome& outcome) {
    TypeTally tally;
    CountWeek(figures, missions, outcome, tally);
    tally.AddTo(figures);
}

void BalanceSimulator::CountWeek(SimulationFigures& figures, const std::vector<Mission>& missions,
                                 const WeekResolution::WeekOutcome& outcome, TypeTally& tally) {
    // outcome.missions is matched by position, so it must come from resolving this same list in
    // this same order.
    for (std::size_t i = 0; i < missions.size(); ++i) {
        const Mission& mission = missions[i];
        // A difficulty outside the range is counted in the nearest group, which keeps the index
        // inside the arrays.
        const int d = std::clamp(mission.Difficulty(), 1, SimulationFigures::MAX_DIFFICULTY) - 1;
        ++figures.missions;
        ++figures.missionsByDifficulty[d];
        if (!mission.Types().empty()) {
            ++tally.byType[mission.Types().front()][0];
        }
        for (const MissionType* type : mission.Types()) {
            ++tally.byType[type][1];
        }
        const bool success = outcome.missions[i].result == MissionResuls::Success;
        const int party = static_cast<int>(mission.Characters().size());
        // An empty party means the mission was not issued: it adds a penalty but no attempt, cost
        // or success.
        if (party == 0) {
            ++figures.notIssuedByDifficulty[d];
            figures.penaltyPaid[d] += Total(mission.NotIssuedCost());
            continue;
        }
        if (mission.IsTraining) {
            ++figures.trainingAttempts;
            figures.trainingSuccesses += success ? 1 : 0;
        }
        const int p = std::clamp(party, 1, SimulationFigures::MAX_PARTY) - 1;
        ++figures.attemptsByDifficulty[d];
        ++figures.attemptsByParty[p];
        figures.costPaid[d] += Total(mission.Cost());
        if (success) {
            ++figures.successesByDifficulty[d];
            ++figures.successesByParty[p];
            // Training missions count as attempts and successes, but their reward is left out, in
            // line with the 0 the careful policy expects from them.
            if (!mission.IsTraining) {
                figures.rewardPaid[d] += Total(mission.Reward());
            }
        }
    }
}

// PlayWeek staffs the tutorial missions in place, so parties and results of the previous game are
// wiped here before the next one meets them.
void BalanceSimulator::NewGame(GameManagerMono& game) {
    game.SetupGame();
    if (std::vector<TutorialMissions>* weeks = game.TutorialWeeks()) {
        for (TutorialMissions& week : *weeks) {
            for (Mission& mission : week.Missions()) {
                mission.ClearCharacters();
                mission.IsAccomplished = false;
            }
        }
    }
}

WeekResolution::WeekOutcome BalanceSimulator::PlayWeek(GameManagerMono& game, StaffingPolicy policy,
                                                       std::mt19937& random, const PlaceWeek& place) {
    // The week's planning: the day moves on, the missions come from the tutorial list or the
    // generator, every character is free again.
    game.SetGameDay(game.GameDay() + 1);
    const std::int32_t day = game.GameDay();
    std::vector<Mission>* missions = nullptr;
    const bool tutorial = day <= 0;
    if (tutorial) {
        // The day has already moved on, so a game starting at -3 plays its first week on day -2,
        // which gives index 0. A negative difference turns into a huge index and fails the size
        // check.
        const auto index = static_cast<std::size_t>(day - game.StartingGameDay() - 1);
        if (std::vector<TutorialMissions>* weeks = game.TutorialWeeks(); weeks && index < weeks->size()) {
            missions = &(*weeks)[index].Missions();
        }
    } else if (MissionsGenerator* generator = game.Generator()) {
        generator->Execute(day);
        missions = &generator->Missions();
    }
    // An empty list for a week without missions, so the steps below need no null check. Static, so
    // it outlives this call, after which Run still reads game.Missions().
    static std::vector<Mission> none;
    if (missions == nullptr) {
        missions = &none;
    }
    game.SetMissions(*missions);
    for (Character* character : game.Characters()) {
        character->CharacterData().ResetStatus();
    }
    place(*missions, tutorial);
    StaffWeek(*missions, game.Characters(), policy, random);
    // Resolve gets the flag as the last week left it, and its value afterwards goes back to the
    // game for the next week.
    bool zero = game.HasAnyResourceReachedZero();
    WeekResolution::WeekOutcome outcome = WeekResolution::Resolve(*missions, game.Resources(), zero);
    game.SetHasAnyResourceReachedZero(zero);
    return outcome;
}

SimulationFigures BalanceSimulator::Run(int games, StaffingPolicy policy, std::uint64_t seed, int maxWeeks) {
    SimulationFigures figures;
    figures.games = games;
    // A negative limit would become an enormous size without the max.
    figures.resourcesByWeek.resize(static_cast<std::size_t>(std::max(0, maxWeeks)));
    GameManagerMono& game = *m_game;
    TypeTally tally;
    for (int g = 0; g < games; ++g) {
        // Game g has the seed `seed` + g, so the fifth game of a run with seed 100 starts from the
        // same seed as a single game with seed 104.
        const std::uint64_t gameSeed = seed + static_cast<std::uint64_t>(g);
        // Two sources start from the same seed: the shared one in RandomHelper and `random`, which
        // is handed to the story and the staffing.
        RandomHelper::SetSeed(gameSeed);
        std::mt19937 random = SeededRandom(gameSeed);
        NewGame(game);
        const Title favourite = StoryPlayer::DrawFavourite(random);
        int week = 0;
        bool over = false;
        while (!over && game.CurrentEpisode() != nullptr) {
            const StoryPlayer::EpisodeResult played =
                StoryPlayer::PlayEpisode(game, m_content.characters, random, favourite);
            if (!played.stuck.empty()) {
                // The old count is tested, so the first message is kept and later ones are just
                // counted.
                if (figures.stuck++ == 0) {
                    figures.firstStuck = played.stuck;
                }
                break;
            }
            // No current episode after playing one means the story is finished. The key names the
            // last episode played, such as C3E2.
            if (game.CurrentEpisode() == nullptr) {
                ++figures.endings["C" + std::to_string(played.chapter) + "E" + std::to_string(played.episode)];
                break;
            }
            if (!game.IsNextMPPhaseActive()) {
                continue;
            }
            // Tested before the week is played, which keeps `week` inside resourcesByWeek. With a
            // limit of 0 the game stops at its first week and counts as unfinished.
            if (week >= maxWeeks) {
                ++figures.unfinished;
                break;
            }
            const WeekResolution::WeekOutcome outcome = PlayWeek(game, policy, random, m_placeWeek);
            ++figures.weeksSimulated;
            CountWeek(figures, game.Missions(), outcome, tally);
            const PlayerResources& now = game.Resources();
            // The index is `week` before it is raised and lostInWeek uses it after, so a loss in
            // the first week has its sample at index 0 and is listed under week 1. The losing week
            // leaves a sample too.
            figures.resourcesByWeek[static_cast<std::size_t>(week)].push_back({now.Money(), now.Thugs(), now.Respect()});
            ++week;
            if (outcome.zero.isGameOver) {
                ++figures.lostInWeek[week];
                over = true;
            }
        }
    }
    tally.AddTo(figures);
    return figures;
}

// Folds the upper half of the seed into the lower, so seeds that differ only in their upper 32
// bits still give different generators. Small seeds pass unchanged: 42 stays 42.
std::mt19937 BalanceSimulator::SeededRandom(std::uint64_t seed) {
    return std::mt19937(static_cast<std::uint32_t>(seed ^ (seed >> 32)));
}

} // namespace turf
