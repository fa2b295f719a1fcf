#pragma once

// The game's authored content built into the game's records, ready for the game state to take: the text
// table, every character, mission type and episode, the generator with its tables, the tutorial weeks and
// windows, the starting values, the story tags, the pictures and the sound events. One object owns it
// all; the records point at each other inside it (missions at mission types, episodes at characters), so
// it is neither copied nor moved once built.

#include "content/ContentDefinitions.h"
#include "core/Character.h"
#include "core/CharactersContainer.h"
#include "core/EpisodesContainer.h"
#include "core/GameText.h"
#include "core/Language.h"
#include "core/MissionTypesList.h"
#include "core/PlayerResources.h"
#include "game/GameAuthoredValues.h"
#include "generation/MissionsGenerator.h"
#include "generation/TutorialMissions.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace turf {

// The game state's authored starting values.
struct GameSettings {
    PlayerResources startingResources{100, 100, 100};
    // The roster of a new game, in order; they point into LoadedContent::characters.
    std::vector<Character*> startingCharacters;
    std::int32_t startingGameDay = -2;
    // Names of the four music events: main menu, management phase, action phase, game intro.
    std::string MMEvent = "MM";
    std::string MPEvent = "MP";
    std::string APEvent = "AP";
    std::string GIEvent = "GI";
    // The language shown before the preferences are read.
    Language language = Language::EN;
    // Choice buttons of the episode screen.
    std::int32_t maxChoicesPerScene = 4;
};

// A story tag as the story declares it: its number and what it records.
struct StoryTag {
    std::int32_t number = 0;
    std::string name;
    std::string meaning;
};

// A picture of the asset index.
struct PictureEntry {
    std::string name;
    std::string svg; // relative to the art folder
    int width = 0;
    int height = 0;
    std::vector<std::string> labels; // episode labels such as "C01E02"
};

struct LoadedContent {
    LoadedContent() = default;
    // Takes the records that cannot be filled after they are made.
    LoadedContent(GameTextWrapper texts, std::vector<std::unique_ptr<Character>> allCharacters,
                  std::vector<std::unique_ptr<MissionType>> allMissionTypes,
                  std::vector<std::unique_ptr<NarrativeEpisode>> allEpisodes)
        : gameTexts(std::move(texts)), characters(std::move(allCharacters)),
          missionTypes(std::move(allMissionTypes)), episodes(std::move(allEpisodes)) {}
    LoadedContent(const LoadedContent&) = delete;
    LoadedContent& operator=(const LoadedContent&) = delete;

    GameText gameTexts;
    CharactersContainer characters;
    MissionTypesList missionTypes;
    // Settings, tables and the manpower table, pointing at `missionTypes`.
    MissionsGenerator generator;
    // One list per tutorial week, earliest first: list i is played on game day startingGameDay + 1 + i,
    // so the last one on game day 0.
    std::vector<TutorialMissions> tutorialWeeks;
    // The windows in number order and the mission window's masks, as authored.
    TutorialWindowsDefinition tutorialWindows;
    GameSettings game;
    // Tags 1..N in number order; every choice's tag tables list exactly these numbers.
    std::vector<StoryTag> tags;
    EpisodesContainer episodes;
    std::vector<PictureEntry> pictures;
    // Event names of the audio bank; empty when the content has no bank.
    std::vector<std::string> soundEvents;

    // The missions of the tutorial week of `gameDay`; nullptr when that week is generated.
    TutorialMissions* TutorialWeekFor(std::int32_t gameDay);

    // What the game state is made from: the starting values and the content it observes (which must
    // outlive it).
    GameAuthoredValues AuthoredValues();
};

} // namespace turf
