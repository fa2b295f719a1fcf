#pragma once

#include "core/Title.h"

namespace turf {

class NarrativeEpisode;

// What the title screen after an episode shows and where its button leads.
class TitleScreenRules {
public:
    enum class Route { WeekIntro, ChapterRecap };

    // The title the finished episode earned; an episode that earned none (or no finished episode)
    // shows Bloody.
    static Title ShownTitle(const NarrativeEpisode* previousEpisode);
    // Where the game goes from the title screen, judged on the next episode: the first three
    // episodes of chapter 1, chapter 6 episode 4 and every episode of chapter 7 follow straight on;
    // otherwise a management week comes first when one is due.
    static Route NextRoute(const NarrativeEpisode* nextEpisode, bool isNextMPPhaseActive);
};

} // namespace turf
