#pragma once

// What the game state is made from. The content loader fills GameAuthoredValues from the game's files
// (game.json, the characters, the episodes, the texts); the shell fills GameServices with the
// platform's implementations (audio, device, storage) and hands both to GameManagerMono, before any
// screen is created. Screens are attached afterwards with GameManagerMono::SetFlowNodes,
// SetCalendar and SetTutorialLayer.

#include "core/Character.h"
#include "core/CharactersContainer.h"
#include "core/EpisodesContainer.h"
#include "core/GameText.h"
#include "core/Language.h"
#include "core/PlayerResources.h"
#include "game/IDevice.h"
#include "game/IFileSystem.h"
#include "game/IMusicTrackFactory.h"
#include "game/ITutorialLayer.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace turf {

class MissionsGenerator;
class TutorialMissions;

// The authored values of the game state; the initial values are the defaults before content applies.
// The containers and the text table are observed and must outlive the game state.
struct GameAuthoredValues {
    const GameText* gameTexts = nullptr;
    CharactersContainer* charactersContainer = nullptr;
    EpisodesContainer* episodesContainer = nullptr;
    // Resources of a new game.
    PlayerResources startingResources{100, 100, 100};
    // The roster of a new game, in order (characters of the container).
    std::vector<Character*> startingCharacters;
    // The game day a new game starts with; -2 gives two tutorial weeks before week 1.
    std::int32_t gameDay = -2;
    // The language before the preferences are read.
    turf::Language language = turf::Language::IT;
    // Music event names of the main menu, the management phase, the action phase and the game intro.
    std::string MMEvent = "MM";
    std::string MPEvent = "MP";
    std::string APEvent = "AP";
    std::string GIEvent = "GI";
    // Carried through for the week planning screen (not used by the game state itself).
    MissionsGenerator* generator = nullptr;
    std::vector<TutorialMissions>* tutorialWeeks = nullptr;
};

// The platform's services the game state uses. The references must outlive the game state.
struct GameServices {
    IFileSystem& fileSystem;
    // The persistent data folder the save files live in.
    std::filesystem::path dataDirectory;
    IMusicTrackFactory& musicTracks;
    IDevice* device = nullptr;
    ITutorialLayer* tutorialLayer = nullptr;
};

} // namespace turf
