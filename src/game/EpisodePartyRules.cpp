/*
 * Weighs an episode's required head count against its named characters and the party size the
 * caller passes in, keeping no state.
 */
#include "game/EpisodePartyRules.h"

#include "core/NarrativeEpisode.h"

#include <algorithm>

namespace turf {

int EpisodePartyRules::SlotsNeeded(const NarrativeEpisode& episode) {
    const int named = static_cast<int>(episode.RequiredNamedCharacters().size());
    // Requiring 2 while naming 3 gives 3; requiring -1 and naming nobody gives 0.
    return std::max({0, static_cast<int>(episode.RequiredNumberOfCharacters()), named});
}

bool EpisodePartyRules::CanAssignMore(const NarrativeEpisode& episode, int numberOfAssignedCharacters) {
    return numberOfAssignedCharacters < episode.RequiredNumberOfCharacters();
}

bool EpisodePartyRules::CanConfirm(const NarrativeEpisode& episode, int numberOfAssignedCharacters) {
    return episode.RequiredNumberOfCharacters() <= 0 ||
           numberOfAssignedCharacters >= episode.RequiredNumberOfCharacters();
}

} // namespace turf
