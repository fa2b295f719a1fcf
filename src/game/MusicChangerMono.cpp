/*
 * Raises music requests on two events held in function-local statics, so all instances share the
 * same subscribers.
 */
#include "game/MusicChangerMono.h"

namespace turf {

void MusicChangerMono::ChangeMusicParameters(Mood mood, int intensity) const {
    // One half is enough: no mood with intensity 0 is still raised.
    if (mood == Mood::None && intensity < 0) {
        return;
    }
    ParametersChanged().Raise(mood, intensity);
}

Event<MusicEvent>& MusicChangerMono::MusicChanged() {
    static Event<MusicEvent> event;
    return event;
}

Event<Mood, int>& MusicChangerMono::ParametersChanged() {
    static Event<Mood, int> event;
    return event;
}

void MusicChangerMono::ResetForTests() {
    MusicChanged().Clear();
    ParametersChanged().Clear();
}

} // namespace turf
