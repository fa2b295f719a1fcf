#pragma once

#include "platform/audio/AudioMixer.h"

#include <memory>
#include <string>

namespace turf {

// A handle on a volume group of the bank, addressed by path ("vca:/Music", "vca:/Sfx"). Its volume
// 0..1 scales every event routed to it; 0 silences them. A handle on an unknown path does nothing.
class VolumeGroup {
public:
    VolumeGroup() = default;
    VolumeGroup(std::shared_ptr<AudioMixer> mixer, int index, std::string path)
        : m_mixer(std::move(mixer)), m_index(index), m_path(std::move(path)) {}

    const std::string& Path() const { return m_path; }
    bool IsValid() const { return m_mixer != nullptr; }

    // Clamped to 0..1; the change glides over a few milliseconds.
    void SetVolume(float volume) {
        if (m_mixer) {
            m_mixer->SetGroupVolume(m_index, volume);
        }
    }
    // The volume last set (1 until then); 0 for an unknown path.
    float Volume() const { return m_mixer ? m_mixer->GroupVolume(m_index) : 0.0F; }

private:
    std::shared_ptr<AudioMixer> m_mixer;
    int m_index = -1;
    std::string m_path;
};

} // namespace turf
