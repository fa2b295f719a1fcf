#include "platform/audio/AudioMixer.h"

#include "platform/audio/support/AudioFixtures.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace turf {
namespace {

using testing::kRate;
using testing::Mean;
using testing::MixSeconds;

class AudioMixerTest : public ::testing::Test {
protected:
    AudioMixer mixer{AudioBank::Parse(testing::kTestBank, "test.json"), testing::TestLoader(), kRate};

    AudioMixer::InstanceId Make(const char* name) {
        return mixer.CreateInstance(mixer.Bank().FindEvent(name));
    }
    static std::size_t At(double seconds) { return static_cast<std::size_t>(seconds * kRate); }
};

TEST_F(AudioMixerTest, SilentUntilStartedThenAtItsLevel) {
    const auto id = Make("Music");
    EXPECT_EQ(mixer.State(id), PlaybackState::Stopped);
    auto out = MixSeconds(mixer, 0.1);
    EXPECT_FLOAT_EQ(Mean(out, 0, out.size()), 0.0F);

    mixer.Start(id);
    EXPECT_EQ(mixer.State(id), PlaybackState::Playing);
    out = MixSeconds(mixer, 0.2);
    EXPECT_NEAR(out[At(0.1)], 0.25F, 1e-3F); // the "calm" layer at Mood 0
    EXPECT_LT(out[0], 0.05F);                // a start rises from silence instead of clicking
}

TEST_F(AudioMixerTest, StopFadesOutLinearlyAndEndsStopped) {
    const auto id = Make("Music");
    mixer.Start(id);
    MixSeconds(mixer, 0.1);
    mixer.Stop(id, 0.1F);
    EXPECT_EQ(mixer.State(id), PlaybackState::Stopping);
    const auto out = MixSeconds(mixer, 0.2);
    EXPECT_NEAR(out[At(0.025)], 0.25F * 0.75F, 0.01F);
    EXPECT_NEAR(out[At(0.05)], 0.25F * 0.5F, 0.01F);
    EXPECT_NEAR(out[At(0.075)], 0.25F * 0.25F, 0.01F);
    EXPECT_FLOAT_EQ(Mean(out, At(0.11), out.size()), 0.0F);
    EXPECT_EQ(mixer.State(id), PlaybackState::Stopped);
}

TEST_F(AudioMixerTest, StopEdgeCases) {
    const auto id = Make("Music");
    mixer.Stop(id, 1.0F); // stopping a silent instance changes nothing
    EXPECT_EQ(mixer.State(id), PlaybackState::Stopped);

    mixer.Start(id);
    MixSeconds(mixer, 0.05);
    mixer.Stop(id, 1.0F);
    mixer.Stop(id, 0.05F); // a second stop may shorten the fade...
    MixSeconds(mixer, 0.06);
    EXPECT_EQ(mixer.State(id), PlaybackState::Stopped);

    mixer.Start(id);
    MixSeconds(mixer, 0.05);
    mixer.Stop(id, 0.05F);
    mixer.Stop(id, 10.0F); // ...never stretch it
    MixSeconds(mixer, 0.06);
    EXPECT_EQ(mixer.State(id), PlaybackState::Stopped);

    mixer.Start(id);
    mixer.Stop(id, 0.0F); // no fade: silent at once
    EXPECT_EQ(mixer.State(id), PlaybackState::Stopped);
    mixer.Start(id);
    mixer.Stop(id, std::nanf(""));
    EXPECT_EQ(mixer.State(id), PlaybackState::Stopped);
}

TEST_F(AudioMixerTest, StartWhilePlayingOrStoppingRestartsFromTheBeginning) {
    const auto id = Make("Ramp");
    mixer.Start(id);
    auto out = MixSeconds(mixer, 0.5);
    const float halfway = out.back();
    EXPECT_GT(halfway, 0.4F);
    mixer.Start(id);
    out = MixSeconds(mixer, 0.05);
    EXPECT_LT(out.back(), 0.05F);
    mixer.Stop(id, 1.0F);
    mixer.Start(id);
    EXPECT_EQ(mixer.State(id), PlaybackState::Playing);
}

// Neither a restart nor a cut jumps: the output moves by small steps only.
TEST_F(AudioMixerTest, RestartsAndCutsDoNotClick) {
    const auto id = Make("Music");
    auto largestStep = [](const std::vector<float>& out, float previous) {
        float step = 0.0F;
        for (const float sample : out) {
            step = std::max(step, std::abs(sample - previous));
            previous = sample;
        }
        return step;
    };
    mixer.Start(id);
    float last = MixSeconds(mixer, 0.1).back();
    mixer.Start(id);
    auto out = MixSeconds(mixer, 0.1);
    EXPECT_LT(largestStep(out, last), 0.02F);
    EXPECT_NEAR(out.back(), 0.25F, 1e-3F);

    last = out.back();
    mixer.Stop(id, 0.0F);
    EXPECT_EQ(mixer.State(id), PlaybackState::Stopped);
    out = MixSeconds(mixer, 0.05);
    EXPECT_LT(largestStep(out, last), 0.02F);
    EXPECT_FLOAT_EQ(out.back(), 0.0F);
}

TEST_F(AudioMixerTest, OneShotEndsByItselfAndTakesEventVolume) {
    const auto id = Make("Blip");
    mixer.Start(id);
    const auto out = MixSeconds(mixer, 0.1);
    EXPECT_NEAR(out[At(0.02)], 0.8F * 0.5F, 1e-3F);
    EXPECT_FLOAT_EQ(out[At(0.07)], 0.0F);
    EXPECT_EQ(mixer.State(id), PlaybackState::Stopped);
}

TEST_F(AudioMixerTest, VolumeGroupsScaleOnlyTheirEvents) {
    const int music = mixer.Bank().FindGroup("vca:/Music");
    const int sfx = mixer.Bank().FindGroup("vca:/Sfx");
    mixer.SetGroupVolume(music, 0.5F);
    mixer.SetGroupVolume(sfx, 1.0F);
    const auto song = Make("Music");
    mixer.Start(song);
    auto out = MixSeconds(mixer, 0.1);
    EXPECT_NEAR(out[At(0.05)], 0.125F, 1e-3F); // no glide: nothing of the group was sounding

    mixer.SetGroupVolume(music, 0.0F);
    const auto blip = Make("Blip");
    mixer.Start(blip);
    out = MixSeconds(mixer, 0.06);
    EXPECT_NEAR(out[At(0.03)], 0.4F, 1e-3F); // the blip alone: the music group is silent
    EXPECT_EQ(mixer.State(blip), PlaybackState::Stopped);
    EXPECT_FLOAT_EQ(mixer.GroupVolume(music), 0.0F);

    // While the group sounds, a change glides, so a slider never crackles.
    mixer.SetGroupVolume(music, 1.0F);
    out = MixSeconds(mixer, 0.1);
    EXPECT_LT(out[1], 0.05F);
    EXPECT_NEAR(out[At(0.08)], 0.25F, 1e-3F);

    // Out-of-range and unknown values do no harm.
    mixer.SetGroupVolume(music, 7.0F);
    EXPECT_FLOAT_EQ(mixer.GroupVolume(music), 1.0F);
    mixer.SetGroupVolume(music, std::nanf(""));
    EXPECT_FLOAT_EQ(mixer.GroupVolume(music), 1.0F);
    mixer.SetGroupVolume(9, 0.5F);
    EXPECT_FLOAT_EQ(mixer.GroupVolume(9), 0.0F);
}

TEST_F(AudioMixerTest, ParameterChangeCrossfadesBetweenLayers) {
    const auto id = Make("Music");
    mixer.Start(id);
    MixSeconds(mixer, 0.1);
    EXPECT_TRUE(mixer.SetParameter(id, "Mood", 1.0F));
    const auto out = MixSeconds(mixer, 0.3);
    // Halfway through the 0.1 s crossfade both layers sound, each at about -3 dB, so the loudness of
    // two different pieces holds steady.
    EXPECT_NEAR(out[At(0.05)], 0.6875F * (0.25F + 0.5F), 0.01F);
    EXPECT_NEAR(out[At(0.2)], 0.5F, 1e-3F);
}

TEST_F(AudioMixerTest, IntensityAddsLayers) {
    const auto id = Make("Layered");
    mixer.Start(id);
    auto out = MixSeconds(mixer, 0.1);
    EXPECT_NEAR(out.back(), 0.2F, 1e-3F);
    mixer.SetParameter(id, "Intensity", 3.0F);
    out = MixSeconds(mixer, 0.1);
    EXPECT_NEAR(out.back(), 0.2F + 0.5F * 0.4F, 1e-3F);
}

TEST_F(AudioMixerTest, ParametersAreClampedAndCheckedByName) {
    const auto id = Make("Music");
    EXPECT_TRUE(mixer.SetParameter(id, "Mood", -1.0F)); // "none": neither layer
    EXPECT_FLOAT_EQ(*mixer.Parameter(id, "Mood"), -1.0F);
    EXPECT_TRUE(mixer.SetParameter(id, "Mood", 12.0F));
    EXPECT_FLOAT_EQ(*mixer.Parameter(id, "Mood"), 3.0F);
    EXPECT_FALSE(mixer.SetParameter(id, "Mood", std::nanf("")));
    EXPECT_FLOAT_EQ(*mixer.Parameter(id, "Mood"), 3.0F);
    EXPECT_FALSE(mixer.SetParameter(id, "Tempo", 1.0F));
    EXPECT_FALSE(mixer.Parameter(id, "Tempo").has_value());

    // Set before the start, the parameter decides the layers from the first sample.
    mixer.SetParameter(id, "Mood", 1.0F);
    mixer.Start(id);
    const auto out = MixSeconds(mixer, 0.05);
    EXPECT_NEAR(out.back(), 0.5F, 1e-3F);
}

TEST_F(AudioMixerTest, ReleasedInstanceFadesOutThenIsForgotten) {
    const auto id = Make("Music");
    mixer.Start(id);
    MixSeconds(mixer, 0.05);
    mixer.ReleaseInstance(id);
    EXPECT_EQ(mixer.State(id), PlaybackState::Stopped); // the handle is gone at once...
    auto out = MixSeconds(mixer, 0.2);
    EXPECT_GT(out[At(0.02)], 0.1F); // ...while the sound fades as authored
    EXPECT_FLOAT_EQ(out.back(), 0.0F);
    EXPECT_FALSE(mixer.SetParameter(id, "Mood", 1.0F));
}

TEST_F(AudioMixerTest, MissingSourceLeavesItsLayerSilent) {
    AudioMixer empty(
        AudioBank::Parse(testing::kTestBank, "test.json"),
        [](const std::string&) { return std::shared_ptr<const AudioClip>(); }, kRate);
    const auto id = empty.CreateInstance(empty.Bank().FindEvent("Music"));
    empty.Start(id);
    const auto out = MixSeconds(empty, 0.05);
    EXPECT_FLOAT_EQ(Mean(out, 0, out.size()), 0.0F);
    EXPECT_EQ(empty.State(id), PlaybackState::Playing); // a loop with nothing to play still "plays"
}

TEST_F(AudioMixerTest, LoadsASourceOnceWhenItsLayerIsFirstToSound) {
    std::vector<std::string> loaded;
    AudioMixer lazy(
        AudioBank::Parse(testing::kTestBank, "test.json"),
        [&loaded](const std::string& source) {
            loaded.push_back(source);
            return testing::TestLoader()(source);
        },
        kRate);
    const auto id = lazy.CreateInstance(lazy.Bank().FindEvent("Music"));
    lazy.SetParameter(id, "Mood", 1.0F); // not playing yet: nothing loads
    EXPECT_TRUE(loaded.empty());
    lazy.Start(id);
    EXPECT_EQ(loaded, std::vector<std::string>{"tense"});
    lazy.SetParameter(id, "Mood", 0.0F);
    lazy.SetParameter(id, "Mood", 1.0F);
    lazy.SetParameter(id, "Mood", 0.0F);
    lazy.Start(id);
    EXPECT_EQ(loaded, (std::vector<std::string>{"tense", "calm"}));
    const auto out = MixSeconds(lazy, 0.05);
    EXPECT_NEAR(out.back(), 0.25F, 1e-3F);
}

TEST_F(AudioMixerTest, LetsGoOfLargeSoundsNoSoundingLayerUses) {
    int loads = 0;
    const std::size_t large = AudioMixer::KEEP_LOADED_BYTES; // samples: twice the size kept loaded
    AudioMixer mixer(
        AudioBank::Parse(testing::kTestBank, "test.json"),
        [&](const std::string& source) -> std::shared_ptr<const AudioClip> {
            ++loads;
            if (source == "blip") {
                return testing::TestLoader()(source); // small: kept
            }
            return std::make_shared<AudioClip>(kRate, std::vector<std::int16_t>(large, 1000));
        },
        kRate);
    const auto music = mixer.CreateInstance(mixer.Bank().FindEvent("Music"));
    mixer.Start(music);
    EXPECT_EQ(mixer.LoadedBytes(), 2 * large);
    mixer.SetParameter(music, "Mood", 1.0F);
    EXPECT_EQ(mixer.LoadedBytes(), 4 * large); // both while they crossfade
    MixSeconds(mixer, 0.2);
    mixer.SetParameter(music, "Mood", 1.0F); // any later command lets the silent one go
    EXPECT_EQ(mixer.LoadedBytes(), 2 * large);

    mixer.Stop(music, 0.0F);
    MixSeconds(mixer, 0.1); // its last sound vanishes
    const auto blip = mixer.CreateInstance(mixer.Bank().FindEvent("Blip"));
    mixer.Start(blip);
    EXPECT_EQ(mixer.LoadedBytes(), 800U); // the stopped music is gone, the small blip stays
    MixSeconds(mixer, 0.1);
    mixer.Start(music); // comes back from its file
    EXPECT_EQ(loads, 4);
    EXPECT_NEAR(MixSeconds(mixer, 0.05).back(), 1000.0F / 32768.0F, 1e-4F);
}

TEST_F(AudioMixerTest, ResamplesSourcesToTheOutputRate) {
    AudioMixer fast(AudioBank::Parse(testing::kTestBank, "test.json"), testing::TestLoader(), kRate * 2);
    const auto id = fast.CreateInstance(fast.Bank().FindEvent("Blip"));
    fast.Start(id);
    const auto out = MixSeconds(fast, 0.1);
    // The 0.05 s blip lasts 0.05 s at twice the rate too.
    EXPECT_NEAR(out[static_cast<std::size_t>(0.045 * kRate * 2)], 0.4F, 1e-3F);
    EXPECT_FLOAT_EQ(out[static_cast<std::size_t>(0.055 * kRate * 2)], 0.0F);
}

// The mixer steps through a source without dividing per frame; this checks it against the plain
// formula (position = frame * source rate / output rate, linear interpolation) at rates above, below
// and equal to the output's, looped (wrapping mid-block) and as a one-shot that ends mid-block.
TEST(AudioMixerResampling, FollowsTheSourceAtAnyRate) {
    constexpr const char* kBank = R"({ "groups": ["vca:/Music"], "events": {
        "Loop": { "group": "vca:/Music", "loop": true, "layers": [ { "source": "s" } ] },
        "Once": { "group": "vca:/Music", "layers": [ { "source": "s" } ] } } })";
    constexpr int kOutput = 44100;
    constexpr std::size_t kLength = 997; // a prime, so wraps fall anywhere in a block
    std::vector<std::int16_t> samples(kLength);
    for (std::size_t i = 0; i < kLength; ++i) {
        samples[i] = static_cast<std::int16_t>(static_cast<int>(i * 37 % 2000) - 1000);
    }
    for (const int rate : {11025, 22050, 32000, 44100, 48000, 96000}) {
        for (const bool loop : {true, false}) {
            SCOPED_TRACE(::testing::Message() << rate << (loop ? " Hz, looped" : " Hz, one-shot"));
            const auto clip = std::make_shared<const AudioClip>(rate, samples);
            AudioMixer mixer(
                AudioBank::Parse(kBank, "test.json"), [&](const std::string&) { return clip; }, kOutput);
            const auto id = mixer.CreateInstance(mixer.Bank().FindEvent(loop ? "Loop" : "Once"));
            mixer.Start(id);
            // Odd-sized pulls, so the mixer's own blocks and the wraps fall at different places.
            std::vector<float> out;
            for (const int frames : {700, 333, 1500, 41, 2900}) {
                std::vector<float> part(2 * static_cast<std::size_t>(frames));
                mixer.Mix(part.data(), frames);
                out.insert(out.end(), part.begin(), part.end());
            }
            const std::size_t settled = 2 * AudioMixer::START_RAMP * kOutput;
            for (std::size_t frame = settled; frame < out.size() / 2; ++frame) {
                double position = static_cast<double>(frame) * rate / kOutput;
                float expected = 0.0F;
                if (loop || position < static_cast<double>(kLength)) {
                    position = std::fmod(position, static_cast<double>(kLength));
                    const auto index = static_cast<std::size_t>(position);
                    const std::size_t next = index + 1 < kLength ? index + 1 : (loop ? 0 : index);
                    const auto fraction = static_cast<float>(position - static_cast<double>(index));
                    const float a = samples[index];
                    expected = (a + (samples[next] - a) * fraction) / 32768.0F;
                }
                ASSERT_NEAR(out[2 * frame], expected, 1e-6F) << "at frame " << frame;
                ASSERT_EQ(out[2 * frame + 1], out[2 * frame]) << "at frame " << frame;
            }
            EXPECT_EQ(mixer.State(id), loop ? PlaybackState::Playing : PlaybackState::Stopped);
        }
    }
}

// A stand-in plays in place of its layers only while they sound steadily: given a sound of its own
// (a "marker" level no sum of the layers makes), it is heard at rest and never during a crossfade; given
// their true sum, the changes between it and the layers are not heard.
TEST(AudioMixerStandIns, ReplaceSteadyLayersAndNeverACrossfade) {
    const char* bank = R"({
      "groups": ["vca:/Music"],
      "events": { "Piece": { "group": "vca:/Music", "loop": true, "crossfade": 0.1,
        "parameters": { "Intensity": { "min": 0, "max": 3, "initial": 1 } },
        "layers": [ { "source": "base" }, { "source": "top", "when": { "Intensity": [2, 3] } } ],
        "standIns": [ { "source": "both", "layers": ["top", "base"] } ] },
        "Moods": { "group": "vca:/Music", "loop": true, "crossfade": 0.1,
        "parameters": { "Mood": { "min": 0, "max": 1, "initial": 0 } },
        "layers": [ { "source": "base", "when": { "Mood": [0, 0] } }, { "source": "top", "when": { "Mood": [0, 0] } },
                    { "source": "calm", "when": { "Mood": [1, 1] } } ],
        "standIns": [ { "source": "both", "layers": ["base", "top"] } ] } }
    })";
    auto mixWith = [&](float bothLevel) {
        AudioMixer mixer(
            AudioBank::Parse(bank, "test.json"),
            [bothLevel](const std::string& source) -> std::shared_ptr<const AudioClip> {
                if (source == "both") {
                    return testing::Constant(bothLevel, 1.0);
                }
                return testing::TestLoader()(source);
            },
            kRate);
        const auto id = mixer.CreateInstance(mixer.Bank().FindEvent("Piece"));
        mixer.Start(id);
        std::vector<float> out = MixSeconds(mixer, 0.2); // base alone: nothing stands in for it
        mixer.SetParameter(id, "Intensity", 3.0F);       // top joins over 0.1 s
        const auto joined = MixSeconds(mixer, 0.3);
        out.insert(out.end(), joined.begin(), joined.end());
        mixer.SetParameter(id, "Intensity", 1.0F); // and leaves again
        const auto left = MixSeconds(mixer, 0.2);
        out.insert(out.end(), left.begin(), left.end());
        return out;
    };
    const auto At = [](double seconds) {
        return static_cast<std::size_t>(seconds * kRate);
    };
    const auto marked = mixWith(0.1F);
    EXPECT_NEAR(marked[At(0.15)], 0.2F, 1e-3F); // base alone
    EXPECT_GT(marked[At(0.25)], 0.2F);          // the crossfade plays the layers...
    EXPECT_LT(marked[At(0.25)], 0.6F);
    EXPECT_NEAR(marked[At(0.45)], 0.1F, 1e-3F); // ...the steady pair the stand-in
    EXPECT_GT(marked[At(0.52)], 0.2F);          // the next crossfade the layers again
    EXPECT_NEAR(marked[At(0.65)], 0.2F, 1e-3F);

    const auto summed = mixWith(0.6F);
    float worstStep = 0.0F;
    for (std::size_t i = 1; i < summed.size(); ++i) {
        worstStep = std::max(worstStep, std::abs(summed[i] - summed[i - 1]));
    }
    EXPECT_NEAR(summed[At(0.45)], 0.6F, 1e-3F);
    EXPECT_LT(worstStep, 0.01F) << "a change between the layers and their sum clicks";

    // A mood going out as a whole keeps its stand-in while the next comes in (no layer of it is
    // decoded again for its fade); the next takes its own once alone.
    const auto moodChange = [&](float bothLevel) {
        AudioMixer mixer(
            AudioBank::Parse(bank, "test.json"),
            [bothLevel](const std::string& source) -> std::shared_ptr<const AudioClip> {
                return source == "both" ? testing::Constant(bothLevel, 1.0) : testing::TestLoader()(source);
            },
            kRate);
        const auto id = mixer.CreateInstance(mixer.Bank().FindEvent("Moods"));
        mixer.Start(id);
        std::vector<float> out = MixSeconds(mixer, 0.2);
        mixer.SetParameter(id, "Mood", 1.0F);
        const auto next = MixSeconds(mixer, 0.3);
        out.insert(out.end(), next.begin(), next.end());
        return out;
    };
    const auto markedMoods = moodChange(0.1F);
    EXPECT_NEAR(markedMoods[At(0.15)], 0.1F, 1e-3F);
    EXPECT_NEAR(markedMoods[At(0.25)], 0.6875F * (0.1F + 0.25F), 0.01F); // halfway through the crossfade
    EXPECT_NEAR(markedMoods[At(0.45)], 0.25F, 1e-3F);
    const auto summedMoods = moodChange(0.6F);
    EXPECT_NEAR(summedMoods[At(0.25)], 0.6875F * (0.6F + 0.25F), 0.01F);
}

} // namespace
} // namespace turf
