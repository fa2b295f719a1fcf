#pragma once

#include "core/NarrativeEpisode.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace turf {

// Every episode of the game (authored), in authored order; a new game starts with the first. Owns
// the episodes; the game state's episode list is Episodes() itself.
class EpisodesContainer {
public:
    EpisodesContainer() = default;
    explicit EpisodesContainer(std::vector<std::unique_ptr<NarrativeEpisode>> episodes);
    EpisodesContainer(const EpisodesContainer&) = delete;
    EpisodesContainer& operator=(const EpisodesContainer&) = delete;

    const std::vector<NarrativeEpisode*>& Episodes() const { return _episodes; }

    // The first episode with this chapter and episode number; nullptr when none.
    NarrativeEpisode* FindEpisode(std::int32_t chapter, std::int32_t episode) const;

private:
    std::vector<std::unique_ptr<NarrativeEpisode>> _owned;
    std::vector<NarrativeEpisode*> _episodes;
};

} // namespace turf
