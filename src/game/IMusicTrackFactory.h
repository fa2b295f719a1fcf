#pragma once

#include "game/IMusicTrack.h"

#include <memory>
#include <string>

namespace turf {

// Makes music instances from authored event names (the audio layer implements it; tests fake it).
class IMusicTrackFactory {
public:
    virtual ~IMusicTrackFactory() = default;

    // Never null: an unknown name gives a silent instance.
    virtual std::unique_ptr<IMusicTrack> CreateTrack(const std::string& eventName) = 0;
};

} // namespace turf
