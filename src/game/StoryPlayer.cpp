/*
 * Plays one episode without a screen: it draws a party, then goes from scene to scene, gathering
 * the takeable choices, narrowing them by the steering, drawing one by weight and applying it
 * through EpisodeProgression. The play ends at a last-scene choice, at the steering's stop scene
 * or with a reason in `stuck`. All chance comes from the one generator passed in, so adding,
 * removing or reordering a draw changes what a seed plays.
 */
#include "game/StoryPlayer.h"

#include "game/ChoiceRules.h"
#include "game/EpisodeProgression.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <numeric>
#include <vector>

namespace turf {

namespace {

// An index drawn with a chance in proportion to its weight, exactly as std::discrete_distribution draws
// it (each weight over their sum, summed up with the last set to 1, one canonical draw looked up), so
// that plays keep their seeds' stories; `cumulative` is scratch room kept from draw to draw. A single
// weight draws nothing.
std::size_t DrawWeighted(const std::vector<double>& weights, std::vector<double>& cumulative,
                         std::mt19937& random) {
    if (weights.size() < 2) {
        return 0;
    }
    const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
    cumulative.clear();
    double running = 0.0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const double share = weights[i] / sum;
        // Weights 1 and 4 become 0.2 and 1.0 here, so a draw of 0.1 picks index 0 and 0.5 picks
        // index 1.
        running = i == 0 ? share : running + share;
        cumulative.push_back(running);
    }
    // Rounding can leave the last sum just under 1; a draw above it would then give an index past
    // the end.
    cumulative.back() = 1.0;
    const double p = std::generate_canonical<double, std::numeric_limits<double>::digits>(random);
    return static_cast<std::size_t>(std::lower_bound(cumulative.begin(), cumulative.end(), p) -
                                    cumulative.begin());
}

} // namespace

std::string StoryPlayer::Where(const NarrativeEpisode& episode, const NarrativeScene& scene) {
    return "chapter " + std::to_string(episode.Chapter()) + " episode " + std::to_string(episode.Episode()) +
           " scene " + std::to_string(scene.SceneID());
}

Title StoryPlayer::DrawFavourite(std::mt19937& random) {
    // The remainder is 0 to 3, so the result is 1 to 4 and value 0 is never drawn.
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
    // Cutting a shuffled list draws members without repeats. A negative requirement counts as 0
    // before the cast, and a roster smaller than the requirement goes whole.
    roster.resize(std::min<std::size_t>(
        roster.size(), static_cast<std::size_t>(std::max(0, episode.RequiredNumberOfCharacters()))));
    game.SetEpisodeSelectedCharacters(roster);

    constexpr int MAX_SCENES = 500;
    const NarrativeScene* scene = &episode.Scenes().front();
    Titles& running = episode.GainedTitles();
    std::vector<double> weights;
    std::vector<double> cumulative;
    std::vector<std::size_t> takeable;
    std::vector<std::size_t> preferred;
    for (int played = 0;; ++played) {
        // Ends a play whose choices keep leading round. `played` starts at 0, so 501 scenes are
        // played before this gives up.
        if (played > MAX_SCENES) {
            result.stuck = Where(episode, *scene) + ": the episode does not end";
            return result;
        }
        // Tested before the scene is counted or answered; choices applied on the way here stay in
        // the game.
        if (steering.stopAtScene != 0 && scene->SceneID() == steering.stopAtScene) {
            result.stopped = true;
            return result;
        }
        ++result.scenesPlayed;
        ChoiceRules::TakeableChoices(*scene, game.EpisodeSelectedCharacters(), game.Resources(), game.Tags(),
                                     takeable);
        if (steering.prefer) {
            preferred.clear();
            std::copy_if(takeable.begin(), takeable.end(), std::back_inserter(preferred),
                         [&](std::size_t i) { return steering.prefer(scene->Choices()[i]); });
            // When nothing passes `prefer`, the full list stays, so steering alone never leaves a
            // play stuck.
            if (!preferred.empty()) {
                takeable.swap(preferred);
            }
        }
        if (takeable.empty()) {
            result.stuck = Where(episode, *scene) + ": no choice the player can take";
            return result;
        }
        weights.clear();
        for (std::size_t i : takeable) {
            const int points = scene->Choices()[i].TitlesValues().ValueOf(favourite);
            // Zero or negative points weigh 1 and 2 points weigh 7, so between those two the
            // chances are 1/8 and 7/8. No weight falls below 1, which keeps every takeable choice
            // possible and the sum above zero.
            weights.push_back(1.0 + 3.0 * std::max(0, points));
        }
        // The draw is a position in `takeable`, not in the scene: with takeable {0, 2}, a draw of
        // 1 means the scene's choice 2.
        const NarrativeSceneChoice& choice = scene->Choices()[takeable[DrawWeighted(weights, cumulative, random)]];
        // Checked before ApplyChoice, so a choice with a problem is reported without being
        // applied.
        if (const std::string problem = EpisodeProgression::CheckChoice(episode, choice); !problem.empty()) {
            result.stuck = problem;
            return result;
        }
        EpisodeProgression::ApplyChoice(game, running, choice, allCharacters);
        if (choice.IsLastScene()) {
            // The last choice has been applied like the others by now; no next scene is looked up
            // for it.
            EpisodeProgression::EndEpisode(game, choice, scene->SceneID());
            return result;
        }
        scene = EpisodeProgression::NextScene(episode, choice);
    }
}

} // namespace turf
