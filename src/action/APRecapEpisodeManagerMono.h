#pragma once

#include "core/Event.h"
#include "core/Title.h"
#include "platform/ui/Component.h"

namespace turf {

class IGameData;
class IShellGameState;
class Label;
class NarrativeEpisode;
class Node;

// One episode's entry on a chapter page of the recap: its title, its introduction and the title the
// player earned in it.
class APRecapEpisodeManagerMono : public Component {
public:
    // Layout parts: "EpisodeText" (the episode's title), "EpisodeTitle" (the title earned) and
    // "EpisodeIntro" labels under the node.
    explicit APRecapEpisodeManagerMono(Node& owner);

    // Holds the episode and follows the player's language from now on.
    void InstantiateEpisode(IGameData& gameData, IShellGameState& shellGame, NarrativeEpisode& episode);
    // The episode's title and introduction in the current language.
    void OnLanguageChange();
    // The earned title's name, or nothing for None.
    void UpdateTitleText(Title episodeTitle);

    NarrativeEpisode* Episode() const { return m_episode; }

private:
    Label* _episodeText;
    Label* _episodeTitle;
    Label* _episodeIntro;
    IGameData* m_gameData = nullptr;
    NarrativeEpisode* m_episode = nullptr;
    Subscription m_languageChanged;
};

} // namespace turf
