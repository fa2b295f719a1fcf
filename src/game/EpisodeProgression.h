#pragma once

#include "core/CharactersContainer.h"
#include "core/NarrativeEpisode.h"
#include "core/NarrativeScene.h"
#include "core/NarrativeSceneChoice.h"
#include "core/PlayerTags.h"
#include "core/Titles.h"
#include "game/IGameData.h"

#include <cstdint>
#include <string>

namespace turf {

// What a picked choice does to the game and where the story goes when an episode ends. The episode
// screen calls these rules and shows the result; the story play runs them without a screen.
class EpisodeProgression {
public:
    EpisodeProgression() = delete;

    // Where the flow goes once an episode has ended.
    enum class Handover {
        EndOfGame,       // no episode follows: the end-of-game screen
        StartingManager, // the next episode is chapter 1 episode 2: the screen the episode player names
        NextManager,     // the screen wired after the episode player (the title screen)
    };

    // The chapter and episode the story continues with.
    struct EpisodeNumbers {
        std::int32_t chapter = 0;
        std::int32_t episode = 0;
        bool operator==(const EpisodeNumbers&) const = default;
    };

    // Why a picked choice cannot be played, or an empty text when it can: a choice that goes on within
    // the episode must name one of its scenes. A choice refused here changes nothing.
    static std::string CheckChoice(const NarrativeEpisode& episode, const NarrativeSceneChoice& choice);

    // Applies a picked choice, in this order: its title points to the episode's running titles, its
    // resources to the organisation (each clamped at 0), the character it removes out of the roster
    // and the party, the character it adds (from every character of the game) into the roster and the
    // party, and its tag changes to the player's tags. A name that matches nobody changes nothing; a
    // character already in the roster or the party is not put there twice.
    static void ApplyChoice(IGameData& game, Titles& episodeTitles, const NarrativeSceneChoice& choice,
                            const CharactersContainer& allCharacters);

    // The scene a choice that goes on within the episode leads to: the first with its NextSceneID;
    // nullptr for an ending choice or a scene the episode does not have.
    static const NarrativeScene* NextScene(const NarrativeEpisode& episode, const NarrativeSceneChoice& choice);

    // The episode after `current` when it ends by `choice` on scene `sceneID`: NextEpisode of the
    // chapter, or chapter -NextEpisode from its first episode (chapter 5 opens on episode 2 when story
    // tag 2 is above 0); chapter 7 episode 4 leads to the episode its ending scene (39, 40 or 43) and
    // the highest of `titles` name. Ties between titles are drawn at random.
    static EpisodeNumbers NextEpisodeNumbers(const NarrativeEpisode& current, const NarrativeSceneChoice& choice,
                                             std::int32_t sceneID, const PlayerTags& tags, const Titles& titles);

    // Settles the current episode ended by `choice` on scene `sceneID`: its earned title, played, the
    // previous episode, its points added to the organisation's titles, the next episode (none at the end
    // of the game) and whether a management week comes first (always in the tutorial weeks, every other
    // time after them). Returns where the flow goes; the caller switches screens.
    static Handover EndEpisode(IGameData& game, const NarrativeSceneChoice& choice, std::int32_t sceneID);
};

} // namespace turf
