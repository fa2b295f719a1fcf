#pragma once

// The week's missions. The content loader builds one generator from generator.json:
//   MissionsGenerator generator;
//   generator.SetSettings(settings);             // MissionsGeneratorSettings, defaults as below
//   generator.SetMissionTypeList(&types);        // the game's type list, which outlives the generator
//   generator.SetCostList(CostList{...}); generator.SetRewardList(RewardList{...});
//   generator.SetDiffTable(DifficultyTable{...});
//   for (auto& problem : generator.Validate()) { report problem }   // before the game starts
//   generator.OnEnable();                        // (re)builds the manpower table; SetSettings does too
// and the planning screen calls Execute(gameDay) once a week and takes Missions().

#include "core/Mission.h"
#include "core/MissionType.h"
#include "core/MissionTypesList.h"
#include "core/PlayerResources.h"
#include "core/Resource.h"
#include "generation/CostList.h"
#include "generation/DifficultyTable.h"
#include "generation/RewardList.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace turf {

// The generator's authored settings; the initial values are the defaults of a new generator.
struct MissionsGeneratorSettings {
    int numberOfCharactersAvailable = 5; // characters the weekly budget counts on
    int daysInAWeek = 6;                 // sizes the budget; longest a mission may last
    int minCharactersPerMission = 1;
    int maxCharactersPerMission = 3;
    int minDaysPerMission = 1;
    int maxDaysPerMission = 6; // extent of the manpower table, divisor of the smallest mission count
    double targetManpowerLowerRangeMod = 0.0;
    double targetManpowerUpperRangeMod = 0.2;
    // Entry i: chance of i + 1 places when the remaining budget is tight.
    std::vector<double> maxCharactersProb{0.6, 0.3, 0.1};
    // Entry i: base chance that a mission has i + 1 types.
    std::vector<double> missionTypesProb{0.75, 0.2, 0.05};
    double amountToReduceChosenTypeProb = 0.5; // share of its weight a drawn type keeps
    double baseRewardModifier = 0.1;           // half-width of the reward's random variation
    double baseCostModifier = 0.1;             // half-width of the cost's random variation
    double baseCostMultiplier = 0.5;
    double chooseSameRewardResProb = 0.1; // chance that the cost is in the reward's resource
    double notIssuedCostProb = 0.75;      // chance of a penalty for the week's first mission
    double notIssuedCostProbModifier = 0.05;
    double notIssuedCostModifier = 1.3;
    double trainingMissionProb = 0.2;
};

class MissionsGenerator {
public:
    // (places, days) -> manpower.
    using ManpowerTable = std::map<std::pair<int, int>, int>;

    // The default settings, with their manpower table.
    MissionsGenerator() { OnEnable(); }
    MissionsGenerator(const MissionsGenerator&) = delete;
    MissionsGenerator& operator=(const MissionsGenerator&) = delete;

    // Authored values. The type list is observed, not owned; it must outlive the generator. New
    // settings rebuild the manpower table for their limits.
    void SetSettings(const MissionsGeneratorSettings& settings);
    const MissionsGeneratorSettings& Settings() const { return m_settings; }
    void SetMissionTypeList(MissionTypesList* missionTypeList) {
        _missionTypeList = missionTypeList;
        m_checkedSound = false;
    }
    void SetCostList(CostList costList) {
        _costList = std::move(costList);
        m_checkedSound = false;
    }
    void SetRewardList(RewardList rewardList) {
        _rewardList = std::move(rewardList);
        m_checkedSound = false;
    }
    void SetDiffTable(DifficultyTable diffTable) {
        _diffTable = std::move(diffTable);
        m_checkedSound = false;
    }
    MissionTypesList* MissionTypeList() const { return _missionTypeList; }
    const CostList& Costs() const { return _costList; }
    const RewardList& Rewards() const { return _rewardList; }
    const DifficultyTable& DiffTable() const { return _diffTable; }

    // Everything that would make a week fail to generate, one readable sentence each; empty when the
    // settings and tables are sound. The content loader reports these when the game's files are read.
    std::vector<std::string> Validate() const;

    // Fills the manpower table: every shape of 1.._maxCharactersPerMission places and
    // 1.._maxDaysPerMission days with places x days. Calling it again rewrites the same entries.
    void OnEnable();
    const ManpowerTable& GetManpowerTable() const { return _manpowerTable; }

    int GameDay() const { return _gameDay; }
    int NumberOfCharactersAvailable() const { return m_settings.numberOfCharactersAvailable; }
    int DaysInAWeek() const { return m_settings.daysInAWeek; }
    int MinCharactersPerMission() const { return m_settings.minCharactersPerMission; }
    int MaxCharactersPerMission() const { return m_settings.maxCharactersPerMission; }
    int MinDaysPerMission() const { return m_settings.minDaysPerMission; }
    int MaxDaysPerMission() const { return m_settings.maxDaysPerMission; }
    // The current chance of a not-issued penalty; equal to the authored value outside a run.
    double NotIssuedCostProb() const { return m_settings.notIssuedCostProb; }
    // The output of the last run. The game state takes the missions from here after a run.
    const std::vector<Mission>& Missions() const { return _missions; }
    std::vector<Mission>& Missions() { return _missions; }
    int AvailManpower() const { return m_availManpower; }
    int TargetManpower() const { return m_targetManpower; }
    int NumberOfMissions() const { return _numberOfMissions; }

    // One week's run: fills Missions(). Throws std::invalid_argument (with the Validate() problems)
    // before changing anything when the settings are unsound (checked on the first run after a
    // setter), and std::runtime_error "Max Chars/Duration generation failed" when no mission shape
    // fits the remaining budget.
    void Execute(int gameDay);
    // Empties Missions().
    void Clear() { _missions.clear(); }

    // The run's mission count limit: a roll between the counts of the largest and of the smallest
    // missions that fill the target (at least 4).
    static int GenerateNumOfMissions(int targetMP, int minChars, int maxChars, int minDays, int maxDays);
    // (places cap, days cap) for a mission that has to fit into `availMP` character-days.
    static std::pair<int, int> GetMaxCharsAndDuration(const ManpowerTable& mpTable,
                                                      const std::vector<double>& maxCharsProbs, int availMP,
                                                      int maxDays);
    static Mission GenerateSingleMission(int minDays, int maxDays, int minChars, int maxChars, int gameDay,
                                         const DifficultyTable& diffTable, MissionTypesList& typesList,
                                         const std::vector<double>& typesProbs, double reduceTypeProbAmount,
                                         const RewardList& rewardList, double baseRewardMod,
                                         const CostList& costList, double baseCostMod, double baseCostMult,
                                         double sameRewardProb, double notIssuedProb, double notIssuedMod);
    // The mission's types in order of drawing; shifts the drawn types' weights in the shared list.
    static std::vector<const MissionType*> GenerateMissionTypes(MissionTypesList& missionTypesAvail,
                                                                const std::vector<double>& typesProb,
                                                                double amountReduceProb, int maxChars);
    // The reward's resource and the reward.
    static std::pair<Resource, PlayerResources> GenerateMissionReward(int difficulty, int duration,
                                                                      int maxMissionChars, double modifier,
                                                                      const RewardList& rewList);
    static PlayerResources GenerateMissionCost(int difficulty, int duration, int maxMissionChars,
                                               double modifier, double multiplier, const CostList& costList,
                                               double sameRewProb, Resource rewardType);
    // The penalty paid when nobody goes, in the reward's resource; all zero when the draw spares it.
    static PlayerResources GenerateNotIssuedCost(const PlayerResources& reward, const CostList& costList,
                                                 int difficulty, double prob, double costModifier,
                                                 int maxChars);

    // A record holding `amount` in `resource` and 0 elsewhere; `error` is thrown for any other resource.
    static PlayerResources RecordFor(Resource resource, int amount, const char* error);

private:
    MissionsGeneratorSettings m_settings;
    MissionTypesList* _missionTypeList = nullptr;
    CostList _costList;
    RewardList _rewardList;
    DifficultyTable _diffTable;
    int _gameDay = 1;
    std::vector<Mission> _missions;

    int m_availManpower = 0;
    int m_targetManpower = 0;
    int _numberOfMissions = 0;
    double _defaultNotIssuedCostProb = 0.75;
    ManpowerTable _manpowerTable;
    // Validate() found the settings, tables and type list sound; every setter clears it.
    bool m_checkedSound = false;
};

} // namespace turf
