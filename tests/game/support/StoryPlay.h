#pragma once

// Plays whole games of the shipped story by the rules alone, no screen: the party is drawn from the
// roster, every scene's choice is drawn among those the player could tap, weighted towards one title
// each game, and a management week stands in as the game day moving on with the week's takings.

#include "content/LoadedContent.h"
#include "core/RandomHelper.h"
#include "game/GameManagerMono.h"
#include "game/StoryPlayer.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace turf::testing {

struct StoryPlayResult {
    // The last episode played (chapter 7 episode 5 to 12 for a finished story).
    std::int32_t lastChapter = 0;
    std::int32_t lastEpisode = 0;
    // The episode chapter 5 opened on (0 when the game did not get there).
    std::int32_t chapterFiveOpening = 0;
    int episodesPlayed = 0;
    int scenesPlayed = 0;
    // Why the game could not go on (a scene without a choice the player could take), or empty.
    std::string stuck;
};

// Plays one game from a new game to its end. `weeklyTakings` is added to every resource per week.
inline StoryPlayResult PlayStory(GameManagerMono& game, const CharactersContainer& allCharacters,
                                 std::uint32_t seed, std::int32_t weeklyTakings = 15) {
    std::mt19937 random(seed);
    RandomHelper::SetSeed(seed);
    game.SetupGame();
    const Title favourite = StoryPlayer::DrawFavourite(random);
    StoryPlayResult result;
    constexpr int MAX_EPISODES = 200;
    while (NarrativeEpisode* episode = game.CurrentEpisode()) {
        if (++result.episodesPlayed > MAX_EPISODES) {
            result.stuck = "the story does not end";
            return result;
        }
        if (episode->Chapter() == 5 && result.chapterFiveOpening == 0) {
            result.chapterFiveOpening = episode->Episode();
        }
        const StoryPlayer::EpisodeResult played = StoryPlayer::PlayEpisode(game, allCharacters, random, favourite);
        result.scenesPlayed += played.scenesPlayed;
        if (!played.stuck.empty()) {
            result.stuck = played.stuck;
            return result;
        }
        result.lastChapter = played.chapter;
        result.lastEpisode = played.episode;
        if (game.CurrentEpisode() != nullptr && game.IsNextMPPhaseActive()) {
            game.SetGameDay(game.GameDay() + 1);
            game.Resources().AddResources(weeklyTakings, weeklyTakings, weeklyTakings);
        }
    }
    return result;
}

} // namespace turf::testing
