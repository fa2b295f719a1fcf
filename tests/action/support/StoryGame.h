#pragma once

#include "core/Character.h"
#include "core/NarrativeEpisode.h"
#include "shell/support/WholeGame.h"

#include <stdexcept>
#include <string>

namespace turf::testing {

// The whole game, with short ways to put the story where a test needs it.
class StoryGame : public WholeGame {
public:
    using WholeGame::WholeGame;

    NarrativeEpisode& Episode(int chapter, int episode) const {
        for (NarrativeEpisode* e : State().EpisodesList()) {
            if (e->Chapter() == chapter && e->Episode() == episode) {
                return *e;
            }
        }
        throw std::out_of_range("no episode " + std::to_string(chapter) + "/" + std::to_string(episode));
    }
    Character& Member(const std::string& name) const {
        for (Character* c : State().AllCharacters().Characters()) {
            if (c->CharacterData().Name() == name) {
                return *c;
            }
        }
        throw std::out_of_range("no character " + name);
    }
    // Every episode before (chapter, episode) in the list played, that one current.
    void PlayUpTo(int chapter, int episode) {
        NarrativeEpisode& current = Episode(chapter, episode);
        for (NarrativeEpisode* e : State().EpisodesList()) {
            if (e == &current) {
                break;
            }
            e->SetHasBeenPlayed(true);
        }
        State().SetCurrentEpisode(&current);
    }
};

} // namespace turf::testing
