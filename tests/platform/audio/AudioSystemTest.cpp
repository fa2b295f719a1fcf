/*
 * Runs AudioSystem against SDL's dummy audio driver, which needs no hardware, and judges the
 * result by peak level. Tests that measure sound attach a Capture to SDL_mixer's post-mix hook,
 * act through event and group handles, then call Listen to wait in real time before reading Peak.
 * The hook and the test body share the sample buffer, guarded by a mutex. SDL_AUDIODRIVER has to
 * be set before an AudioSystem is constructed, and a Capture has to be detached before it goes out
 * of scope. The remaining tests cover a missing device, unusable banks and the rendered sounds.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/app/Log.h"
#include "platform/audio/support/AudioFixtures.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace turf {
namespace {

// What the device was sent, caught after SDL_mixer's own mixing with Mix_SetPostMix.
class Capture {
public:
    // SDL_mixer keeps the raw pointer to this object and hands it back to Hook on every mix, so
    // the Capture must stay in place and alive until Detach.
    void Attach() { Mix_SetPostMix(&Capture::Hook, this); }
    void Detach() { Mix_SetPostMix(nullptr, nullptr); }

    void Clear() {
        const std::lock_guard guard(m_lock);
        m_samples.clear();
    }
    // Peak level of what was captured, 0..1.
    float Peak() {
        // The hook appends while the device is being mixed, independently of the test body, so
        // each access to the samples takes the lock.
        const std::lock_guard guard(m_lock);
        float peak = 0.0F;
        for (const auto sample : m_samples) {
            // Dividing by 32767 maps a 16-bit sample to the mixer's float scale: 8192 reads as
            // about 0.25.
            peak = std::max(peak, std::abs(static_cast<float>(sample)) / 32767.0F);
        }
        return peak;
    }
    std::size_t Count() {
        const std::lock_guard guard(m_lock);
        return m_samples.size();
    }

    // Lets the dummy driver mix in real time for a while, then clears and captures for another while.
    void Listen(double settleSeconds, double seconds) {
        // Sound mixed during the settling time is thrown away by the Clear that follows, so fades
        // and glides finishing in it do not count towards the peak.
        std::this_thread::sleep_for(std::chrono::duration<double>(settleSeconds));
        Clear();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }

private:
    // SDL gives the length in bytes, hence the division by two for 16-bit samples; 4096 bytes
    // append 2048 samples. The channels stay interleaved, so Count counts samples rather than
    // frames.
    static void Hook(void* self, Uint8* stream, int length) {
        auto& capture = *static_cast<Capture*>(self);
        const std::lock_guard guard(capture.m_lock);
        const auto* samples = reinterpret_cast<const Sint16*>(stream);
        capture.m_samples.insert(capture.m_samples.end(), samples, samples + length / 2);
    }

    std::mutex m_lock;
    std::vector<Sint16> m_samples;
};

class AudioSystemTest : public ::testing::Test {
protected:
    // Runs before each test and overwrites the variable, which also undoes the unusable driver
    // name one of the tests sets in the same process.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(AudioSystemTest, PlaysThroughTheDeviceAndGroupsScaleIt) {
    AudioSystem audio(AudioBank::Parse(testing::kTestBank, "test.json"), testing::TestLoader());
    ASSERT_TRUE(audio.HasDevice());
    Capture capture;
    capture.Attach();

    AudioEventInstance music = audio.CreateInstance("Music");
    ASSERT_TRUE(music.IsValid());
    music.Start();
    EXPECT_TRUE(music.IsPlaying());
    capture.Listen(0.15, 0.2);
    ASSERT_GT(capture.Count(), 0U) << "the dummy driver mixed nothing";
    EXPECT_NEAR(capture.Peak(), 0.25F, 0.02F);

    VolumeGroup group = audio.Group("vca:/Music");
    group.SetVolume(0.5F);
    // The 0.1 s of settling lets the volume glide end; the peak would otherwise still include the
    // louder start. Then 0.25 at half volume gives 0.125.
    capture.Listen(0.1, 0.2);
    EXPECT_NEAR(capture.Peak(), 0.125F, 0.02F);

    EXPECT_TRUE(music.SetParameter("Mood", 1.0F)); // to the "tense" layer, 0.5 at half volume
    capture.Listen(0.2, 0.2);
    EXPECT_NEAR(capture.Peak(), 0.25F, 0.02F);

    music.Stop(); // the authored 0.1 s fade
    // A fading instance already counts as not playing, although State reaches Stopped only once
    // the fade has been mixed.
    EXPECT_FALSE(music.IsPlaying());
    capture.Listen(0.2, 0.2);
    EXPECT_LT(capture.Peak(), 0.001F);
    EXPECT_EQ(music.State(), PlaybackState::Stopped);
    // Locals are destroyed in reverse order, so the capture goes before the audio system; the hook
    // has to come off while the capture still exists.
    capture.Detach();
}

TEST_F(AudioSystemTest, UnknownEventsAndGroupsAreSilentHandles) {
    std::vector<std::string> lines;
    // The sink refers to the local list of lines, so the previous sink is put back before the test
    // ends.
    const Log::Sink previous = Log::SetSink([&lines](std::string_view line) { lines.emplace_back(line); });
    AudioSystem audio(AudioBank::Parse(testing::kTestBank, "test.json"), testing::TestLoader());
    Capture capture;
    capture.Attach();
    AudioEventInstance nothing = audio.CreateInstance("NoSuchEvent");
    // Asking for the same unknown name twice checks that the second request adds no log line.
    AudioEventInstance again = audio.CreateInstance("NoSuchEvent");
    EXPECT_FALSE(nothing.IsValid());
    nothing.Start();
    EXPECT_FALSE(nothing.IsPlaying());
    EXPECT_FALSE(nothing.SetParameter("Mood", 1.0F));
    nothing.Stop();
    capture.Listen(0.05, 0.1);
    EXPECT_LT(capture.Peak(), 0.001F);

    VolumeGroup group = audio.Group("vca:/Nowhere");
    EXPECT_FALSE(group.IsValid());
    group.SetVolume(0.3F);
    EXPECT_FLOAT_EQ(group.Volume(), 0.0F);
    audio.Group("vca:/Nowhere");
    capture.Detach();
    Log::SetSink(previous);

    // One line per unknown name, however often it is asked for.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Unknown sound event \"NoSuchEvent\": its instances stay silent",
                         "Unknown volume group \"vca:/Nowhere\": setting its volume does nothing"}));
}

TEST_F(AudioSystemTest, DestroyingAPlayingHandleLetsItFadeOut) {
    AudioSystem audio(AudioBank::Parse(testing::kTestBank, "test.json"), testing::TestLoader());
    {
        AudioEventInstance music = audio.CreateInstance("Music");
        music.Start();
        AudioEventInstance moved = std::move(music);
        EXPECT_FALSE(music.IsValid()); // NOLINT(bugprone-use-after-move): a moved-from handle is silent
        EXPECT_TRUE(moved.IsPlaying());
    }
    // Leaving the block destroyed the handle that had taken over the instance; 300 ms outlasts the
    // authored 0.1 s fade, so the capture that follows should hear silence.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Capture capture;
    capture.Attach();
    capture.Listen(0.0, 0.1);
    EXPECT_LT(capture.Peak(), 0.001F);
    capture.Detach();
}

TEST_F(AudioSystemTest, NoDeviceMeansSilenceAndEverythingStillWorks) {
    // Replaces the driver chosen in SetUp, before the constructor tries to open a device.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    AudioSystem audio(AudioBank::Parse(testing::kTestBank, "test.json"), testing::TestLoader());
    EXPECT_FALSE(audio.HasDevice());
    AudioEventInstance music = audio.CreateInstance("Music");
    EXPECT_TRUE(music.IsValid());
    music.Start();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(music.SetParameter("Mood", 1.0F));
    music.Stop();
    EXPECT_EQ(music.State(), PlaybackState::Stopped); // no fade runs where nothing is heard
    music.Start();
    music.Release();
    EXPECT_FALSE(music.IsPlaying());

    AudioEventInstance blip = audio.CreateInstance("Blip");
    blip.Start(); // a one-shot nobody hears is over as it starts
    EXPECT_FALSE(blip.IsPlaying());
    audio.Group("vca:/Music").SetVolume(0.2F);
}

TEST_F(AudioSystemTest, AMissingOrBrokenBankLeavesTheGameSilent) {
    // Named after the process: other builds on the machine run the same tests at once.
    const auto folder =
        std::filesystem::temp_directory_path() / ("turf_audio_test_bank_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        AudioSystem audio(folder.string());
        EXPECT_NE(audio.LoadError().find("bank.json: cannot be read"), std::string::npos)
            << audio.LoadError();
        // A failed load still leaves a usable object that hands out invalid handles.
        EXPECT_FALSE(audio.CreateInstance("MM").IsValid());
    }
    {
        std::FILE* file = std::fopen((folder / "bank.json").c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs(
            "{ \"groups\": [\"vca:/Music\"], \"events\": { \"MM\": { \"group\": \"vca:/Elsewhere\" } } }",
            file);
        // Closing the file flushes the buffered text, so the constructor on the next line reads
        // the complete bank.
        std::fclose(file);
        AudioSystem audio(folder.string());
        // The event names a group absent from the bank's list, and the error gives the path of the
        // offending value inside the JSON.
        EXPECT_NE(audio.LoadError().find("/events/MM/group"), std::string::npos) << audio.LoadError();
        EXPECT_FALSE(audio.CreateInstance("MM").IsValid());
    }
    std::filesystem::remove_all(folder);
}

// The real bank with the rendered sounds: the music events sound, and the action phase changes with
// its parameters.
TEST_F(AudioSystemTest, ShippedSoundsPlay) {
    const std::filesystem::path built = std::filesystem::path(TURF_BINARY_DIR) / "content" / "audio";
    if (!std::filesystem::exists(built / "mm.ogg")) {
        GTEST_SKIP() << "the sounds are not rendered in " << TURF_BINARY_DIR;
    }
    AudioSystem audio(built.string());
    ASSERT_TRUE(audio.LoadError().empty()) << audio.LoadError();
    Capture capture;
    capture.Attach();
    for (const char* name : {"MM", "MP", "GI", "AP", "Button"}) {
        AudioEventInstance event = audio.CreateInstance(name);
        ASSERT_TRUE(event.IsValid()) << name;
        event.Start();
        capture.Listen(0.1, 0.3);
        EXPECT_GT(capture.Peak(), 0.02F) << name << " is silent";
        EXPECT_LT(capture.Peak(), 0.99F) << name << " clips";
        // Stopping without a fade keeps this sound out of the next event's capture, which opens
        // only 0.1 s after that event starts.
        event.Stop(0.0F);
    }
    capture.Detach();
}

} // namespace
} // namespace turf
