#pragma once

#include "platform/audio/AudioMixer.h"
#include "platform/audio/PlaybackState.h"

#include <memory>
#include <optional>
#include <string>

namespace turf {

// A handle on one playing copy of a bank event. Made by AudioSystem::CreateInstance; an instance of
// an event the bank does not know stays silent and never plays. Destroying the handle releases the
// instance: if it plays, it fades out as authored first.
class AudioEventInstance {
public:
    // A silent instance.
    AudioEventInstance() = default;
    AudioEventInstance(std::shared_ptr<AudioMixer> mixer, AudioMixer::InstanceId id, std::string eventName);
    AudioEventInstance(const AudioEventInstance&) = delete;
    AudioEventInstance& operator=(const AudioEventInstance&) = delete;
    AudioEventInstance(AudioEventInstance&& other) noexcept;
    AudioEventInstance& operator=(AudioEventInstance&& other) noexcept;
    ~AudioEventInstance();

    const std::string& EventName() const { return m_eventName; }
    // False for the silent instance of an unknown event.
    bool IsValid() const { return m_mixer != nullptr; }

    // Plays from the beginning; an instance that plays or fades out restarts.
    void Start();
    // Fades out over the event's authored time.
    void Stop();
    // Fades out over the given seconds; 0 stops at once.
    void Stop(float fadeSeconds);
    PlaybackState State() const;
    // True only while it plays: an instance fading out after a stop does not count.
    bool IsPlaying() const { return State() == PlaybackState::Playing; }

    // Sets a named parameter ("Mood", "Intensity"), clamped to the event's range; false when the event
    // has no such parameter. Works before Start too.
    bool SetParameter(const std::string& name, float value);
    std::optional<float> Parameter(const std::string& name) const;

    // Lets go of the instance now (as destruction does); the handle becomes silent.
    void Release();

private:
    std::shared_ptr<AudioMixer> m_mixer;
    AudioMixer::InstanceId m_id = 0;
    std::string m_eventName;
};

} // namespace turf
