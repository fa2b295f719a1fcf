#pragma once

#include "platform/audio/AudioBank.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace turf::testing {

constexpr int kRate = 8000; // a low output rate keeps offline mixes short

// A bank of small events over sources made in memory:
//  "Music"  looped, Music group, fade 0.1 s, layers "calm" (Mood 0) and "tense" (Mood 1), crossfade 0.1 s
//  "Layered" looped, Music group, a "base" always and a "top" once Intensity reaches 2
//  "Blip"   one-shot of 0.05 s in the Sfx group
//  "Ramp"   looped, a clip whose samples count up, to tell where playback stands
inline const char* kTestBank = R"({
  "groups": ["vca:/Music", "vca:/Sfx"],
  "events": {
    "Music": { "group": "vca:/Music", "loop": true, "fadeOut": 0.1, "crossfade": 0.1,
      "parameters": { "Mood": { "min": -1, "max": 3, "initial": 0 } },
      "layers": [ { "source": "calm", "when": { "Mood": [0, 0] } },
                  { "source": "tense", "when": { "Mood": [1, 1] } } ] },
    "Layered": { "group": "vca:/Music", "loop": true,
      "parameters": { "Intensity": { "min": 0, "max": 3, "initial": 1 } },
      "layers": [ { "source": "base" }, { "source": "top", "gain": 0.5, "when": { "Intensity": [2, 3] } } ] },
    "Blip": { "group": "vca:/Sfx", "volume": 0.5, "layers": [ { "source": "blip" } ] },
    "Ramp": { "group": "vca:/Music", "loop": true, "layers": [ { "source": "ramp" } ] }
  }
})";

// Constant levels make the mix easy to read: "calm" 0.25, "tense" 0.5, "base" 0.2, "top" 0.4, "blip" 0.8.
inline std::shared_ptr<const AudioClip> Constant(float level, double seconds) {
    const auto count = static_cast<std::size_t>(seconds * kRate);
    return std::make_shared<AudioClip>(
        kRate, std::vector<std::int16_t>(count, static_cast<std::int16_t>(level * 32767)));
}

inline AudioMixer::ClipLoader TestLoader() {
    return [](const std::string& source) -> std::shared_ptr<const AudioClip> {
        static const std::map<std::string, float> levels = {
            {"calm", 0.25F}, {"tense", 0.5F}, {"base", 0.2F}, {"top", 0.4F}};
        if (source == "blip") {
            return Constant(0.8F, 0.05);
        }
        if (source == "ramp") {
            std::vector<std::int16_t> samples(kRate); // one second counting up
            for (std::size_t i = 0; i < samples.size(); ++i) {
                samples[i] = static_cast<std::int16_t>(i * 4);
            }
            return std::make_shared<AudioClip>(kRate, std::move(samples));
        }
        const auto found = levels.find(source);
        return found == levels.end() ? nullptr : Constant(found->second, 1.0);
    };
}

// Mixes seconds of output and gives the left channel.
inline std::vector<float> MixSeconds(AudioMixer& mixer, double seconds) {
    const int frames = static_cast<int>(seconds * mixer.OutputRate());
    std::vector<float> stereo(2 * static_cast<std::size_t>(frames));
    mixer.Mix(stereo.data(), frames);
    std::vector<float> left(static_cast<std::size_t>(frames));
    for (std::size_t i = 0; i < left.size(); ++i) {
        left[i] = stereo[2 * i];
    }
    return left;
}

inline float Mean(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to && i < samples.size(); ++i) {
        sum += samples[i];
    }
    return to > from ? static_cast<float>(sum / static_cast<double>(to - from)) : 0.0F;
}

} // namespace turf::testing
