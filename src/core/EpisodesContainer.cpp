/*
 * Owns the episodes in one list and offers plain pointers to them in a second list of the same
 * order. The constructor fills both, and the lookup walks the pointers.
 */
#include "core/EpisodesContainer.h"

#include <stdexcept>

namespace turf {

// A null episode throws std::invalid_argument, so a container that exists has no null in its list.
// The pointers stay good because the episodes live on the heap and the owning list is not changed
// afterwards.
EpisodesContainer::EpisodesContainer(std::vector<std::unique_ptr<NarrativeEpisode>> episodes)
    : _owned(std::move(episodes)) {
    _episodes.reserve(_owned.size());
    for (const auto& episode : _owned) {
        if (!episode) {
            throw std::invalid_argument("episodes container: empty entry");
        }
        _episodes.push_back(episode.get());
    }
}

// Both numbers must match, since an episode number alone may occur in several chapters. With a
// repeated pair the earlier episode in authored order wins.
NarrativeEpisode* EpisodesContainer::FindEpisode(std::int32_t chapter, std::int32_t episode) const {
    for (NarrativeEpisode* candidate : _episodes) {
        if (candidate->Chapter() == chapter && candidate->Episode() == episode) {
            return candidate;
        }
    }
    return nullptr;
}

} // namespace turf
