#include "game/StoryPlayer.h"

#include "game/ChoiceRules.h"
#include "game/EpisodeProgression.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace turf {

std::string StoryPlayer::Where(const NarrativeEpisode& episode, const NarrativeScene& scene) {
    return "chapter " + std::to_string(episode.Chapter()) + " episode " + std::to_string(episode.Episode()) +
           " scene " + std::to_string(scene.SceneID());
}

Title StoryPlayer::DrawFavourite(std::mt19937& random) {
    return static_cast<Title>(1 + random() % 4);
}

StoryPlayer::EpisodeResult StoryPlayer::PlayEpisode(IGameData& game, const CharactersContainer& allCharacters,
                                                    std::mt19937& random, Title favourite) {
    return PlayEpisode(game, allCharacters, random, favourite, Steering{});
}

StoryPlayer::EpisodeResult StoryPlayer::PlayEpisode(IGameData& game, const CharactersContainer& allCharacters,
                                                    std::mt19937& random, Title favourite,
                                                    const Steering& steering) {
    NarrativeEpisode& episode = *game.CurrentEpisode();
    EpisodeResult result;
    result.chapter = episode.Chapter();
    result.episode = episode.Episode();
    // The party: the required number, drawn from the roster.
    std::vector<Character*> roster = game.Characters();
    std::shuffle(roster.begin(), roster.end(), random);
    roster.resize(std::min<std::size_t>(
        roster.size(), static_cast<std::size_t>(std::max(0, episode.RequiredNumberOfCharacters()))));
    game.SetEpisodeSelectedCharacters(roster);

    constexpr int MAX_SCENES = 500;
    const NarrativeScene* scene = &episode.Scenes().front();
    Titles& running = episode.GainedTitles();
    std::vector<double> weights;
    for (int played = 0;; ++played) {
        if (played > MAX_SCENES) {
            result.stuck = Where(episode, *scene) + ": the episode does not end";
            return result;
        }
        if (steering.stopAtScene != 0 && scene->SceneID() == steering.stopAtScene) {
            result.stopped = true;
            return result;
        }
        ++result.scenesPlayed;
        auto takeable = ChoiceRules::TakeableChoices(*scene, game.EpisodeSelectedCharacters(),
                                                     game.Resources(), game.Tags());
        if (steering.prefer) {
            decltype(takeable) preferred;
            std::copy_if(takeable.begin(), takeable.end(), std::back_inserter(preferred),
                         [&](std::size_t i) { return steering.prefer(scene->Choices()[i]); });
            if (!preferred.empty()) {
                takeable = std::move(preferred);
            }
        }
        if (takeable.empty()) {
            result.stuck = Where(episode, *scene) + ": no choice the player can take";
            return result;
        }
        weights.clear();
        for (std::size_t i : takeable) {
            const int points = scene->Choices()[i].TitlesValues().ValueOf(favourite);
            weights.push_back(1.0 + 3.0 * std::max(0, points));
        }
        std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
        const NarrativeSceneChoice& choice = scene->Choices()[takeable[pick(random)]];
        if (const std::string problem = EpisodeProgression::CheckChoice(episode, choice); !problem.empty()) {
            result.stuck = problem;
            return result;
        }
        EpisodeProgression::ApplyChoice(game, running, choice, allCharacters);
        if (choice.IsLastScene()) {
            EpisodeProgression::EndEpisode(game, choice, scene->SceneID());
            return result;
        }
        scene = EpisodeProgression::NextScene(episode, choice);
    }
}

} // namespace turf
