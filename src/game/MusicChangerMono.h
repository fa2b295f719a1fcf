#pragma once

#include "core/Event.h"
#include "core/Mood.h"
#include "game/MusicEvent.h"

namespace turf {

// A screen's way of asking for its music without touching the audio: it raises process-wide requests
// that the music player answers. A request nobody listens to does nothing.
class MusicChangerMono {
public:
    explicit MusicChangerMono(MusicEvent event = MusicEvent::None) : _event(event) {}

    // Asks for this screen's track.
    void ChangeMusicEvent() const { MusicChanged().Raise(_event); }
    // Asks for the action-phase track, whatever this screen's own track is.
    void ChangeToAPEvent() const { MusicChanged().Raise(MusicEvent::AP); }
    // Asks for the action-phase mood and intensity; nothing is asked for with no mood and a negative
    // intensity.
    void ChangeMusicParameters(Mood mood, int intensity) const;

    static Event<MusicEvent>& MusicChanged();
    static Event<Mood, int>& ParametersChanged();
    // Drops every subscriber of both requests (tests start from none).
    static void ResetForTests();

private:
    MusicEvent _event;
};

} // namespace turf
