#pragma once

#include <vector>

namespace turf {

class NarrativeEpisode;

// Which episodes the chapter recap lists and which chapter pages the player can page through.
class ChapterRecapRules {
public:
    // Width of one chapter page: the design width. Page n sits at (n - 1) × PAGE_WIDTH.
    static constexpr float PAGE_WIDTH = 1080.0f;

    // One flag per episode of the list, in list order: played episodes and the current one are listed.
    static std::vector<bool> ListedEpisodes(const std::vector<NarrativeEpisode*>& episodes,
                                            const NarrativeEpisode* currentEpisode);
    // The chapter of the current episode (the last page the player has reached), at least 1; 1 when
    // there is no current episode.
    static int CurrentChapter(const NarrativeEpisode* currentEpisode);
    // The page a swipe leads to from `page`: one to the right or left, kept within 1..reachedChapter.
    static int SwipedPage(int page, bool isRightDirection, int reachedChapter);
    // The chapters container's horizontal position that shows page `page`.
    static float ContainerPositionFor(int page) { return -(static_cast<float>(page) - 1.0f) * PAGE_WIDTH; }
};

} // namespace turf
