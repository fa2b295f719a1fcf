#pragma once

#include "core/NarrativeScene.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace turf {

class GameManagerMono;

// A place of the game an author can start at: the beginning of an episode (its chapter recap), a
// scene of an episode, or the intro of a management week.
struct StartPlace {
    std::int32_t chapter = 0;
    std::int32_t episode = 0;
    // 0: the episode's beginning.
    std::int32_t scene = 0;
    // Above 0: the intro of that week (the number the week intro shows) instead of an episode.
    std::int32_t week = 0;

    // "chapter 5 episode 2 scene 1", "chapter 3 episode 1", "week 8".
    std::string Describe() const;
};

// Brings a new game to a place by playing it there by the rules alone, so that a scene or a week can be
// looked at without playing an hour: the story by the seeded story player, the weeks in between staffed
// carefully and resolved as the results screen resolves them. The roster, tags, titles, resources,
// played episodes and week are then what such a play-through holds at that point.
class DebugStart {
public:
    DebugStart() = delete;

    // Seeded plays tried, from the given seed on, before giving up on a place: a play can lose the
    // game or take a branch of the story that never reaches the place.
    static constexpr int ATTEMPTS = 200;

    // "CHAPTER.EPISODE", "CHAPTER.EPISODE.SCENE" or "week:N", every number a whole number from 1; the
    // error says what is wrong otherwise.
    static std::optional<StartPlace> Parse(std::string_view text, std::string& error);

    struct Result {
        // Empty when the game stands at the place.
        std::string error;
        // The scene to open, for a scene of an episode; null otherwise.
        const NarrativeScene* scene = nullptr;
        // The seed of the play that got there, with its weeks resolved and episodes finished.
        std::uint64_t seed = 0;
        int weeks = 0;
        int episodes = 0;
        bool Ok() const { return error.empty(); }
    };

    // Plays a new game on `game` to `place` (seeds `seed`, `seed` + 1, … until a play gets there) and
    // leaves it there: before the episode's chapter recap; at the scene, its party picked and the
    // scenes before it read; or before the week's planning. The error names a place the story does
    // not have or no play reached, and the game is then a new game.
    static Result Prepare(GameManagerMono& game, const StartPlace& place, std::uint64_t seed);

private:
    static Result PlayTo(GameManagerMono& game, const StartPlace& place, std::uint64_t seed);
};

} // namespace turf
