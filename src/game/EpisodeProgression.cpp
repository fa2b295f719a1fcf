/*
 * Takes the story from a picked choice to the next scene or episode, keeping no state of its own:
 * it reads and changes only the objects passed in. CheckChoice relies on NextScene's lookup, so a
 * choice that passes and does not end the episode has a scene to go to. EndEpisode settles the
 * current episode and asks NextEpisodeNumbers what follows. An ending choice goes through
 * ApplyChoice first, or its tag changes come too late to affect that answer.
 */
#include "game/EpisodeProgression.h"

#include <algorithm>

namespace turf {

namespace {

constexpr std::int32_t CHAPTER_OPENED_BY_TAG = 5;
constexpr std::int32_t OPENING_TAG = 2;
constexpr std::int32_t BRANCHING_CHAPTER = 7;
constexpr std::int32_t BRANCHING_EPISODE = 4;

// Chapter 7 episode 4: the episode its ending scene leads to, by the organisation's highest title.
std::int32_t BranchEpisode(Title highest, std::int32_t sceneID) {
    // One row per title, one column per ending scene: Merciful on scene 39 leads to episode 5.
    struct Row {
        Title title;
        std::int32_t scene43, scene40, scene39;
    };
    static constexpr Row ROWS[] = {
        {Title::Bloody, 12, 11, 10},
        {Title::BusinessWoman, 12, 6, 9},
        {Title::Merciful, 7, 6, 5},
        {Title::Relentless, 7, 11, 8},
    };
    for (const Row& row : ROWS) {
        if (row.title != highest) {
            continue;
        }
        switch (sceneID) {
        case 43:
            return row.scene43;
        case 40:
            return row.scene40;
        case 39:
            return row.scene39;
        default:
            return 0;
        }
    }
    // 0 means no branch applies, and the caller then falls back to the choice's own NextEpisode.
    return 0;
}

void AddOnce(std::vector<Character*>& list, Character* character) {
    if (std::find(list.begin(), list.end(), character) == list.end()) {
        list.push_back(character);
    }
}

} // namespace

std::string EpisodeProgression::CheckChoice(const NarrativeEpisode& episode, const NarrativeSceneChoice& choice) {
    // Ending choices are let through first because NextScene returns nullptr for them too.
    if (!choice.IsLastScene() && NextScene(episode, choice) == nullptr) {
        return "chapter " + std::to_string(episode.Chapter()) + " episode " + std::to_string(episode.Episode()) +
               ": a choice leads to scene " + std::to_string(choice.NextSceneID()) +
               ", which the episode does not have";
    }
    return {};
}

void EpisodeProgression::ApplyChoice(IGameData& game, Titles& episodeTitles, const NarrativeSceneChoice& choice,
                                     const CharactersContainer& allCharacters) {
    episodeTitles.AddValues(choice.TitlesValues());
    game.Resources().AddResources(choice.Resources());

    if (!choice.CharacterToRemove().empty()) {
        auto& roster = game.Characters();
        auto it = std::find_if(roster.begin(), roster.end(), [&](const Character* character) {
            return character->CharacterData().Name() == choice.CharacterToRemove();
        });
        if (it != roster.end()) {
            // The pointer is copied before the erase invalidates the iterator; the party is then
            // searched for that same pointer.
            Character* leaving = *it;
            roster.erase(it);
            auto& party = game.EpisodeSelectedCharacters();
            party.erase(std::remove(party.begin(), party.end(), leaving), party.end());
        }
    }
    // Runs after the removal, so a roster member named in both fields ends up at the back of the
    // roster.
    if (!choice.CharacterToAdd().empty()) {
        if (Character* joining = allCharacters.FindByName(choice.CharacterToAdd())) {
            AddOnce(game.Characters(), joining);
            AddOnce(game.EpisodeSelectedCharacters(), joining);
        }
    }
    game.Tags().ApplyModifiers(choice.TagsModifierList());
}

const NarrativeScene* EpisodeProgression::NextScene(const NarrativeEpisode& episode,
                                                    const NarrativeSceneChoice& choice) {
    if (choice.IsLastScene()) {
        return nullptr;
    }
    return episode.FindScene(choice.NextSceneID());
}

EpisodeProgression::EpisodeNumbers EpisodeProgression::NextEpisodeNumbers(const NarrativeEpisode& current,
                                                                          const NarrativeSceneChoice& choice,
                                                                          std::int32_t sceneID,
                                                                          const PlayerTags& tags,
                                                                          const Titles& titles) {
    const std::int32_t next = choice.NextEpisode();
    // The sign picks the chapter: 3 stays in the current one, while -3 opens chapter 3 at episode
    // 1. With -5 and tag 2 at 1, the result is chapter 5, episode 2.
    if (next <= 0) {
        // -INT_MIN does not exist; no chapter has that number anyway.
        const std::int32_t chapter = next == INT32_MIN ? 0 : -next;
        std::int32_t episode = 1;
        if (chapter == CHAPTER_OPENED_BY_TAG) {
            episode = tags.Dict().TryGet(OPENING_TAG).value_or(0) > 0 ? 2 : 1;
        }
        return {chapter, episode};
    }
    // Only a positive NextEpisode gets here, and a branch found overrides it. A tied highest title
    // is drawn on each call, so asking again may give another episode.
    if (current.Chapter() == BRANCHING_CHAPTER && current.Episode() == BRANCHING_EPISODE) {
        if (const std::int32_t branch = BranchEpisode(titles.GetHighestValueType(), sceneID); branch != 0) {
            return {BRANCHING_CHAPTER, branch};
        }
    }
    return {current.Chapter(), next};
}

EpisodeProgression::Handover EpisodeProgression::EndEpisode(IGameData& game, const NarrativeSceneChoice& choice,
                                                            std::int32_t sceneID) {
    NarrativeEpisode* ended = game.CurrentEpisode();
    if (ended == nullptr) {
        return Handover::EndOfGame;
    }
    // Call once per ended episode: the current episode moves on below, so a second call would
    // settle the following one.
    ended->SetGainedNamedTitle(ended->GainedTitles().GetHighestValueType());
    ended->SetHasBeenPlayed(true);
    game.SetPreviousEpisode(ended);
    // Added before the next episode is chosen, so the chapter 7 branch counts the points just
    // earned.
    game.Titles().AddValues(ended->GainedTitles());

    const EpisodeNumbers next = NextEpisodeNumbers(*ended, choice, sceneID, game.Tags(), game.Titles());
    NarrativeEpisode* following = nullptr;
    for (NarrativeEpisode* episode : game.EpisodesList()) {
        if (episode->Chapter() == next.chapter && episode->Episode() == next.episode) {
            following = episode;
            break;
        }
    }
    // With no match this stores nullptr, and a further EndEpisode call returns EndOfGame at once.
    game.SetCurrentEpisode(following);
    // From day 0 on the flag flips at each episode end: false, true, false.
    game.SetIsNextMPPhaseActive(game.GameDay() < 0 ? true : !game.IsNextMPPhaseActive());

    if (following == nullptr) {
        return Handover::EndOfGame;
    }
    if (following->Chapter() == 1 && following->Episode() == 2) {
        return Handover::StartingManager;
    }
    return Handover::NextManager;
}

} // namespace turf
