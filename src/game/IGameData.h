#pragma once

#include "core/Character.h"
#include "core/Event.h"
#include "core/GameText.h"
#include "core/Language.h"
#include "core/Mission.h"
#include "core/NarrativeEpisode.h"
#include "core/PlayerResources.h"
#include "core/PlayerTags.h"
#include "core/Titles.h"
#include "game/IFileSystem.h"
#include "game/SavingManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace turf {

// The game in progress as every screen sees it. Screens receive it when they are created and read it
// each time they need something: the tag and title records and the roster list are replaced by a new
// game, so nobody keeps them. Accessors are plain reads and writes: none checks, copies or notifies.
class IGameData {
public:
    virtual ~IGameData() = default;

    // The text table of all languages.
    virtual const GameText& GameTexts() const = 0;
    // The language every text is shown in. Writing it does not raise LanguageChanged.
    virtual turf::Language Language() const = 0;
    virtual void SetLanguage(turf::Language language) = 0;
    // The organisation's money, thugs and respect; the record stays the same object for the whole run.
    virtual PlayerResources& Resources() = 0;
    virtual void SetResources(const PlayerResources& resources) = 0;
    virtual PlayerTags& Tags() = 0;
    virtual void SetTags(PlayerTags tags) = 0;
    virtual turf::Titles& Titles() = 0;
    virtual void SetTitles(turf::Titles titles) = 0;
    // The roster, in roster order.
    virtual std::vector<Character*>& Characters() = 0;
    virtual void SetCharacters(std::vector<Character*> characters) = 0;
    // The party picked for the current episode.
    virtual std::vector<Character*>& EpisodeSelectedCharacters() = 0;
    virtual void SetEpisodeSelectedCharacters(std::vector<Character*> characters) = 0;
    // The current week's missions: the list the planning screen handed over (the generator's or a
    // tutorial week's). SetMissions points at that list; it must outlive its use.
    virtual std::vector<Mission>& Missions() = 0;
    virtual void SetMissions(std::vector<Mission>& missions) = 0;
    // Every episode in content order (the episodes container's own list).
    virtual const std::vector<NarrativeEpisode*>& EpisodesList() const = 0;
    virtual void SetEpisodesList(const std::vector<NarrativeEpisode*>& episodes) = 0;
    // The episode to be played next, or being played.
    virtual NarrativeEpisode* CurrentEpisode() const = 0;
    virtual void SetCurrentEpisode(NarrativeEpisode* episode) = 0;
    // The episode finished last; nullptr in a new game.
    virtual NarrativeEpisode* PreviousEpisode() const = 0;
    virtual void SetPreviousEpisode(NarrativeEpisode* episode) = 0;
    // The week counter: 0 and below are the tutorial weeks.
    virtual std::int32_t GameDay() const = 0;
    virtual void SetGameDay(std::int32_t gameDay) = 0;
    // A management week follows the current episode.
    virtual bool IsNextMPPhaseActive() const = 0;
    virtual void SetIsNextMPPhaseActive(bool active) = 0;
    // At the end of the last resolved week some resource stood at 0 or less.
    virtual bool HasAnyResourceReachedZero() const = 0;
    virtual void SetHasAnyResourceReachedZero(bool reached) = 0;
    // The state came from the save file and nothing has been saved since.
    virtual bool IsGameLoaded() const = 0;
    virtual void SetIsGameLoaded(bool loaded) = 0;
    // The save point of the last save written or read.
    virtual turf::SavingManager SavingManager() const = 0;

    // Every label and picture refills itself in the current language.
    virtual Event<>& LanguageChanged() = 0;
    // A new game replaced the old one (or the saves were wiped).
    virtual Event<>& GameReset() = 0;
    // A saved game was read in, just before the game switches to where it resumes.
    virtual Event<>& GameLoaded() = 0;
    // The save file could not be written or no saved copy could be read; the text says which file and
    // what is wrong, for the player. The game goes on as it was.
    virtual Event<const std::string&>& SaveFileProblem() = 0;

    // A new game over the current one: both saves deleted, a fresh set-up, GameReset.
    virtual void ResetGame() = 0;
    // A save request from a save point; MPMain and APMain are ignored. Fails (and raises
    // SaveFileProblem) when the file cannot be written; the previous save then stays as it was.
    virtual FileResult SaveGame(turf::SavingManager manager) = 0;
    // Continues the saved game: reads the newest save that loads (the backup when the save is damaged,
    // in which case the successful result's text says what was wrong with the save), then resumes at
    // the screen of its save point. When no copy loads, nothing changes and the result (and
    // SaveFileProblem) says why.
    virtual FileResult LoadGame() = 0;
    // Deletes both saves and raises GameReset, without setting up a new game.
    virtual void CleanData() = 0;
    // Deletes both saves and nothing else: the game in progress goes on, but can no longer be continued
    // from a save (a lost game). A missing file is not an error.
    virtual FileResult DeleteSaves() = 0;
};

} // namespace turf
