#pragma once

#include "platform/audio/AudioBank.h"
#include "platform/audio/AudioEventInstance.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/VolumeGroup.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace turf {

// The game's sound: opens the audio device through SDL_mixer, holds the bank and plays its events.
// When no device opens (no driver, a failing driver) it says so once in the log and the game carries
// on silently: instances, parameters and volume groups all still work, nothing is heard. Sources load
// the first time an event that uses them starts. One audio system per process.
class AudioSystem {
public:
    static constexpr int OUTPUT_RATE = 44100;
    // Frames of each buffer the device asks for: 46 ms at 44.1 kHz. The audio thread wakes 21 times a
    // second; a sound asked for starts within one buffer (at most 46 ms after the tap, with the frame
    // that shows the tap drawn 16-33 ms after it, well below the lag a listener notices).
    static constexpr int BUFFER_FRAMES = 2048;
    static constexpr const char* BANK_FILE = "bank.json";

    // Loads "<audioFolder>/bank.json", with sources "<audioFolder>/<source>.ogg" (or ".wav"). A missing or
    // broken bank is logged (LoadError() tells what) and leaves every event silent.
    explicit AudioSystem(const std::string& audioFolder);
    // A bank and sources given directly (tests, tools).
    AudioSystem(AudioBank bank, AudioMixer::ClipLoader loader);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem();

    // True when a device opened and the mix is heard.
    bool HasDevice() const { return m_hasDevice; }
    // Why the bank could not be used; empty when it loaded.
    const std::string& LoadError() const { return m_loadError; }

    // A new stopped instance of the named event; an unknown name gives a silent instance (logged once
    // per name).
    AudioEventInstance CreateInstance(const std::string& eventName);
    // The volume group at this path; an unknown path gives a handle that does nothing (logged once).
    VolumeGroup Group(const std::string& path);

    AudioMixer& Mixer() { return *m_mixer; }

private:
    struct Feed {
        AudioMixer* mixer = nullptr;
        std::vector<float> scratch;
        int channels = 2;
    };

    void Open(AudioBank bank, AudioMixer::ClipLoader loader);
    static void FeedDevice(void* feed, unsigned char* stream, int length);

    bool m_hasDevice = false;
    bool m_audioInitialised = false;
    std::string m_loadError;
    std::set<std::string> m_reportedUnknown; // event names and group paths already logged
    std::shared_ptr<AudioMixer> m_mixer;
    std::unique_ptr<Feed> m_feed;
};

} // namespace turf
