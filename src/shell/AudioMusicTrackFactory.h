#pragma once

#include "game/IMusicTrackFactory.h"
#include "shell/IAudioVolumes.h"

namespace turf {

class AudioSystem;

// The game's music and button sounds on the sound event layer: each track is an event instance, each
// volume group a group of the bank.
class AudioMusicTrackFactory : public IMusicTrackFactory, public IAudioVolumes {
public:
    explicit AudioMusicTrackFactory(AudioSystem& audio) : m_audio(audio) {}

    std::unique_ptr<IMusicTrack> CreateTrack(const std::string& eventName) override;
    void SetGroupVolume(const std::string& path, float volume) override;

private:
    AudioSystem& m_audio;
};

} // namespace turf
