#pragma once

namespace turf {

class NarrativeEpisode;

// How the party for an episode is put together on the character selection: how many party slots the
// episode needs, whether one more character may join, and whether the party may set out.
class EpisodePartyRules {
public:
    // The slots the episode fills: its required number of characters, or more when it names more
    // characters than that (the named ones always go). Never negative.
    static int SlotsNeeded(const NarrativeEpisode& episode);
    // A roster tap may add a character while the party is below the required number.
    static bool CanAssignMore(const NarrativeEpisode& episode, int numberOfAssignedCharacters);
    // The party may set out once it holds the required number of characters (named ones counted);
    // an episode that needs nobody may start at once.
    static bool CanConfirm(const NarrativeEpisode& episode, int numberOfAssignedCharacters);
};

} // namespace turf
