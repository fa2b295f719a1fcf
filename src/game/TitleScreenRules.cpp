/*
 * Picks the title and the onward route from the episodes on either side of the title screen; both
 * functions accept a null episode and keep no state.
 */
#include "game/TitleScreenRules.h"

#include "core/NarrativeEpisode.h"

namespace turf {

Title TitleScreenRules::ShownTitle(const NarrativeEpisode* previousEpisode) {
    if (!previousEpisode || previousEpisode->GainedNamedTitle() == Title::None) {
        return Title::Bloody;
    }
    return previousEpisode->GainedNamedTitle();
}

TitleScreenRules::Route TitleScreenRules::NextRoute(const NarrativeEpisode* nextEpisode,
                                                    bool isNextMPPhaseActive) {
    if (nextEpisode) {
        const int chapter = nextEpisode->Chapter();
        const int episode = nextEpisode->Episode();
        // Chapter 1 episode 3 gives ChapterRecap even with the phase active, while episode 4 is
        // left to the flag.
        if ((chapter == 1 && episode < 4) || (chapter == 6 && episode == 4) || chapter == 7) {
            return Route::ChapterRecap;
        }
    }
    return isNextMPPhaseActive ? Route::WeekIntro : Route::ChapterRecap;
}

} // namespace turf
