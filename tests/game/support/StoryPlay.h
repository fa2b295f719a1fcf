#pragma once

// Plays whole games of the shipped story by the rules alone, no screen: the party is drawn from the
// roster, every scene's choice is drawn among those the player could tap, weighted towards one title
// each game, and a management week stands in as the game day moving on with the week's takings.

#include "content/LoadedContent.h"
#include "core/RandomHelper.h"
#include "game/ChoiceRules.h"
#include "game/EpisodeProgression.h"
#include "game/GameManagerMono.h"

#include <algorithm>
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

inline std::string Where(const NarrativeEpisode& episode, const NarrativeScene& scene) {
    return "chapter " + std::to_string(episode.Chapter()) + " episode " + std::to_string(episode.Episode()) +
           " scene " + std::to_string(scene.SceneID());
}

// Plays one game from a new game to its end. `weeklyTakings` is added to every resource per week.
inline StoryPlayResult PlayStory(GameManagerMono& game, const CharactersContainer& allCharacters,
                                 std::uint32_t seed, std::int32_t weeklyTakings = 15) {
    std::mt19937 random(seed);
    RandomHelper::SetSeed(seed);
    game.SetupGame();
    const Title favourite = static_cast<Title>(1 + random() % 4);
    StoryPlayResult result;
    constexpr int MAX_EPISODES = 200;
    constexpr int MAX_SCENES = 500;
    while (NarrativeEpisode* episode = game.CurrentEpisode()) {
        if (++result.episodesPlayed > MAX_EPISODES) {
            result.stuck = "the story does not end";
            return result;
        }
        if (episode->Chapter() == 5 && result.chapterFiveOpening == 0) {
            result.chapterFiveOpening = episode->Episode();
        }
        // The party: the required number, drawn from the roster.
        std::vector<Character*> roster = game.Characters();
        std::shuffle(roster.begin(), roster.end(), random);
        roster.resize(std::min<std::size_t>(roster.size(),
                                            static_cast<std::size_t>(std::max(0, episode->RequiredNumberOfCharacters()))));
        game.SetEpisodeSelectedCharacters(roster);

        const NarrativeScene* scene = &episode->Scenes().front();
        Titles& running = episode->GainedTitles();
        for (int played = 0;; ++played) {
            if (played > MAX_SCENES) {
                result.stuck = Where(*episode, *scene) + ": the episode does not end";
                return result;
            }
            ++result.scenesPlayed;
            const auto takeable = ChoiceRules::TakeableChoices(*scene, game.EpisodeSelectedCharacters(),
                                                               game.Resources(), game.Tags());
            if (takeable.empty()) {
                result.stuck = Where(*episode, *scene) + ": no choice the player can take";
                return result;
            }
            std::vector<double> weights;
            for (std::size_t i : takeable) {
                const int points = scene->Choices()[i].TitlesValues().ValueOf(favourite);
                weights.push_back(1.0 + 3.0 * std::max(0, points));
            }
            std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
            const NarrativeSceneChoice& choice = scene->Choices()[takeable[pick(random)]];
            if (const std::string problem = EpisodeProgression::CheckChoice(*episode, choice); !problem.empty()) {
                result.stuck = problem;
                return result;
            }
            EpisodeProgression::ApplyChoice(game, running, choice, allCharacters);
            if (choice.IsLastScene()) {
                result.lastChapter = episode->Chapter();
                result.lastEpisode = episode->Episode();
                EpisodeProgression::EndEpisode(game, choice, scene->SceneID());
                break;
            }
            scene = EpisodeProgression::NextScene(*episode, choice);
        }
        if (game.CurrentEpisode() != nullptr && game.IsNextMPPhaseActive()) {
            game.SetGameDay(game.GameDay() + 1);
            game.Resources().AddResources(weeklyTakings, weeklyTakings, weeklyTakings);
        }
    }
    return result;
}

} // namespace turf::testing
