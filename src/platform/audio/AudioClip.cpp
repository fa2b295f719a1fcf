#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <cstring>

namespace turf {

AudioClip::AudioClip(int sampleRate, std::vector<std::int16_t> samples)
    : m_sampleRate(sampleRate > 0 ? sampleRate : 1), m_samples(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::string& path, std::string& error) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &spec, &buffer, &length) == nullptr) {
        error = path + ": " + SDL_GetError();
        return nullptr;
    }
    std::shared_ptr<const AudioClip> clip;
    if (spec.format != AUDIO_S16LSB || spec.channels != 1 || spec.freq <= 0) {
        error = path + ": expected mono 16-bit PCM";
    } else {
        std::vector<std::int16_t> samples(length / 2);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // WAV data is little-endian whatever the machine.
            samples[i] = static_cast<std::int16_t>(buffer[2 * i] | (buffer[2 * i + 1] << 8));
        }
        clip = std::make_shared<AudioClip>(spec.freq, std::move(samples));
    }
    SDL_FreeWAV(buffer);
    return clip;
}

} // namespace turf
