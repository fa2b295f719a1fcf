/*
 * Keeps the text identifiers used by the code in one macro list, from which both the named
 * constants and the run-time list of TextIDs() are generated, so the two cannot drift apart in
 * content or order. A user of the list passes its own macro as X, which is applied to each pair of
 * constant and identifier. Identifiers must match the keys of the text table exactly, as
 * GameText::TextsOf throws for a key the table lacks. Notes inside the list are block comments
 * because its lines are joined before comments are removed, and a line comment would swallow the
 * entries after it.
 */
#pragma once

#include "core/TypeCategory.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace turf {

// Every text identifier the game asks the text table for, as (constant, identifier), in the order
// the constants are declared.
#define TURF_GAME_TEXT_IDS(X)                                                                                \
    /* General words */                                                                                      \
    X(YES, "Yes")                                                                                            \
    X(NO, "No")                                                                                              \
    X(WEEK, "Week")                                                                                          \
    X(RESULTS, "Results")                                                                                    \
    X(TOTAL, "Total")                                                                                        \
    /* Title names */                                                                                        \
    X(TITLE_BLOODY, "Bloody")                                                                                \
    X(TITLE_BUSINESSWOMAN, "BusinessWoman")                                                                  \
    X(TITLE_MERCIFUL, "Merciful")                                                                            \
    X(TITLE_RELENTLESS, "Relentless")                                                                        \
    /* Statistic names */                                                                                    \
    X(STAT_COMBAT, "Combat")                                                                                 \
    X(STAT_THIEVERY, "Thievery")                                                                             \
    X(STAT_ORATORY, "Oratory")                                                                               \
    X(STAT_TOUGHNESS, "Toughness")                                                                           \
    X(STAT_LEADERSHIP, "Leadership")                                                                         \
    X(STAT_LOYALTY, "Loyalty")                                                                               \
    /* Buttons */                                                                                            \
    X(BUTTON_BACK, "Button Back")                                                                            \
    X(BUTTON_START, "Button Start")                                                                          \
    X(BUTTON_CONTINUE, "Button Continue")                                                                    \
    X(BUTTON_TAP, "Button Tap")                                                                              \
    X(BUTTON_CONFIRM, "Button Confirm")                                                                      \
    /* Resource labels */                                                                                    \
    X(RESOURCE_REWARD, "Resource Reward")                                                                    \
    X(RESOURCE_COST, "Resource Cost")                                                                        \
    X(RESOURCE_NOT_ISSUED, "Resource Not Issued")                                                            \
    /* Options menu */                                                                                       \
    X(OPTIONS_LABEL, "Options Label")                                                                        \
    X(OPTIONS_SOUND_VOLUME, "Options Sound Volume")                                                          \
    X(OPTIONS_MUSIC, "Options Music")                                                                        \
    X(OPTIONS_EFFECTS, "Options Effects")                                                                    \
    X(OPTIONS_LANGUAGE, "Options Lang")                                                                      \
    X(OPTIONS_ON, "Options On")                                                                              \
    X(OPTIONS_OFF, "Options Off")                                                                            \
    /* Main menu */                                                                                          \
    X(MM_NEW_GAME, "Main Menu New Game")                                                                     \
    X(MM_CONTINUE_GAME, "Main Menu Continue Game")                                                           \
    X(MM_CONFIRM_WARNING, "Main Menu Warning")                                                               \
    /* Mission categories */                                                                                 \
    X(MP_CATEGORY_ROBBERY, "MP Category Robbery")                                                            \
    X(MP_CATEGORY_ESCORT, "MP Category Escort")                                                              \
    X(MP_CATEGORY_MURDER, "MP Category Murder")                                                              \
    X(MP_CATEGORY_SNEAK, "MP Category Sneak")                                                                \
    X(MP_CATEGORY_RAID, "MP Category Raid")                                                                  \
    X(MP_CATEGORY_STALK, "MP Category Stalk")                                                                \
    X(MP_CATEGORY_MANAGEMENT, "MP Category Management")                                                      \
    X(MP_CATEGORY_SHOW_OFF, "MP Category Show-off")                                                          \
    X(MP_CATEGORY_HUSTLE, "MP Category Hustle")                                                              \
    X(MP_CATEGORY_MENACE, "MP Category Menace")                                                              \
    X(MP_CATEGORY_SMUGGLE, "MP Category Smuggle")                                                            \
    X(MP_CATEGORY_RECRUIT, "MP Category Recruit")                                                            \
    X(MP_CATEGORY_TRAINING, "MP Category Training")                                                          \
    /* Mission types */                                                                                      \
    X(MP_TYPE_ROBBERY, "MP Type Robbery")                                                                    \
    X(MP_TYPE_BANK_ROBBERY, "MP Type Bank Robbery")                                                          \
    X(MP_TYPE_INFILTRATION, "MP Type Infiltration")                                                          \
    X(MP_TYPE_TURF_WAR, "MP Type Turf War")                                                                  \
    X(MP_TYPE_CONTRABAND, "MP Type Contraband")                                                              \
    X(MP_TYPE_CONVOY_ESCORT, "MP Type Convoy Escort")                                                        \
    X(MP_TYPE_BOSS_ESCORT, "MP Type Boss Escort")                                                            \
    X(MP_TYPE_POLITICIAN_ESCORT, "MP Type Politician Escort")                                                \
    X(MP_TYPE_TAKE_TAXES, "MP Type Take Taxes")                                                              \
    X(MP_TYPE_MENACE_TO_PAYER, "MP Type Menace To Payer")                                                    \
    X(MP_TYPE_PAYMENT_FROM_PAYER, "MP Type Payment From Payer")                                              \
    X(MP_TYPE_MONEY_LAUNDERING, "MP Type Money Laundering")                                                  \
    X(MP_TYPE_DRUGS_SALE, "MP Type Drugs Sale")                                                              \
    X(MP_TYPE_DRUGS_PURCHASE, "MP Type Drugs Purchase")                                                      \
    X(MP_TYPE_WEAPONS_SALE, "MP Type Weapons Sale")                                                          \
    X(MP_TYPE_WEAPONS_PURCHASE, "MP Type Weapons Purchase")                                                  \
    X(MP_TYPE_THUGS_RECRUITMENT, "MP Type Thugs Recruitment")                                                \
    X(MP_TYPE_THUGS_TRAINING, "MP Type Thugs Training")                                                      \
    X(MP_TYPE_STAKEOUT, "MP Type Stakeout")                                                                  \
    X(MP_TYPE_COP_TAILING, "MP Type Cop Tailing")                                                            \
    X(MP_TYPE_BOSS_TAILING, "MP Type Boss Tailing")                                                          \
    X(MP_TYPE_POLITICIAN_TAILING, "MP Type Politician Tailing")                                              \
    X(MP_TYPE_RACKET_MANAGEMENT, "MP Type Racket Management")                                                \
    X(MP_TYPE_EXPEDITIONS_MANAGEMENT, "MP Type Expeditions Management")                                      \
    X(MP_TYPE_RESOURCES_MANAGEMENT, "MP Type Resources Management")                                          \
    X(MP_TYPE_RECRUITS_INSPIRITMENT, "MP Type Recruits Inspiritment")                                        \
    X(MP_TYPE_THUG_ASSASSINATION, "MP Type Thug Assassination")                                              \
    X(MP_TYPE_COP_ASSASSINATION, "MP Type Cop Assassination")                                                \
    X(MP_TYPE_BOMBCAR_PREPARATION, "MP Type Bombcar Preparation")                                            \
    X(MP_TYPE_FALSE_INFORMATIONS_SPREADING, "MP Type False Informations Spreading")                          \
    X(MP_TYPE_PROTECTION_MONEY, "MP Type Protection Money")                                                  \
    /* Days */                                                                                               \
    X(MP_MAIN_DAY_MON, "MP Day Monday")                                                                      \
    X(MP_MAIN_DAY_TUE, "MP Day Tuesday")                                                                     \
    X(MP_MAIN_DAY_WED, "MP Day Wednesday")                                                                   \
    X(MP_MAIN_DAY_THU, "MP Day Thursday")                                                                    \
    X(MP_MAIN_DAY_FRI, "MP Day Friday")                                                                      \
    X(MP_MAIN_DAY_SAT, "MP Day Saturday")                                                                    \
    /* Planning screen */                                                                                    \
    X(MP_MAIN_DIFFICULTY, "MP Difficulty")                                                                   \
    X(MP_MAIN_MISSION_PROB, "MP Probability Label")                                                          \
    X(MP_MAIN_MISSION_PROB_LOW, "MP Probability Low")                                                        \
    X(MP_MAIN_MISSION_PROB_MID, "MP Probability Mid")                                                        \
    X(MP_MAIN_MISSION_PROB_HIGH, "MP Probability High")                                                      \
    X(MP_MAIN_CONFIRM_WARNING, "MP Confirm Warning")                                                         \
    /* Week results */                                                                                       \
    X(MP_RECAP_MISSIONS_COMPLETED, "MP Missions Completed")                                                  \
    X(MP_RECAP_MISSION_SUCCESS, "MP Success")                                                                \
    X(MP_RECAP_MISSION_FAIL, "MP Fail")                                                                      \
    X(MP_RECAP_MISSION_NOT_ISSUED, "MP Not Issued")                                                          \
    /* Action phase */                                                                                       \
    X(AP_RECAP_CHAPTER, "AP Chapter")                                                                        \
    X(AP_RECAP_EPISODES, "AP Episodes")                                                                      \
    X(AP_YOU_ARE, "AP You Are")                                                                              \
    /* Credits */                                                                                            \
    X(CREDITS_DISCLAIMER, "Credits Disclaimer")                                                              \
    X(CREDITS_COPRODUCTION, "Credits Coproduction")                                                          \
    /* Tutorial */                                                                                           \
    X(TUTORIAL_INTRO, "TT_Intro")                                                                            \
    X(TUTORIAL_THE_GAME, "TT_TheGame")                                                                       \
    X(TUTORIAL_RESOURCES, "TT_Resources")                                                                    \
    X(TUTORIAL_CHARACTERS, "TT_Characters")                                                                  \
    X(TUTORIAL_OPEN_CHAR_SCREEN, "TT_OpenCharScreen")                                                        \
    X(TUTORIAL_CHECK_AND_CLOSE, "TT_CheckItAndClose")                                                        \
    X(TUTORIAL_MISSIONS_EXPLAINED, "TT_MissionsExplained")                                                   \
    X(TUTORIAL_OPEN_MISSION_PANEL, "TT_OpenMissionPanel")                                                    \
    X(TUTORIAL_MISSION_DIFFICULTY, "TT_MissionDifficulty")                                                   \
    X(TUTORIAL_REQUIRED_CHARACTERS, "TT_RequiredCharacters")                                                 \
    X(TUTORIAL_INTERESTED_STATISTICS, "TT_InterestedStatistics")                                             \
    X(TUTORIAL_COST_REWARD, "TT_CostReward")                                                                 \
    X(TUTORIAL_CHECKING_STATS, "TT_CheckingStats")                                                           \
    X(TUTORIAL_SELECT_CHARACTERS, "TT_SelectCharacters")                                                     \
    X(TUTORIAL_CLOSE_MISSION, "TT_CloseMission")                                                             \
    X(TUTORIAL_SELECT_ANOTHER_MISSION, "TT_SelectAnotherMission")                                            \
    X(TUTORIAL_CHARACTER_UNAVAILABILITY, "TT_CharacterUnavailability")                                       \
    X(TUTORIAL_ASSIGN, "TT_Assign")                                                                          \
    X(TUTORIAL_SELECT_NIC_MISSION, "TT_SelectNICMission")                                                    \
    X(TUTORIAL_NIC_EXPLAINED, "TT_NICExplained")                                                             \
    X(TUTORIAL_SOLVE_MISSION, "TT_SolveMission")                                                             \
    X(TUTORIAL_SELECT_TRAINING_MISSION, "TT_SelectTrainingMission")                                          \
    X(TUTORIAL_SOLVE_TRAINING_MISSION, "TT_SolveTrainingMission")                                            \
    X(TUTORIAL_DAY_ONE_END, "TT_EndTutorial1")                                                               \
    X(TUTORIAL_END, "TT_End")                                                                                \
    X(TUTORIAL_AP_01, "APTT_01")                                                                             \
    X(TUTORIAL_AP_02, "APTT_02")                                                                             \
    X(TUTORIAL_AP_03, "APTT_03")                                                                             \
    X(TUTORIAL_AP_04, "APTT_04")                                                                             \
    X(TUTORIAL_AP_05, "APTT_05")

// The identifiers of the text table that the game's code uses by name.
class GameTextConstsContainer {
public:
    // Everything here is static, so no object is ever needed; the constants and functions are
    // reached through the class name.
    GameTextConstsContainer() = delete;

// Makes one constant from each pair: X(YES, "Yes") becomes `static constexpr std::string_view YES
// = "Yes";`. Such members are implicitly inline, so they need no definition in a source file, and
// they view string literals, so they stay valid for the whole run. The constant's name and its
// text are independent: OPTIONS_LANGUAGE holds "Options Lang" and TUTORIAL_DAY_ONE_END holds
// "TT_EndTutorial1". Code should therefore use the constant and not derive the text from its name.
#define TURF_DECLARE_TEXT_ID(name, text) static constexpr std::string_view name = text;
    // No semicolon follows because the macro supplies one for each entry. Two entries with the
    // same constant name would stop the build here, while two with the same text would compile and
    // appear twice in TextIDs(). A new entry also needs TEXT_ID_COUNT raised by hand, since that
    // number is not derived from the list; TextIDs() uses it to reserve room. The helper macro is
    // dropped right after use, but the list macro stays defined because the source file expands it
    // again.
    TURF_GAME_TEXT_IDS(TURF_DECLARE_TEXT_ID)
#undef TURF_DECLARE_TEXT_ID

    // Number of identifiers above.
    static constexpr std::size_t TEXT_ID_COUNT = 128;

    // Every identifier above, in declaration order; for content tools that check the text table.
    static const std::vector<std::string>& TextIDs();

    // The identifier of a mission type's name: "MP Type " followed by the type's name.
    static std::string MissionTypeTextID(std::string_view typeName);
    // The identifier of a category's name: "MP Category " followed by the enumerator name
    // ("MP Category ShowOff"; the constant MP_CATEGORY_SHOW_OFF holds another spelling).
    static std::string MissionCategoryTextID(TypeCategory category);
};

} // namespace turf
