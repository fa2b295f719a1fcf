#pragma once

#include <string>

namespace turf {

// The volume groups of the game's sound, by path ("vca:/Music", "vca:/Sfx").
class IAudioVolumes {
public:
    virtual ~IAudioVolumes() = default;

    // 0 silences the group, 1 is full volume.
    virtual void SetGroupVolume(const std::string& path, float volume) = 0;
};

} // namespace turf
