/*
 * Builds the list of missions for one week from random draws and a budget of character-days.
 * Execute checks the settings once, rolls how many missions to aim for, then creates them one by
 * one, each using up part of the budget, and may turn one into training. Two kinds of chances
 * drift during a run: the type probabilities in the shared type list and the chance of a
 * not-issued penalty. The first are reset when a run starts, the second when it ends. The order of
 * the draws is part of the result for a scripted random source.
 */
#include "generation/MissionsGenerator.h"

#include "core/Extensions.h"
#include "core/RandomHelper.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace turf {

namespace {

// Rows and weight lists are authored with a few decimals; a sum this close to 1 counts as 1.
constexpr double SUM_TOLERANCE = 1e-9;

// Joins the values for the problem messages; an empty list gives an empty text.
std::string ListText(const std::vector<double>& values) {
    std::ostringstream text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        text << (i ? ", " : "") << values[i];
    }
    return text.str();
}

double Sum(const std::vector<double>& values) {
    // The start value must be 0.0: with an int 0 every partial sum would be cut to a whole number.
    return std::accumulate(values.begin(), values.end(), 0.0);
}

// The chance of a penalty goes back to its authored value when a run ends, however it ends.
class NotIssuedProbRestorer {
public:
    NotIssuedProbRestorer(double& prob, double saved) : m_prob(prob), m_saved(saved) {}
    ~NotIssuedProbRestorer() { m_prob = m_saved; }
    NotIssuedProbRestorer(const NotIssuedProbRestorer&) = delete;
    NotIssuedProbRestorer& operator=(const NotIssuedProbRestorer&) = delete;

private:
    // A reference to the live setting, which must outlive this object; Execute passes a member of
    // the generator.
    double& m_prob;
    double m_saved;
};

} // namespace

void MissionsGenerator::SetSettings(const MissionsGeneratorSettings& settings) {
    m_settings = settings;
    // Makes the next Execute validate again, since the earlier verdict was for the old settings.
    m_checkedSound = false;
    _defaultNotIssuedCostProb = settings.notIssuedCostProb;
    // New place and day limits make a new table; shapes of the old limits must not linger.
    _manpowerTable.clear();
    // Must follow both the new settings and the clearing, because it fills the table up to the new
    // limits and removes nothing.
    OnEnable();
}

// Collects every problem instead of stopping at the first, so one run reports them all. An empty
// result means Execute may proceed.
std::vector<std::string> MissionsGenerator::Validate() const {
    std::vector<std::string> problems;
    const MissionsGeneratorSettings& s = m_settings;
    auto problem = [&problems](std::string text) {
        problems.push_back(std::move(text));
    };

    if (s.minCharactersPerMission < 1 || s.maxCharactersPerMission < s.minCharactersPerMission) {
        problem("places per mission must run from at least 1 up: minCharactersPerMission is " +
                std::to_string(s.minCharactersPerMission) + ", maxCharactersPerMission " +
                std::to_string(s.maxCharactersPerMission));
    }
    if (s.minDaysPerMission < 1 || s.maxDaysPerMission < s.minDaysPerMission) {
        problem("days per mission must run from at least 1 up: minDaysPerMission is " +
                std::to_string(s.minDaysPerMission) + ", maxDaysPerMission " +
                std::to_string(s.maxDaysPerMission));
    }
    if (s.daysInAWeek < s.minDaysPerMission) {
        problem("daysInAWeek (" + std::to_string(s.daysInAWeek) + ") is shorter than the shortest mission (" +
                std::to_string(s.minDaysPerMission) + " days)");
    }
    if (s.numberOfCharactersAvailable < 0) {
        problem("numberOfCharactersAvailable is negative (" + std::to_string(s.numberOfCharactersAvailable) +
                ")");
    }
    if (s.targetManpowerUpperRangeMod < s.targetManpowerLowerRangeMod) {
        problem("targetManpowerUpperRangeMod is below targetManpowerLowerRangeMod");
    }
    // The test for a positive limit keeps a negative one from turning into a huge unsigned number
    // here; the first check has already reported it.
    if (s.maxCharactersPerMission > 0 &&
        s.maxCharactersProb.size() < static_cast<std::size_t>(s.maxCharactersPerMission)) {
        problem("maxCharactersProb needs one entry per place count up to " +
                std::to_string(s.maxCharactersPerMission) + ", it has " +
                std::to_string(s.maxCharactersProb.size()));
    }
    // Only a sum below 1 is a problem. With a larger sum the running total passes 1 early, and the
    // entries added last lose part or all of their share.
    if (Sum(s.maxCharactersProb) < 1.0 - SUM_TOLERANCE) {
        problem("maxCharactersProb sums to " + std::to_string(Sum(s.maxCharactersProb)) + ", less than 1 (" +
                ListText(s.maxCharactersProb) + "): a tight week could find no mission shape");
    }
    if (s.missionTypesProb.empty()) {
        problem("missionTypesProb needs at least one entry");
    }
    if (s.amountToReduceChosenTypeProb < 0.0 || s.amountToReduceChosenTypeProb > 1.0) {
        problem("amountToReduceChosenTypeProb must lie between 0 and 1, it is " +
                std::to_string(s.amountToReduceChosenTypeProb));
    }
    // The null case is tested first because the other branch reads the list.
    if (_missionTypeList == nullptr) {
        problem("the generator has no mission type list");
    } else if (_missionTypeList->MissionTypes().size() < s.missionTypesProb.size()) {
        problem("a mission can ask for " + std::to_string(s.missionTypesProb.size()) +
                " different types but the mission type list holds only " +
                std::to_string(_missionTypeList->MissionTypes().size()));
    }
    if (_diffTable.Table().empty()) {
        problem("the difficulty table has no rows");
    }
    for (std::size_t i = 0; i < _diffTable.Table().size(); ++i) {
        const DayDifficulty& row = _diffTable.Table()[i];
        const std::string name =
            "difficulty row " + std::to_string(i) + " (day " + std::to_string(row.Day()) + ")";
        const double sum = Sum(row.DifficultyProbabilities());
        if (sum < 1.0 - SUM_TOLERANCE) {
            problem(name + " sums to " + std::to_string(sum) + ", less than 1 (" +
                    ListText(row.DifficultyProbabilities()) + "): some draws would find no difficulty");
        }
        // Difficulty d reads entry d - 1 of both lists, so each list must be at least as long as
        // the longest row.
        const std::size_t needed = row.DifficultyProbabilities().size();
        if (_costList.CostValue().size() < needed) {
            problem(name + " has " + std::to_string(needed) + " difficulties but the cost list only " +
                    std::to_string(_costList.CostValue().size()) + " entries");
        }
        if (_rewardList.RewardValue().size() < needed) {
            problem(name + " has " + std::to_string(needed) + " difficulties but the reward list only " +
                    std::to_string(_rewardList.RewardValue().size()) + " entries");
        }
    }
    for (std::size_t i = 0; i < _rewardList.RewardValue().size(); ++i) {
        if (_rewardList.RewardValue()[i] < 1) {
            problem("reward value " + std::to_string(i) + " is " +
                    std::to_string(_rewardList.RewardValue()[i]) + ", every reward base must be at least 1");
        }
    }

    // The mission count is a roll from the count of the largest missions to that of the smallest; both
    // follow the target, which lies between the two ends of its variation.
    if (problems.empty()) {
        const double budget = double(s.numberOfCharactersAvailable) * s.daysInAWeek;
        // Both ends of the variation are tried, as the target of a run can fall anywhere between
        // them. The formulas for low and high must match GenerateNumOfMissions, or this check
        // would judge another range than the one rolled.
        for (double mod : {s.targetManpowerLowerRangeMod, s.targetManpowerUpperRangeMod}) {
            const double target = Extensions::RoundToNearest((mod + 1.0) * budget);
            const int low = std::max(Extensions::RoundToNearest(
                                         target / (double(s.maxCharactersPerMission) * s.maxDaysPerMission)),
                                     4);
            const int high = Extensions::RoundToNearest(
                target / (double(s.minCharactersPerMission) * s.minDaysPerMission));
            if (high < low - 1) {
                problem("a week of " + std::to_string(int(target)) +
                        " character-days leaves no room for a mission count: it would be between " +
                        std::to_string(low) + " and " + std::to_string(high));
                // One message is enough; the other end would mostly repeat it.
                break;
            }
        }
    }
    return problems;
}

// Stores the character-days of each shape, for example 3 places for 2 days as 6. It starts at 1 by
// 1 whatever the minimum settings are, so there is an entry for even a single day left in the
// budget.
void MissionsGenerator::OnEnable() {
    for (int places = 1; places <= m_settings.maxCharactersPerMission; ++places) {
        for (int days = 1; days <= m_settings.maxDaysPerMission; ++days) {
            _manpowerTable[{places, days}] = places * days;
        }
    }
}

void MissionsGenerator::Execute(int gameDay) {
    // The settings, the tables and the type list (whose types are fixed when it is made) change only
    // through the setters, which ask for a new check.
    if (!m_checkedSound) {
        // A failure throws before anything is changed, so the missions of the previous run are
        // still there. The flag stays false and the next call checks again.
        if (const auto problems = Validate(); !problems.empty()) {
            std::string text = "the mission generator's settings are unsound:";
            for (const auto& problem : problems) {
                text += "\n  " + problem;
            }
            throw std::invalid_argument(text);
        }
        m_checkedSound = true;
    }

    _defaultNotIssuedCostProb = m_settings.notIssuedCostProb;
    // Created before the try block, so the authored chance comes back both on a normal return and
    // when an exception leaves the function.
    NotIssuedProbRestorer restorer(m_settings.notIssuedCostProb, _defaultNotIssuedCostProb);
    _gameDay = gameDay;
    _missions.clear();
    try {
        // GenerateMissionTypes shifts these chances with every pick; without the reset a week
        // would begin with the bias left by the one before.
        _missionTypeList->ResetProbabilities();
        m_availManpower = m_settings.numberOfCharactersAvailable * m_settings.daysInAWeek;
        const double v = RandomHelper::RollDouble(m_settings.targetManpowerLowerRangeMod,
                                                  m_settings.targetManpowerUpperRangeMod);
        // With 5 characters, 6 days and v = 0.1 the target is 33 of 30 available. The target only
        // steers the number of missions; the loop below spends m_availManpower.
        m_targetManpower = Extensions::RoundToNearest((v + 1.0) * m_availManpower);
        _numberOfMissions = GenerateNumOfMissions(m_targetManpower, m_settings.minCharactersPerMission,
                                                  m_settings.maxCharactersPerMission,
                                                  m_settings.minDaysPerMission, m_settings.maxDaysPerMission);

        int count = 0;
        // Ends at the rolled count or when the budget is used up, whichever comes first, so the
        // week can hold fewer missions than _numberOfMissions.
        while (_numberOfMissions >= 1 && m_availManpower > 0 && count < _numberOfMissions) {
            int placeCap = m_settings.maxCharactersPerMission;
            int dayCap = m_settings.daysInAWeek;
            // While the largest shape still fits, the plain limits apply. With 3 places and 6 days
            // that is 18, so at 10 left the caps are drawn from the shapes that fit in 10.
            if (m_availManpower < placeCap * dayCap) {
                std::tie(placeCap, dayCap) = GetMaxCharsAndDuration(
                    _manpowerTable, m_settings.maxCharactersProb, m_availManpower, m_settings.daysInAWeek);
            }
            Mission mission = GenerateSingleMission(
                m_settings.minDaysPerMission, dayCap, m_settings.minCharactersPerMission, placeCap, _gameDay,
                _diffTable, *_missionTypeList, m_settings.missionTypesProb,
                m_settings.amountToReduceChosenTypeProb, _rewardList, m_settings.baseRewardModifier,
                _costList, m_settings.baseCostModifier, m_settings.baseCostMultiplier,
                m_settings.chooseSameRewardResProb, m_settings.notIssuedCostProb,
                m_settings.notIssuedCostModifier);
            // Pushes the next mission the other way: with a chance of 0.5 and a step of 0.1, a
            // mission without penalty raises it to 0.6 and one with a penalty lowers it to 0.4. A
            // penalty that rounded to 0 counts as none.
            if (mission.NotIssuedCost().CheckAllResourcesAreZero()) {
                m_settings.notIssuedCostProb += m_settings.notIssuedCostProbModifier;
            } else {
                m_settings.notIssuedCostProb -= m_settings.notIssuedCostProbModifier;
            }
            // Read before the mission is moved into the list on the next line.
            m_availManpower -= mission.Manpower();
            _missions.push_back(std::move(mission));
            ++count;
        }

        // Drawn even when no mission has a single place, so the number of draws up to here does
        // not depend on that.
        const double u = RandomHelper::RollDouble();
        if (u < m_settings.trainingMissionProb) {
            // The pointers stay valid because _missions no longer grows after the loop above.
            std::vector<Mission*> singlePlace;
            for (Mission& mission : _missions) {
                if (mission.MaxCharacters() == 1) {
                    singlePlace.push_back(&mission);
                }
            }
            if (!singlePlace.empty()) {
                Mission& training = *singlePlace[RandomHelper::RollInt(0, int(singlePlace.size()) - 1)];
                training.IsTraining = true;
                // The not-issued cost was derived from the reward earlier and stays, so leaving a
                // training mission unstaffed can still cost something.
                training.Reward().UpdateResources(0, 0, 0);
            }
        }
    } catch (...) {
        // An abandoned run leaves no half-made week behind.
        _missions.clear();
        // Passes the original exception on; the restorer puts the penalty chance back as the stack
        // unwinds.
        throw;
    }
}

// Divides the target by the largest and by the smallest mission size. A target of 42 with at most
// 3 places for 3 days and at least 1 place for 2 days gives 42 / 9, rounded to 5, and 42 / 2 = 21,
// so the roll runs from 5 to 21.
int MissionsGenerator::GenerateNumOfMissions(int targetMP, int minChars, int maxChars, int minDays,
                                             int maxDays) {
    int low = Extensions::RoundToNearest(double(targetMP) / (double(maxChars) * maxDays));
    // Small targets are lifted to 4: 30 / 9 rounds to 3 and becomes 4.
    low = std::max(low, 4);
    const int high = Extensions::RoundToNearest(double(targetMP) / (double(minChars) * minDays));
    return RandomHelper::RollInt(low, high);
}

// Draws a place count by running total and then a duration that still fits, returning both as
// upper limits for the next mission. The product of the two never exceeds availMP.
std::pair<int, int> MissionsGenerator::GetMaxCharsAndDuration(const ManpowerTable& mpTable,
                                                              const std::vector<double>& maxCharsProbs,
                                                              int availMP, int maxDays) {
    // The shapes whose manpower fits what is left, looked up in place (no table is built per mission).
    struct Fitting {
        const ManpowerTable& table;
        int availMP;
        bool contains(const std::pair<int, int>& shape) const {
            const auto it = table.find(shape);
            // A shape outside the table counts as not fitting, which also holds durations to the
            // limit the table was built with.
            return it != table.end() && it->second <= availMP;
        }
    } fitting{mpTable, availMP};
    const double u = RandomHelper::RollDouble();
    double sum = 0.0;
    // Walks from the most places down, so a draw that lands on a count too large for the budget
    // passes to the next smaller one that fits. With chances 0.5, 0.3, 0.2, a draw of 0.1 and 2
    // days left, 3 places do not fit and 2 places for 1 day are taken.
    for (std::size_t i = maxCharsProbs.size(); i-- > 0;) {
        const int places = int(i) + 1;
        sum += maxCharsProbs[i];
        if (u < sum && fitting.contains({places, 1})) {
            // Manpower grows with the days, so the fitting durations run from 1 without gaps and
            // their count n is also the longest one. For 2 places and 7 left, 2, 4 and 6 fit and n
            // is 3.
            int n = 1;
            for (int days = 2; days <= maxDays; ++days) {
                if (fitting.contains({places, days})) {
                    ++n;
                }
            }
            return {places, RandomHelper::RollInt(1, n)};
        }
    }
    // Place chances authored to sum to 1 may add up to a hair less in floating point; a draw in that
    // hair falls to the smallest place count, like every share that does not fit.
    if (sum >= 1.0 - SUM_TOLERANCE) {
        for (int places = 1; places <= int(maxCharsProbs.size()); ++places) {
            if (fitting.contains({places, 1})) {
                int n = 1;
                for (int days = 2; days <= maxDays; ++days) {
                    n += fitting.contains({places, days}) ? 1 : 0;
                }
                return {places, RandomHelper::RollInt(1, n)};
            }
        }
    }
    // Reached when the chances sum to clearly less than the draw or when not even one day fits at
    // any place count.
    throw std::runtime_error("Max Chars/Duration generation failed");
}

// Draws in a fixed order: duration, places, difficulty, types, reward, cost, penalty. Moving a
// step changes what a scripted source produces. The chances in typesList are changed as a side
// effect.
Mission MissionsGenerator::GenerateSingleMission(
    int minDays, int maxDays, int minChars, int maxChars, int gameDay, const DifficultyTable& diffTable,
    MissionTypesList& typesList, const std::vector<double>& typesProbs, double reduceTypeProbAmount,
    const RewardList& rewardList, double baseRewardMod, const CostList& costList, double baseCostMod,
    double baseCostMult, double sameRewardProb, double notIssuedProb, double notIssuedMod) {
    const int duration = RandomHelper::RollInt(minDays, maxDays);
    const int places = RandomHelper::RollInt(minChars, maxChars);
    if (diffTable.Table().empty()) {
        throw std::invalid_argument("the difficulty table has no rows");
    }
    const DayDifficulty& row = diffTable.RowFor(gameDay);
    const double u = RandomHelper::RollDouble();
    int difficulty = 0;
    double sum = 0.0;
    // Takes the first difficulty whose running total exceeds the draw: with 0.5, 0.3, 0.2 and a
    // draw of 0.6 the totals 0.5 and 0.8 give difficulty 2. An entry of 0 adds nothing and cannot
    // be chosen.
    for (std::size_t i = 0; i < row.DifficultyProbabilities().size(); ++i) {
        sum += row.DifficultyProbabilities()[i];
        if (u < sum) {
            difficulty = int(i) + 1;
            break;
        }
    }
    if (difficulty == 0 && sum >= 1.0 - SUM_TOLERANCE) {
        // A row authored to sum to 1 may add up to a hair less in floating point; a draw in that hair
        // belongs to the last difficulty the row allows.
        for (std::size_t i = row.DifficultyProbabilities().size(); i-- > 0;) {
            if (row.DifficultyProbabilities()[i] > 0.0) {
                difficulty = int(i) + 1;
                break;
            }
        }
    }
    // Still 0 means that the row falls short of 1 by more than the tolerance; going on would index
    // the reward and cost lists below their start.
    if (difficulty == 0) {
        throw std::invalid_argument("difficulty row of day " + std::to_string(row.Day()) +
                                    " sums to less than the draw " + std::to_string(u));
    }
    std::vector<const MissionType*> types =
        GenerateMissionTypes(typesList, typesProbs, reduceTypeProbAmount, places);
    // Comes before the cost and the penalty, because the cost needs the reward's resource and the
    // penalty needs the reward itself.
    auto [rewardResource, reward] =
        GenerateMissionReward(difficulty, duration, places, baseRewardMod, rewardList);
    PlayerResources cost = GenerateMissionCost(difficulty, duration, places, baseCostMod, baseCostMult,
                                               costList, sameRewardProb, rewardResource);
    PlayerResources notIssued =
        GenerateNotIssuedCost(reward, costList, difficulty, notIssuedProb, notIssuedMod, places);
    return Mission(std::move(reward), std::move(cost), std::move(notIssued), std::move(types), places,
                   difficulty, duration, duration * places, 0, 0);
}

// First draws how many types the mission asks for, then picks that many different ones by their
// current chances. The picks alter the shared list, so a type used by one mission is less likely
// in the next ones of the same run.
std::vector<const MissionType*> MissionsGenerator::GenerateMissionTypes(MissionTypesList& missionTypesAvail,
                                                                        const std::vector<double>& typesProb,
                                                                        double amountReduceProb,
                                                                        int maxChars) {
    // The chance of i + 1 types (i >= 1) grows with the places; one type takes what is left.
    auto weight = [&typesProb, maxChars](std::size_t i) { return typesProb[i] * maxChars; };
    double scaled = 0.0;
    for (std::size_t i = 1; i < typesProb.size(); ++i) {
        scaled += weight(i);
    }

    const double u = RandomHelper::RollDouble();
    std::size_t wanted = 0;
    double sum = 0.0;
    for (std::size_t i = 0; i < typesProb.size(); ++i) {
        // The value of the first entry is not read. With 0.6, 0.1, 0.05 and 2 places, two types
        // get 0.2, three get 0.1 and one type gets the remaining 0.7.
        sum += i == 0 ? 1.0 - scaled : weight(i);
        if (u < sum) {
            wanted = i + 1;
            break;
        }
    }

    const std::vector<MissionType*>& all = missionTypesAvail.MissionTypes();
    const std::size_t n = all.size();
    // Without this check the loop below would keep redrawing types already taken and could not
    // finish.
    if (wanted > n) {
        throw std::invalid_argument("a mission asks for " + std::to_string(wanted) +
                                    " different types but the list holds only " + std::to_string(n));
    }
    std::vector<const MissionType*> result;
    result.reserve(wanted);
    std::size_t done = 0;
    while (done < wanted) {
        const double c = RandomHelper::RollDouble();
        MissionType* picked = nullptr;
        double running = 0.0;
        for (MissionType* type : all) {
            running += type->Probability;
            if (c < running) {
                picked = type;
                break;
            }
        }
        if (picked == nullptr) {
            // Counting the miss guarantees progress; the mission then ends up with fewer types
            // than wanted.
            ++done; // no type reached: the draw is spent
            continue;
        }
        if (std::find(result.begin(), result.end(), picked) != result.end()) {
            continue; // already taken: draw again
        }
        result.push_back(picked);
        ++done;
        const double p = picked->Probability;
        // amountReduceProb is the share the picked type keeps. With four types at 0.25 and a share
        // of 0.4, 0.15 is moved: the picked one falls to 0.10 and the others rise to 0.30 each.
        const double moved = (1.0 - amountReduceProb) * p;
        double others = 0.0;
        // The last type is left out and gets its chance from the remainder below.
        for (std::size_t i = 0; i + 1 < n; ++i) {
            if (all[i] == picked) {
                all[i]->Probability -= moved;
            } else {
                all[i]->Probability += moved / double(n - 1);
            }
            others += all[i]->Probability;
        }
        // Taking the remainder keeps the total at 1, so rounding errors do not build up over many
        // picks. It is right for the last type whether or not it was the one picked.
        all[n - 1]->Probability = 1.0 - others;
    }
    return result;
}

// Puts the amount in the slot of its resource and 0 in the other two. The caller supplies the
// error text, so a failure tells whether the reward or the cost was being made.
PlayerResources MissionsGenerator::RecordFor(Resource resource, int amount, const char* error) {
    switch (resource) {
    case Resource::Money:
        return PlayerResources(amount, 0, 0);
    case Resource::Thugs:
        return PlayerResources(0, amount, 0);
    case Resource::Respect:
        return PlayerResources(0, 0, amount);
    default:
        throw std::runtime_error(error);
    }
}

std::pair<Resource, PlayerResources> MissionsGenerator::GenerateMissionReward(int difficulty, int duration,
                                                                              int maxMissionChars,
                                                                              double modifier,
                                                                              const RewardList& rewList) {
    // Relies on the three resources having the values 1 to 3; RecordFor throws for anything that
    // is not one of them.
    const auto resource = static_cast<Resource>(RandomHelper::RollInt(1, 3));
    const double base = rewList.RewardValue().at(std::size_t(difficulty - 1));
    const double r = RandomHelper::RollDouble(-modifier, modifier);
    const double x = (r + 1.0) * base;
    // One place gives an exponent of 1 and leaves x as it is; each further place adds 0.1, so
    // rewards grow faster than x. With 6 places the exponent is 1.5 and an x of 16 becomes 64.
    const double exponent = maxMissionChars * 0.1 + 0.9;
    // Rounded before the multiplication, so the amount is a whole multiple of the duration.
    const int amount = duration * Extensions::RoundToNearest(std::pow(x, exponent));
    return {resource, RecordFor(resource, amount, "Reward resource not defined!")};
}

PlayerResources MissionsGenerator::GenerateMissionCost(int difficulty, int duration, int maxMissionChars,
                                                       double modifier, double multiplier,
                                                       const CostList& costList, double sameRewProb,
                                                       Resource rewardType) {
    const double u = RandomHelper::RollDouble();
    // The two resources other than the reward's, in their order.
    std::array<Resource, 3> others{};
    std::size_t otherCount = 0;
    for (Resource resource : {Resource::Money, Resource::Thugs, Resource::Respect}) {
        if (resource != rewardType) {
            others[otherCount++] = resource;
        }
    }
    // The second draw happens only when the cost is not in the reward's resource. For a Thugs
    // reward and a chance of 0.3, a draw of 0.2 charges Thugs, while 0.5 leads to an even choice
    // between Money and Respect.
    const Resource resource = u < sameRewProb ? rewardType : others[std::size_t(RandomHelper::RollInt(0, 1))];
    const double base = costList.CostValue().at(std::size_t(difficulty - 1));
    const double r = RandomHelper::RollDouble(-modifier, modifier);
    // Unlike the reward, the cost grows in a straight line with the places: 2 days, multiplier
    // 0.5, 3 places, base 17 and r = 0 give 51.
    const int amount =
        Extensions::RoundToNearest((duration * multiplier) * (((r + 1.0) * maxMissionChars) * base));
    return RecordFor(resource, amount, "Cost resource not defined!");
}

// Decides by one draw whether ignoring the mission costs anything, and if so charges it in the
// resource of the reward. The amount depends on difficulty and places but not on duration.
PlayerResources MissionsGenerator::GenerateNotIssuedCost(const PlayerResources& reward,
                                                         const CostList& costList, int difficulty,
                                                         double prob, double costModifier, int maxChars) {
    PlayerResources result(0, 0, 0);
    const double u = RandomHelper::RollDouble();
    if (!(u < prob)) {
        return result;
    }
    // Base 25 with a modifier of 0.2 and 2 places gives 10.
    const int amount = Extensions::RoundToNearest(
        (costList.CostValue().at(std::size_t(difficulty - 1)) * costModifier) * maxChars);
    const auto& entries = reward.ResourceWrappers();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The first positive entry marks the reward's resource. Its index is reused as the slot of
        // the new record, so the entries must stand in the constructor's order of Money, Thugs,
        // Respect.
        if (entries[i].Amount() > 0) {
            std::array<int, 3> amounts{0, 0, 0};
            if (i < amounts.size()) {
                // A negative modifier would otherwise turn the penalty into a gain.
                amounts[i] = std::max(0, amount);
            }
            // Built directly: filling a fresh record is no change of anyone's resources.
            return PlayerResources(amounts[0], amounts[1], amounts[2]);
        }
    }
    // A reward that came out as 0 names no resource, so the mission carries no penalty even though
    // the draw asked for one.
    return result;
}

} // namespace turf
