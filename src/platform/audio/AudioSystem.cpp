#include "platform/audio/AudioSystem.h"

#include "platform/app/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace turf {
namespace {

void LogAudio(const std::string& message) {
    Log::Error(message);
}

// While the sound device is being looked for, the sound libraries below SDL (ALSA above all) print
// their own lines about every card they fail to find. They say nothing the player can act on: the
// game says once that it runs silent instead.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && null >= 0) {
            ::dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            ::close(null);
        }
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int m_saved = -1;
};

} // namespace

AudioSystem::AudioSystem(const std::string& audioFolder) {
    AudioBank bank;
    const std::string bankPath = audioFolder + "/" + BANK_FILE;
    try {
        bank = AudioBank::Load(bankPath);
    } catch (const AudioBankError& error) {
        m_loadError = error.what();
        LogAudio(std::string("Sound bank not loaded, the game stays silent: ") + error.what());
    }
    Open(std::move(bank), [audioFolder](const std::string& source) -> std::shared_ptr<const AudioClip> {
        std::string error;
        auto clip = AudioClip::LoadRendered(audioFolder, source, error);
        if (!clip) {
            LogAudio("Sound source not loaded, its layer stays silent: " + error);
        }
        return clip;
    });
}

AudioSystem::AudioSystem(AudioBank bank, AudioMixer::ClipLoader loader) {
    Open(std::move(bank), std::move(loader));
}

void AudioSystem::Open(AudioBank bank, AudioMixer::ClipLoader loader) {
    int rate = OUTPUT_RATE;
    int channels = 2;
    std::string noSound;
    {
        QuietStandardError quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            noSound = SDL_GetError();
        } else {
            m_audioInitialised = true;
            // No format changes allowed: SDL converts for the hardware, and the feed always gets 16-bit
            // stereo at our rate.
            if (Mix_OpenAudioDevice(OUTPUT_RATE, AUDIO_S16SYS, 2, BUFFER_FRAMES, nullptr, 0) != 0) {
                noSound = Mix_GetError();
            } else {
                m_hasDevice = true;
                Uint16 format = 0;
                Mix_QuerySpec(&rate, &format, &channels);
            }
        }
    }
    if (!m_hasDevice) {
        LogAudio("No sound device, the game runs silent (" + noSound + ")");
    }
    m_mixer = std::make_shared<AudioMixer>(std::move(bank), std::move(loader), rate);
    m_mixer->SetHeard(m_hasDevice);
    if (m_hasDevice) {
        m_feed = std::make_unique<Feed>();
        m_feed->mixer = m_mixer.get();
        m_feed->channels = std::max(1, channels);
        m_feed->scratch.resize(2 * BUFFER_FRAMES);
        // SDL_mixer calls the hook on its audio thread for every buffer, before its own channels and
        // the post-mix callback.
        Mix_HookMusic(&AudioSystem::FeedDevice, m_feed.get());
    }
}

AudioSystem::~AudioSystem() {
    if (m_hasDevice) {
        Mix_HookMusic(nullptr, nullptr);
        Mix_CloseAudio();
    }
    if (m_audioInitialised) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioSystem::FeedDevice(void* feedPointer, unsigned char* stream, int length) {
    auto& feed = *static_cast<Feed*>(feedPointer);
    const int channels = feed.channels;
    const int totalFrames = length / static_cast<int>(sizeof(Sint16)) / channels;
    auto* output = reinterpret_cast<Sint16*>(stream);
    const int blockFrames = static_cast<int>(feed.scratch.size() / 2);
    for (int done = 0; done < totalFrames;) {
        const int frames = std::min(blockFrames, totalFrames - done);
        feed.mixer->Mix(feed.scratch.data(), frames);
        Sint16* to = output + static_cast<std::size_t>(done) * channels;
        if (channels == 2) {
            // The usual stereo device takes the mix as it stands, in one loop the compiler vectorises.
            for (int i = 0; i < 2 * frames; ++i) {
                to[i] = static_cast<Sint16>(
                    std::clamp(feed.scratch[static_cast<std::size_t>(i)], -1.0F, 1.0F) * 32767.0F);
            }
            done += frames;
            continue;
        }
        for (int i = 0; i < frames; ++i) {
            for (int c = 0; c < channels; ++c) {
                const float value = feed.scratch[2 * static_cast<std::size_t>(i) + (c % 2)];
                const float scaled = std::clamp(value, -1.0F, 1.0F) * 32767.0F;
                to[static_cast<std::size_t>(i) * channels + c] = static_cast<Sint16>(scaled);
            }
        }
        done += frames;
    }
}

AudioEventInstance AudioSystem::CreateInstance(const std::string& eventName) {
    const int event = m_mixer->Bank().FindEvent(eventName);
    if (event < 0) {
        // A button pressed a hundred times would otherwise fill the log with the same line.
        if (m_reportedUnknown.insert(eventName).second) {
            LogAudio("Unknown sound event \"" + eventName + "\": its instances stay silent");
        }
        return AudioEventInstance(nullptr, 0, eventName);
    }
    return AudioEventInstance(m_mixer, m_mixer->CreateInstance(event), eventName);
}

VolumeGroup AudioSystem::Group(const std::string& path) {
    const int group = m_mixer->Bank().FindGroup(path);
    if (group < 0) {
        if (m_reportedUnknown.insert(path).second) {
            LogAudio("Unknown volume group \"" + path + "\": setting its volume does nothing");
        }
        return VolumeGroup(nullptr, -1, path);
    }
    return VolumeGroup(m_mixer, group, path);
}

} // namespace turf
