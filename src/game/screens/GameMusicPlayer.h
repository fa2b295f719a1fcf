#pragma once

#include "core/Event.h"
#include "core/Mood.h"
#include "game/IMusicTrack.h"
#include "game/MusicEvent.h"

#include <memory>
#include <string>

namespace turf {

class IMusicTrackFactory;

// The game's four music tracks (main menu, management phase, action phase, game intro), answering the
// screens' music requests: exactly one plays at a time. Asking for the action-phase track while it
// plays leaves it running, so it carries on through the recap, the selection and the episodes.
class GameMusicPlayer {
public:
    static constexpr const char* MOOD_PARAMETER = "Mood";
    static constexpr const char* INTENSITY_PARAMETER = "Intensity";

    struct EventNames {
        std::string mm = "MM";
        std::string mp = "MP";
        std::string ap = "AP";
        std::string gi = "GI";
    };

    // Makes the four instances (none plays) and subscribes to the music requests.
    GameMusicPlayer(IMusicTrackFactory& factory, const EventNames& names);

    void OnEventChanged(MusicEvent musicEvent);
    // On the action-phase track: "Mood" = mood - 1 (Solitude is 0, None -1), then "Intensity".
    void OnParametersChanged(Mood mood, int intensity);

    IMusicTrack& Track(MusicEvent musicEvent) const;

private:
    std::unique_ptr<IMusicTrack> m_mm;
    std::unique_ptr<IMusicTrack> m_mp;
    std::unique_ptr<IMusicTrack> m_ap;
    std::unique_ptr<IMusicTrack> m_gi;
    Subscription m_eventChanged;
    Subscription m_parametersChanged;
};

} // namespace turf
