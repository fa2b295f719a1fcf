#pragma once

#include <string>

namespace turf {

// One playing instance of an authored music event. An event name the audio layer does not know gives
// an instance that stays silent.
class IMusicTrack {
public:
    virtual ~IMusicTrack() = default;

    // Starts from the beginning; a track that plays is restarted.
    virtual void Start() = 0;
    // Stops, letting the track fade out as authored.
    virtual void Stop() = 0;
    // True only while it plays (a track fading out does not count).
    virtual bool IsPlaying() const = 0;
    virtual void SetParameter(const std::string& name, float value) = 0;
};

} // namespace turf
