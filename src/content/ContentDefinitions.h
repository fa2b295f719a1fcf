#pragma once

// The authored content as it stands in the files, before it is built into the game's records: plain
// values, each remembering the file and JSON pointer it came from so that the content check can say
// exactly where a problem is. Enumerations are held as their numeric values (Combat = 1, Money = 1, …),
// which are the values of the game's enumerations.

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace turf {

// Language codes in the game's order (EN = 1 … PT = 6); SP is Spanish.
inline constexpr std::array<std::string_view, 6> CONTENT_LANGUAGES{"EN", "IT", "FR", "DE", "SP", "PT"};
// Statistic names in the game's order (Combat = 1 … Loyalty = 6).
inline constexpr std::array<std::string_view, 6> CONTENT_STATISTICS{"Combat",    "Thievery",   "Oratory",
                                                                    "Toughness", "Leadership", "Loyalty"};
// Resource names in the game's order (Money = 1 … Respect = 3).
inline constexpr std::array<std::string_view, 3> CONTENT_RESOURCES{"Money", "Thugs", "Respect"};
// Title names in the game's order (Bloody = 1 … Relentless = 4); also their text keys.
inline constexpr std::array<std::string_view, 4> CONTENT_TITLES{"Bloody", "BusinessWoman", "Merciful",
                                                                "Relentless"};
// Music moods from None = 0.
inline constexpr std::array<std::string_view, 5> CONTENT_MOODS{"None", "Solitude", "Melancholy", "Scare",
                                                               "Aggressive"};
// Mission type categories from None = 0; the names compose the "MP Category …" text keys.
inline constexpr std::array<std::string_view, 13> CONTENT_CATEGORIES{
    "None",       "Robbery", "Escort", "Murder", "Sneak",   "Raid",   "Stalk",
    "Management", "ShowOff", "Hustle", "Menace", "Smuggle", "Recruit"};
// Day names, Monday = index 0 (flag 1) … Saturday = index 5 (flag 32).
inline constexpr std::array<std::string_view, 6> CONTENT_DAYS{"Monday",   "Tuesday", "Wednesday",
                                                              "Thursday", "Friday",  "Saturday"};
// Proficiency names of the first five statistics, from None = 0 (loyalty has none).
inline constexpr std::array<std::string_view, 3> CONTENT_COMBAT_PROFICIENCIES{"None", "CQC", "Firearms"};
inline constexpr std::array<std::string_view, 5> CONTENT_THIEVERY_PROFICIENCIES{
    "None", "Assassinate", "Infiltrate", "Smuggle", "Steal"};
inline constexpr std::array<std::string_view, 4> CONTENT_ORATORY_PROFICIENCIES{"None", "Intimidation",
                                                                               "Manipulation", "Rhetoric"};
inline constexpr std::array<std::string_view, 3> CONTENT_TOUGHNESS_PROFICIENCIES{"None", "Resistance",
                                                                                 "Stamina"};
inline constexpr std::array<std::string_view, 4> CONTENT_LEADERSHIP_PROFICIENCIES{"None", "Command", "Manage",
                                                                                  "Morale"};

// Position of `name` in `names`, if there.
template <std::size_t N>
std::optional<int> FindContentName(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

// Where a value was authored: a file relative to the content folder and a JSON pointer inside it.
struct SourcePlace {
    std::string file;
    std::string path;
};

// One authored text in the six languages, by language position (EN first); absent languages are empty.
struct LocalizedText {
    std::array<std::optional<std::string>, 6> texts;
    SourcePlace where;
};

using ResourceAmounts = std::array<int, 3>; // Money, Thugs, Respect

struct TextEntryDefinition {
    std::string id;
    LocalizedText text;
};

struct CharacterDefinition {
    std::string name;
    std::string portrait;
    std::string portraitSelected;
    std::string portraitInfo;
    std::array<int, 6> startingStats{}; // Combat … Loyalty
    std::array<int, 5> proficiencies{}; // Combat … Leadership, 0 = none
    LocalizedText description;
    SourcePlace where;
};

struct MissionTypeDefinition {
    std::string name;
    int category = 0;
    std::vector<int> requiredStats; // statistic values, 1 … 6, in authored order
    std::vector<LocalizedText> descriptions;
    SourcePlace where;
};

struct DifficultyRowDefinition {
    int day = 0;
    std::vector<double> probabilities;
    SourcePlace where;
};

// The generator's authored settings; the initial values are the generator's defaults.
struct GeneratorDefinition {
    int numberOfCharactersAvailable = 5;
    int daysInAWeek = 6;
    int minCharactersPerMission = 1;
    int maxCharactersPerMission = 3;
    int minDaysPerMission = 1;
    int maxDaysPerMission = 6;
    double targetManpowerLowerRangeMod = 0.0;
    double targetManpowerUpperRangeMod = 0.2;
    std::vector<double> maxCharactersProb{0.6, 0.3, 0.1};
    std::vector<double> missionTypesProb{0.75, 0.2, 0.05};
    double amountToReduceChosenTypeProb = 0.5;
    double baseRewardModifier = 0.1;
    double baseCostModifier = 0.1;
    double baseCostMultiplier = 0.5;
    double chooseSameRewardResProb = 0.1;
    double notIssuedCostProb = 0.75;
    double notIssuedCostProbModifier = 0.05;
    double notIssuedCostModifier = 1.3;
    double trainingMissionProb = 0.2;
    std::vector<int> costList;
    std::vector<int> rewardList;
    std::vector<DifficultyRowDefinition> difficultyTable;
    std::string file;
};

struct TutorialMissionDefinition {
    std::vector<std::string> types; // mission type names, the first names the mission
    int difficulty = 1;
    int maxCharacters = 1;
    int duration = 1;
    int startingDay = 0;
    int row = 0;
    int daysOccupied = 0; // day flags, Monday = 1 … Saturday = 32
    ResourceAmounts reward{};
    ResourceAmounts cost{};
    ResourceAmounts notIssuedCost{};
    bool isTraining = false;
    SourcePlace where;
};

struct TutorialWeekDefinition {
    int gameDay = 0;
    std::vector<TutorialMissionDefinition> missions;
    SourcePlace where;
};

// One tutorial window. Its next button closes the open windows and then calls `next`: another window,
// or -2 to uncover the whole mission window; without `next` the button only closes.
struct TutorialWindowDefinition {
    int number = 0;
    std::string textKey;
    std::optional<int> next;
    std::vector<int> liftsMasks;    // masks of the mission window lifted while the window shows
    std::optional<int> pointerMask; // the pointer points at this mask's area …
    std::string pointerSpot;        // … or at this named spot of the screen ("" for no pointer)
    SourcePlace where;
};

struct TutorialWindowsDefinition {
    std::vector<std::string> masks; // the mission window's masks, by index
    std::vector<TutorialWindowDefinition> windows;
    std::string file;
};

// The game state's authored starting values.
struct GameSettingsDefinition {
    ResourceAmounts startingResources{100, 100, 100};
    std::vector<std::string> startingCharacters;
    int startingGameDay = -2;
    std::string mainMenuEvent = "MM";
    std::string managementEvent = "MP";
    std::string actionEvent = "AP";
    std::string introEvent = "GI";
    int language = 1;           // the language before preferences are read, EN = 1 … PT = 6
    int maxChoicesPerScene = 4; // choice buttons of the episode screen
    std::string file;
};

struct TagDefinition {
    int number = 0;
    std::string name;
    std::string meaning;
    SourcePlace where;
};

struct ChoiceDefinition {
    LocalizedText text;
    bool isLastScene = false;
    int nextScene = 0;   // for a choice that stays in the episode
    int nextEpisode = 0; // for a choice that ends it: the next-episode rule
    std::array<int, 6> requiredStats{};
    std::array<int, 4> titles{};
    ResourceAmounts resources{};
    std::vector<std::pair<int, int>> tagsModifiers; // as authored: tag number → amount
    std::vector<std::pair<int, int>> tagsChecks;    // as authored: tag number → check value
    std::string characterToAdd;
    std::string characterToRemove;
    SourcePlace where;
};

struct SceneDefinition {
    int id = 0;
    std::string picture;
    int musicMood = 0;
    int musicIntensity = 0;
    LocalizedText text;
    std::vector<ChoiceDefinition> choices;
    SourcePlace where;
};

struct EpisodeDefinition {
    int chapter = 0;
    int episode = 0;
    LocalizedText title;
    LocalizedText intro;
    int requiredNumberOfCharacters = 0;
    std::vector<std::string> requiredNamedCharacters;
    int musicMood = 0;
    int musicIntensity = 0;
    std::vector<SceneDefinition> scenes;
    std::string file;
};

struct PictureDefinition {
    std::string name;
    std::string svg;
    int width = 0;
    int height = 0;
    std::vector<std::string> labels;
    SourcePlace where;
};

struct SoundDefinition {
    std::string name;
    SourcePlace where;
};

// A name one content file uses to refer to something another file defines (a picture, a text key).
struct NamedReference {
    std::string name;
    SourcePlace where;
};

// Everything read from one content folder.
struct ContentDefinitions {
    std::string folder;
    std::vector<TextEntryDefinition> texts;
    std::vector<CharacterDefinition> characters;
    std::vector<MissionTypeDefinition> missionTypes;
    GeneratorDefinition generator;
    std::vector<TutorialWeekDefinition> tutorialWeeks;
    TutorialWindowsDefinition tutorialWindows;
    GameSettingsDefinition game;
    std::vector<TagDefinition> tags;
    std::vector<EpisodeDefinition> episodes; // ordered by chapter, then episode
    std::vector<PictureDefinition> pictures;
    std::vector<SoundDefinition> sounds;
    bool hasAudioBank = false;
    // What the screen layouts name: pictures ("sprite"), text keys (a label's "key") and music events
    // ("music").
    std::vector<NamedReference> screenPictures;
    std::vector<NamedReference> screenTextKeys;
    std::vector<NamedReference> screenMusic;
    // The rich-text styles of screens/styles.json ("text"), when that file exists.
    std::optional<std::set<std::string>> textStyles;
};

} // namespace turf
