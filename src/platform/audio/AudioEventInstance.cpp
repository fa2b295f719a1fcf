/*
 * Forwards the calls of a movable handle to the mixer under the id of its instance. A null mixer
 * pointer marks the silent handle, on which calls do nothing or give a neutral answer. The handle
 * shares ownership of the mixer, so the mixer lives at least as long as its handles.
 */
#include "platform/audio/AudioEventInstance.h"

namespace turf {

AudioEventInstance::AudioEventInstance(std::shared_ptr<AudioMixer> mixer, AudioMixer::InstanceId id,
                                       std::string eventName)
    : m_mixer(std::move(mixer)), m_id(id), m_eventName(std::move(eventName)) {}

AudioEventInstance::AudioEventInstance(AudioEventInstance&& other) noexcept
    : m_mixer(std::move(other.m_mixer)), m_id(other.m_id), m_eventName(std::move(other.m_eventName)) {
    // Leaves the source silent, so its destructor does not release the id that moved here.
    other.m_mixer.reset();
}

AudioEventInstance& AudioEventInstance::operator=(AudioEventInstance&& other) noexcept {
    if (this != &other) {
        // The instance held so far is released first; otherwise nothing could stop it any more.
        Release();
        m_mixer = std::move(other.m_mixer);
        m_id = other.m_id;
        m_eventName = std::move(other.m_eventName);
        other.m_mixer.reset();
    }
    return *this;
}

AudioEventInstance::~AudioEventInstance() {
    Release();
}

void AudioEventInstance::Release() {
    if (m_mixer) {
        m_mixer->ReleaseInstance(m_id);
        // Dropping the mixer makes a second Release harmless.
        m_mixer.reset();
    }
}

void AudioEventInstance::Start() {
    if (m_mixer) {
        m_mixer->Start(m_id);
    }
}

void AudioEventInstance::Stop() {
    if (m_mixer) {
        const int event = m_mixer->Bank().FindEvent(m_eventName);
        m_mixer->Stop(m_id, m_mixer->Bank().Events()[static_cast<std::size_t>(event)].fadeOut);
    }
}

void AudioEventInstance::Stop(float fadeSeconds) {
    if (m_mixer) {
        m_mixer->Stop(m_id, fadeSeconds);
    }
}

PlaybackState AudioEventInstance::State() const {
    return m_mixer ? m_mixer->State(m_id) : PlaybackState::Stopped;
}

bool AudioEventInstance::SetParameter(const std::string& name, float value) {
    return m_mixer && m_mixer->SetParameter(m_id, name, value);
}

std::optional<float> AudioEventInstance::Parameter(const std::string& name) const {
    return m_mixer ? m_mixer->Parameter(m_id, name) : std::nullopt;
}

} // namespace turf
