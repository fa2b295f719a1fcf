#pragma once

#include "core/Event.h"
#include "core/Mood.h"
#include "game/IMusicTrack.h"
#include "game/MusicEvent.h"

#include <memory>
#include <string>

namespace turf {

class IMusicTrackFactory;

// A three-track music player (main menu, management phase, action phase) answering the screens'
// music requests. The game's own player is the game state's; no screen carries this one, since two
// players would both answer every request.
class MusicManagerMono {
public:
    MusicManagerMono(IMusicTrackFactory& factory, std::string mmEvent, std::string mpEvent,
                     std::string apEvent);

    // Stops all three, then starts the requested one; GI and None start nothing.
    void OnEventChanged(MusicEvent musicEvent);
    // On the action-phase track: "Mood" = mood - 1, then "Intensity" = intensity.
    void OnParametersChanged(Mood mood, int intensity);

    IMusicTrack& Track(MusicEvent musicEvent) const;

private:
    std::string _MMEvent;
    std::string _MPEvent;
    std::string _APEvent;
    std::unique_ptr<IMusicTrack> m_mm;
    std::unique_ptr<IMusicTrack> m_mp;
    std::unique_ptr<IMusicTrack> m_ap;
    Subscription m_eventChanged;
    Subscription m_parametersChanged;
};

} // namespace turf
