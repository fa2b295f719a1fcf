#pragma once

#include "platform/audio/AudioBank.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/PlaybackState.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace turf {

// Plays the bank's events: instances with their layers, parameters, fades and volume groups, mixed
// into a float stereo buffer. Commands come from the interface thread, Mix from the audio thread (or
// from an offline render); one lock keeps them apart, and all fades and crossfades advance inside Mix
// sample by sample, so they run on without any tick of the game.
class AudioMixer {
public:
    using InstanceId = std::uint32_t;
    // Gives the rendered sound of a source name, or nullptr (the layer then stays silent). Called on
    // the interface thread, the first time a layer that uses the source is to sound (at a start, or
    // when a parameter brings the layer in).
    using ClipLoader = std::function<std::shared_ptr<const AudioClip>(const std::string& source)>;

    // Seconds a start takes to rise from silence, so a restart never clicks.
    static constexpr float START_RAMP = 0.005F;
    // Sounds up to this size (the interface sounds) stay loaded once used; larger ones (music) are let
    // go when nothing sounding uses them, so only the moods in play take memory.
    static constexpr std::size_t KEEP_LOADED_BYTES = 512 * 1024;
    // Seconds the sound that was there takes to vanish when an instance restarts or is cut off, so
    // neither clicks.
    static constexpr float DECLICK = 0.01F;
    // Seconds a group volume change takes, so dragging a slider never crackles.
    static constexpr float GROUP_RAMP = 0.02F;

    AudioMixer(AudioBank bank, ClipLoader loader, int outputRate);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const AudioBank& Bank() const { return m_bank; }
    int OutputRate() const { return m_outputRate; }

    // A new, stopped instance of a bank event (an index into Bank().Events()).
    InstanceId CreateInstance(int eventIndex);
    // Forgets the instance once it is silent; one that plays fades out as authored first.
    void ReleaseInstance(InstanceId id);

    // Starts from the beginning (a playing or stopping instance restarts; what it played fades out
    // over DECLICK).
    void Start(InstanceId id);
    // Fades out linearly from the present level to silence over fadeSeconds (0 stops at once, the sound
    // vanishing over DECLICK).
    void Stop(InstanceId id, float fadeSeconds);
    PlaybackState State(InstanceId id) const;

    // Sets a parameter, clamped to its authored range; false when the event has no such parameter.
    // Layers that come in or go out crossfade over the event's authored time while it plays.
    bool SetParameter(InstanceId id, const std::string& name, float value);
    std::optional<float> Parameter(InstanceId id, const std::string& name) const;

    // Volume 0..1 of a volume group (index into Bank().Groups()); scales every event routed to it. The
    // change glides over GROUP_RAMP while the group sounds, and holds at once while it is silent.
    void SetGroupVolume(int group, float volume);
    float GroupVolume(int group) const;

    // Whether anything pulls the mix (a device, an offline render). Without it, time stands still in
    // the mixer, so stops end at once, released instances go at once and one-shots end as they start;
    // loops still report that they play, so the game's music logic runs as it would with sound.
    void SetHeard(bool heard);

    // Memory held by the sources loaded now, in bytes (music as it is encoded, interface sounds as
    // samples): those of the layers that sound or fade, and of those that fell silent since the last
    // command.
    std::size_t LoadedBytes() const;

    // Writes frames of interleaved stereo (left, right) into out, replacing what was there.
    void Mix(float* out, int frames);

private:
    struct Ramp {
        float value = 0.0F;
        float target = 0.0F;
        float step = 0.0F; // per output frame, > 0
        void Advance() {
            if (value < target) {
                value = value + step < target ? value + step : target;
            } else if (value > target) {
                value = value - step > target ? value - step : target;
            }
        }
    };

    struct Instance {
        int event = 0;
        PlaybackState state = PlaybackState::Stopped;
        bool released = false;
        std::int64_t frame = 0;  // output frames since the start
        std::int64_t length = 0; // output frames of a one-shot
        Ramp fade;
        std::vector<float> parameters;
        std::vector<Ramp> layers;
        // Per layer: the decoder of an encoded sound while the layer sounds (made on first need).
        std::vector<std::unique_ptr<AudioStream>> streams;
        // The stand-in sounding in place of its layers (an index into the event's), -1 for none; its
        // share of the sound (1: it alone, 0: the layers alone) glides over DECLICK at each change.
        int standIn = -1;
        Ramp standInShare;
        std::unique_ptr<AudioStream> standInStream;
    };

    Instance* Find(InstanceId id);
    const Instance* Find(InstanceId id) const;
    bool LayerSounds(const Instance& instance, std::size_t layer) const;
    // Whether the parameters let exactly the stand-in's layers sound.
    bool StandInFits(const Instance& instance, std::size_t standIn) const;
    // The stand-in that may sound now: its sound is loaded and its layers move as one (the same weight,
    // going the same way) and are heard; the one sounding already while it still may, else the largest;
    // -1 when none.
    int UsableStandIn(const Instance& instance) const;
    void UpdateLayerTargets(Instance& instance, bool snap) const;
    // Sources of the instance's sounding layers that were never loaded.
    std::vector<int> SourcesToLoad(const Instance& instance) const;
    void LoadSources(const std::vector<int>& sources);
    // Frees the sounds no sounding layer uses (another mood, a stopped track); they load again when
    // next needed. Runs under the lock, after each command.
    void LetGoOfSilentSources();
    void ForgetSilentReleased();
    // Lets what the instance sounds now fade out over DECLICK as a released copy, while the instance
    // itself restarts or stops. The copy takes the decoders along, since it plays on where they stand.
    void LeaveFadingCopy(Instance& instance);
    // Adds the frames of a layer's sound from the instance's position into left and right, each frame
    // weighted (by weights, or by steadyWeight when weights is null).
    void MixLayer(Instance& instance, std::unique_ptr<AudioStream>& stream, int source, int phase,
                  const AudioClip& clip, int frames, float steadyWeight, const float* weights, float* left,
                  float* right);
    void MixInstance(Instance& instance, float* out, int frames);
    // Lists the instances that sound, for Mix to walk instead of every instance the game holds (the
    // interface keeps one per sound). Runs under the lock after every command that adds, forgets or
    // starts an instance; those Mix stops stay listed until the next command, and are skipped.
    void ListSounding();
    // Advances the ramp over frames, writing its value after each step.
    static void FillRamp(Ramp& ramp, float* values, int frames);

    const AudioBank m_bank;
    const ClipLoader m_loader;
    const int m_outputRate;
    std::vector<std::vector<int>> m_layerSources;   // per event, per layer: index into m_clips
    std::vector<std::vector<int>> m_standInSources; // per event, per stand-in: index into m_clips
    std::vector<bool> m_loadTried;                  // per source

    mutable std::mutex m_lock; // guards everything below
    bool m_heard = true;
    std::vector<std::shared_ptr<const AudioClip>> m_clips; // per source
    std::vector<Ramp> m_groups;
    std::map<InstanceId, Instance> m_instances;
    std::vector<Instance*> m_sounding; // into m_instances, whose nodes stay put until erased
    InstanceId m_nextId = 1;
    // Scratch for Mix, sized once so the audio thread never allocates: per group, per frame of a
    // block; and for the instance being mixed, its gain, its left and right sums, a ramping layer's
    // weight, and the frames a decoder gives.
    std::vector<float> m_groupGains;
    std::vector<float> m_gains;
    std::vector<float> m_sumLeft;
    std::vector<float> m_sumRight;
    std::vector<float> m_weights;
    std::vector<float> m_shares;
    std::vector<float> m_standInWeights;
    std::vector<float> m_decodedLeft;
    std::vector<float> m_decodedRight;
};

} // namespace turf
