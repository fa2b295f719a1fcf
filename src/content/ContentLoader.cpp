/*
 * Turns a content folder into the records the game runs on. LoadContent reads the files into plain
 * definitions, runs the reference check over them, and passes them to BuildContent only when no
 * problem stops play. BuildContent goes from the bottom up: characters, mission types and tags
 * come first, because episodes, tutorial missions and the starting roster refer to them. The
 * finished LoadedContent owns everything, and its accessors give out pointers into itself, so
 * those pointers last only as long as it does.
 */
#include "content/ContentLoader.h"

#include "content/ContentCheck.h"
#include "content/ContentReader.h"
#include "core/Mood.h"
#include "core/Statistic.h"
#include "core/TagsWrapper.h"
#include "core/TypeCategory.h"

#include <exception>
#include <map>
#include <stdexcept>

namespace turf {

namespace {

// The languages a text has, in the game's order, with their texts.
TextWrapper ToWrapper(const LocalizedText& text) {
    // The two lists grow in step, so a language and its text share one position. A language
    // without a text is left out rather than given an empty one: a text in EN and DE alone gives
    // two keys and two values.
    std::vector<Language> keys;
    std::vector<std::string> values;
    // ReadText filled the slots by CONTENT_LANGUAGES and this loop reads them by LANGUAGES, so
    // both lists must keep the same order or texts end up under the wrong language.
    for (std::size_t i = 0; i < LANGUAGES.size(); ++i) {
        if (text.texts[i]) {
            keys.push_back(LANGUAGES[i]);
            values.push_back(*text.texts[i]);
        }
    }
    return TextWrapper(std::move(keys), std::move(values));
}

PlayerResources ToResources(const ResourceAmounts& amounts) {
    return PlayerResources(amounts[0], amounts[1], amounts[2]);
}

// A choice's requirements pass no proficiencies and get five zeros, which is "None" for each
// statistic. The casts rely on the position of a name in its CONTENT_ list being the value of the
// enumeration.
Statistics ToStatistics(const std::array<int, 6>& values, const std::array<int, 5>& profs = {}) {
    return Statistics(values[0], values[1], values[2], values[3], values[4], values[5],
                      static_cast<CombatProficiency>(profs[0]), static_cast<ThieveryProficiency>(profs[1]),
                      static_cast<OratoryProficiency>(profs[2]), static_cast<ToughnessProficiency>(profs[3]),
                      static_cast<LeadershipProficiency>(profs[4]));
}

// A choice's tag table over every declared tag, in number order: the authored amount where the choice
// names the tag, 0 elsewhere. Every choice thus lists the same tag numbers as the first one, from which
// a new game sizes the player's tags.
TagsWrapper ExpandTags(const std::vector<std::pair<int, int>>& authored, const std::vector<StoryTag>& tags) {
    std::vector<std::int32_t> keys;
    std::vector<std::int32_t> values;
    keys.reserve(tags.size());
    values.reserve(tags.size());
    for (const auto& tag : tags) {
        std::int32_t value = 0;
        // With declared tags 1, 2 and 3, an authored {2: 5} gives the values 0, 5, 0. A number
        // that no declared tag has never reaches the table, and when two keys give the same number
        // ("2" and "02") the later amount wins.
        for (const auto& [number, amount] : authored) {
            if (number == tag.number) {
                value = amount;
            }
        }
        keys.push_back(tag.number);
        values.push_back(value);
    }
    return TagsWrapper(std::move(keys), std::move(values));
}

// Copies the plain settings only; BuildContent gives the cost list, reward list and difficulty
// table to the generator through setters of their own. A new setting needs a field in the
// definition, a line in ReadGenerator and a line here, or its authored value never reaches the
// generator.
MissionsGeneratorSettings ToSettings(const GeneratorDefinition& g) {
    MissionsGeneratorSettings s;
    s.numberOfCharactersAvailable = g.numberOfCharactersAvailable;
    s.daysInAWeek = g.daysInAWeek;
    s.minCharactersPerMission = g.minCharactersPerMission;
    s.maxCharactersPerMission = g.maxCharactersPerMission;
    s.minDaysPerMission = g.minDaysPerMission;
    s.maxDaysPerMission = g.maxDaysPerMission;
    s.targetManpowerLowerRangeMod = g.targetManpowerLowerRangeMod;
    s.targetManpowerUpperRangeMod = g.targetManpowerUpperRangeMod;
    s.maxCharactersProb = g.maxCharactersProb;
    s.missionTypesProb = g.missionTypesProb;
    s.amountToReduceChosenTypeProb = g.amountToReduceChosenTypeProb;
    s.baseRewardModifier = g.baseRewardModifier;
    s.baseCostModifier = g.baseCostModifier;
    s.baseCostMultiplier = g.baseCostMultiplier;
    s.chooseSameRewardResProb = g.chooseSameRewardResProb;
    s.notIssuedCostProb = g.notIssuedCostProb;
    s.notIssuedCostProbModifier = g.notIssuedCostProbModifier;
    s.notIssuedCostModifier = g.notIssuedCostModifier;
    s.trainingMissionProb = g.trainingMissionProb;
    return s;
}

} // namespace

// With three lists, day 0 gives index 2, day -2 gives index 0, and day -3 gives -1 and so nullptr.
// The sum is done in 64 bits so that no 32-bit day can overflow it. Without any list every day
// gives nullptr.
TutorialMissions* LoadedContent::TutorialWeekFor(std::int32_t gameDay) {
    // The last list serves game day 0, the one before it game day -1, and so on.
    const std::int64_t index = std::int64_t(gameDay) + std::int64_t(tutorialWeeks.size()) - 1;
    if (gameDay > 0 || index < 0 || index >= std::int64_t(tutorialWeeks.size())) {
        return nullptr;
    }
    return &tutorialWeeks[static_cast<std::size_t>(index)];
}

// The values point at this object's own members, and the starting characters are pointers to
// characters it owns, so it must stay in place and alive while they are in use.
GameAuthoredValues LoadedContent::AuthoredValues() {
    GameAuthoredValues values;
    values.gameTexts = &gameTexts;
    values.charactersContainer = &characters;
    values.episodesContainer = &episodes;
    values.startingResources = game.startingResources;
    values.startingCharacters = game.startingCharacters;
    values.gameDay = game.startingGameDay;
    values.language = game.language;
    values.MMEvent = game.MMEvent;
    values.MPEvent = game.MPEvent;
    values.APEvent = game.APEvent;
    values.GIEvent = game.GIEvent;
    values.generator = &generator;
    values.tutorialWeeks = &tutorialWeeks;
    return values;
}

// The records are first built in local lists, then moved into one heap object that the rest of the
// function fills in. Each piece is always held by a local or by that object, so an exception at
// any step releases everything built so far.
std::unique_ptr<LoadedContent> BuildContent(const ContentDefinitions& d) {
    std::vector<std::string> ids;
    std::vector<TextWrapper> texts;
    ids.reserve(d.texts.size());
    texts.reserve(d.texts.size());
    for (const auto& entry : d.texts) {
        ids.push_back(entry.id);
        texts.push_back(ToWrapper(entry.text));
    }

    // The records own their objects through unique pointers, so the pointers taken here stay valid once
    // the records hold them.
    std::vector<std::unique_ptr<Character>> characters;
    std::map<std::string, Character*, std::less<>> characterByName;
    for (const auto& def : d.characters) {
        // The starting statistics go in twice, inside the character data and as an argument of
        // their own. Both are built from the same definition, so they begin equal.
        characters.push_back(std::make_unique<Character>(
            def.portrait, def.portraitSelected, def.portraitInfo,
            CharacterData(def.name, ToStatistics(def.startingStats, def.proficiencies),
                          ToWrapper(def.description)),
            ToStatistics(def.startingStats, def.proficiencies)));
        // emplace keeps the first entry, so of two characters with one name the lookup finds the
        // earlier.
        characterByName.emplace(def.name, characters.back().get());
    }
    const auto findCharacter = [&](const std::string& name, const char* who) {
        const auto it = characterByName.find(name);
        if (it == characterByName.end()) {
            throw std::invalid_argument(std::string(who) + " names the unknown character \"" + name + "\"");
        }
        return it->second;
    };

    std::vector<std::unique_ptr<MissionType>> types;
    for (const auto& def : d.missionTypes) {
        std::vector<Statistic> stats;
        for (int stat : def.requiredStats) {
            // The reader has already stored statistics as 1 to 6, so the value is cast as it
            // stands.
            stats.push_back(static_cast<Statistic>(stat));
        }
        std::vector<TextWrapper> descriptions;
        for (const auto& description : def.descriptions) {
            descriptions.push_back(ToWrapper(description));
        }
        types.push_back(std::make_unique<MissionType>(def.name, static_cast<TypeCategory>(def.category),
                                                      std::move(stats), std::move(descriptions)));
    }

    std::vector<StoryTag> tags;
    for (const auto& tag : d.tags) {
        tags.push_back({tag.number, tag.name, tag.meaning});
    }

    std::vector<std::unique_ptr<NarrativeEpisode>> episodes;
    for (const auto& e : d.episodes) {
        std::vector<NarrativeScene> scenes;
        for (const auto& s : e.scenes) {
            std::vector<NarrativeSceneChoice> choices;
            for (const auto& ch : s.choices) {
                // The number that does not apply is forced to 0: a choice that ends its episode
                // with rule -5 passes scene 0, true and -5, while one leading to scene 17 passes
                // 17, false and 0.
                choices.emplace_back(ch.isLastScene ? 0 : ch.nextScene, ch.isLastScene,
                                     ch.isLastScene ? ch.nextEpisode : 0, ToWrapper(ch.text),
                                     ExpandTags(ch.tagsModifiers, tags), ExpandTags(ch.tagsChecks, tags),
                                     ToStatistics(ch.requiredStats),
                                     Titles(ch.titles[0], ch.titles[1], ch.titles[2], ch.titles[3]),
                                     ToResources(ch.resources), ch.characterToAdd, ch.characterToRemove);
            }
            scenes.emplace_back(s.id, s.picture, ToWrapper(s.text), std::move(choices),
                                static_cast<Mood>(s.musicMood), s.musicIntensity);
        }
        std::vector<Character*> named;
        for (const auto& name : e.requiredNamedCharacters) {
            named.push_back(findCharacter(name, "an episode"));
        }
        episodes.push_back(std::make_unique<NarrativeEpisode>(
            e.chapter, e.episode, ToWrapper(e.title), ToWrapper(e.intro), std::move(scenes),
            e.requiredNumberOfCharacters, std::move(named), static_cast<Mood>(e.musicMood),
            e.musicIntensity));
    }

    // From here on the local lists have been moved from. Later steps must go through `c`, or
    // through characterByName, whose pointers still lead to the same objects.
    auto content =
        std::make_unique<LoadedContent>(GameTextWrapper(std::move(ids), std::move(texts)),
                                        std::move(characters), std::move(types), std::move(episodes));
    LoadedContent& c = *content;
    // The tags can be moved only after the episodes are built, since ExpandTags reads the list
    // twice for each choice.
    c.tags = std::move(tags);
    // The text table is built at once, so that a broken table shows now and not on the first screen.
    c.gameTexts.Text();

    std::vector<DayDifficulty> rows;
    for (const auto& row : d.generator.difficultyTable) {
        rows.emplace_back(row.day, row.probabilities);
    }
    c.generator.SetSettings(ToSettings(d.generator));
    // The generator keeps working with the mission types of this same heap object. Handing the
    // unique pointer to the caller does not move the object, so the address stays good.
    c.generator.SetMissionTypeList(&c.missionTypes);
    c.generator.SetCostList(CostList(d.generator.costList));
    c.generator.SetRewardList(RewardList(d.generator.rewardList));
    c.generator.SetDiffTable(DifficultyTable(std::move(rows)));
    // Validation comes after all the setters, so that it sees the complete configuration, and
    // before OnEnable, so that a refused configuration is never enabled. Only the first complaint
    // goes into the exception.
    if (const auto problems = c.generator.Validate(); !problems.empty()) {
        throw std::invalid_argument("the mission generator refuses its settings: " + problems.front());
    }
    c.generator.OnEnable();

    for (const auto& week : d.tutorialWeeks) {
        std::vector<Mission> missions;
        for (const auto& m : week.missions) {
            std::vector<const MissionType*> missionTypes;
            for (const auto& name : m.types) {
                // The lookup uses the content's own list because `types` is empty by now, and the
                // pointers found must belong to the object that the missions will live in.
                const MissionType* type = c.missionTypes.FindByName(name);
                if (type == nullptr) {
                    throw std::invalid_argument("a tutorial mission names the unknown type \"" + name + "\"");
                }
                missionTypes.push_back(type);
            }
            // The eighth argument is worked out, not authored: 3 days for 2 characters gives 6.
            // maxCharacters goes before difficulty here, the reverse of their order in the
            // definition; both are plain integers, so the compiler would not notice a swap.
            missions.emplace_back(ToResources(m.reward), ToResources(m.cost), ToResources(m.notIssuedCost),
                                  std::move(missionTypes), m.maxCharacters, m.difficulty, m.duration,
                                  m.duration * m.maxCharacters, m.startingDay, m.row,
                                  static_cast<Day>(m.daysOccupied), m.isTraining);
        }
        // The week's gameDay is not carried over. TutorialWeekFor finds a list by counting back
        // from the end, so the weeks must be authored in day order with day 0 last.
        c.tutorialWeeks.emplace_back(std::move(missions));
    }

    c.tutorialWindows = d.tutorialWindows;

    c.game.startingResources = ToResources(d.game.startingResources);
    for (const auto& name : d.game.startingCharacters) {
        c.game.startingCharacters.push_back(findCharacter(name, "the starting roster"));
    }
    c.game.startingGameDay = d.game.startingGameDay;
    c.game.MMEvent = d.game.mainMenuEvent;
    c.game.MPEvent = d.game.managementEvent;
    c.game.APEvent = d.game.actionEvent;
    c.game.GIEvent = d.game.introEvent;
    c.game.language = static_cast<Language>(d.game.language);
    c.game.maxChoicesPerScene = d.game.maxChoicesPerScene;

    for (const auto& p : d.pictures) {
        c.pictures.push_back({p.name, p.svg, p.width, p.height, p.labels});
    }
    for (const auto& sound : d.sounds) {
        c.soundEvents.push_back(sound.name);
    }
    return content;
}

ContentLoadResult LoadContent(const std::filesystem::path& folder) {
    ContentLoadResult result;
    const ContentReader reader(folder);
    const ContentDefinitions definitions = reader.ReadAll(result.problems);
    // ReadAll has already reported a missing folder. Checking the empty definitions it returns
    // would only add problems that follow from that one.
    if (std::filesystem::is_directory(folder)) {
        ContentCheck(definitions, folder).Run(result.problems);
    }
    // Returning here leaves the content null, so Ok() is false. Problems added as unfinished do
    // not count, and the build goes ahead with them still listed.
    if (result.problems.BlocksPlay()) {
        return result;
    }
    try {
        result.content = BuildContent(definitions);
    } catch (const std::exception& error) {
        // The assignment above did not happen if BuildContent threw, so the content is still null,
        // and the problem added here is one that blocks play. No standard exception from building
        // reaches the caller.
        result.problems.Add(folder.string(), "", std::string("the content cannot be built: ") + error.what());
    }
    return result;
}

} // namespace turf
