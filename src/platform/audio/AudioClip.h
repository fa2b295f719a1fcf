#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace turf {

// One rendered sound held in memory: mono 16-bit samples at their own rate (the mixer resamples),
// so a minute of music at 22 kHz costs about 2.6 MB.
class AudioClip {
public:
    AudioClip(int sampleRate, std::vector<std::int16_t> samples);

    // Reads a mono 16-bit PCM WAV file; nullptr and a message in error when it is missing or of
    // another kind.
    static std::shared_ptr<const AudioClip> LoadWav(const std::string& path, std::string& error);

    int SampleRate() const { return m_sampleRate; }
    const std::vector<std::int16_t>& Samples() const { return m_samples; }
    double Seconds() const { return static_cast<double>(m_samples.size()) / m_sampleRate; }

private:
    int m_sampleRate;
    std::vector<std::int16_t> m_samples;
};

} // namespace turf
