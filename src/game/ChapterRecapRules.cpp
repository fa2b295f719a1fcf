/*
 * Decides from play progress which episodes are listed, and keeps chapter page numbers between 1
 * and the chapter reached.
 */
#include "game/ChapterRecapRules.h"

#include "core/NarrativeEpisode.h"

#include <algorithm>

namespace turf {

std::vector<bool> ChapterRecapRules::ListedEpisodes(const std::vector<NarrativeEpisode*>& episodes,
                                                    const NarrativeEpisode* currentEpisode) {
    std::vector<bool> listed;
    listed.reserve(episodes.size());
    for (const NarrativeEpisode* episode : episodes) {
        listed.push_back(episode->HasBeenPlayed() || episode == currentEpisode);
    }
    return listed;
}

int ChapterRecapRules::CurrentChapter(const NarrativeEpisode* currentEpisode) {
    return currentEpisode ? std::max(1, static_cast<int>(currentEpisode->Chapter())) : 1;
}

int ChapterRecapRules::SwipedPage(int page, bool isRightDirection, int reachedChapter) {
    const int last = std::max(1, reachedChapter);
    // At either end the page stays put: with chapter 3 reached, a step right from 3 gives 3 and a
    // step left from 1 gives 1.
    return std::clamp(page + (isRightDirection ? 1 : -1), 1, last);
}

} // namespace turf
