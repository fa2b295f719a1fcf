#pragma once

namespace turf {

// Where an event instance stands: silent, sounding, or fading out after a stop.
enum class PlaybackState {
    Stopped,
    Playing,
    Stopping,
};

} // namespace turf
