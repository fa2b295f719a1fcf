#pragma once

#include "core/CharactersContainer.h"
#include "core/NarrativeEpisode.h"
#include "core/NarrativeScene.h"
#include "core/Title.h"
#include "game/IGameData.h"

#include <cstdint>
#include <functional>
#include <random>
#include <string>

namespace turf {

// Plays the story's episodes by the rules alone, no screen, as a seeded player would: the party is
// drawn from the roster, and every scene's choice is drawn among those the player could tap, weighted
// towards one favourite title. The story play of the tests and the balance simulator use it.
class StoryPlayer {
public:
    StoryPlayer() = delete;

    // How one episode went.
    struct EpisodeResult {
        // The chapter and episode played.
        std::int32_t chapter = 0;
        std::int32_t episode = 0;
        int scenesPlayed = 0;
        // Why the episode could not go on (a scene without a choice the player could take), or empty.
        std::string stuck;
        // The play stopped at the steering's scene, before its choice; the episode is not over.
        bool stopped = false;
    };

    // How a play is led towards a place of the story (the debug start): it stops on reaching
    // `stopAtScene` of the episode (0: never), and where any takeable choice passes `prefer`, it
    // draws among those only.
    struct Steering {
        std::int32_t stopAtScene = 0;
        std::function<bool(const NarrativeSceneChoice&)> prefer;
    };

    // "chapter C episode E scene S", for messages.
    static std::string Where(const NarrativeEpisode& episode, const NarrativeScene& scene);

    // A favourite title drawn from `random`.
    static Title DrawFavourite(std::mt19937& random);

    // Plays the current episode of `game` to its end (EndEpisode included), drawing from `random`.
    // The game must have a current episode.
    static EpisodeResult PlayEpisode(IGameData& game, const CharactersContainer& allCharacters,
                                     std::mt19937& random, Title favourite);
    static EpisodeResult PlayEpisode(IGameData& game, const CharactersContainer& allCharacters,
                                     std::mt19937& random, Title favourite, const Steering& steering);
};

} // namespace turf
