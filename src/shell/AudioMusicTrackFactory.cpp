/*
 * Wraps an audio event instance in the game's music-track interface, so a track is played without
 * its user seeing the audio layer. The factory keeps only a reference to the audio system, which
 * must outlive it.
 */
#include "shell/AudioMusicTrackFactory.h"

#include "platform/audio/AudioSystem.h"

namespace turf {

namespace {

class AudioMusicTrack final : public IMusicTrack {
public:
    explicit AudioMusicTrack(AudioEventInstance instance) : m_instance(std::move(instance)) {}

    void Start() override { m_instance.Start(); }
    void Stop() override { m_instance.Stop(); }
    bool IsPlaying() const override { return m_instance.IsPlaying(); }
    void SetParameter(const std::string& name, float value) override { m_instance.SetParameter(name, value); }

private:
    AudioEventInstance m_instance;
};

} // namespace

std::unique_ptr<IMusicTrack> AudioMusicTrackFactory::CreateTrack(const std::string& eventName) {
    // The returned track owns its event instance, so the two end together.
    return std::make_unique<AudioMusicTrack>(m_audio.CreateInstance(eventName));
}

void AudioMusicTrackFactory::SetGroupVolume(const std::string& path, float volume) {
    m_audio.Group(path).SetVolume(volume);
}

} // namespace turf
