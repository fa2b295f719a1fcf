#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace turf {
namespace {

// The scratch buffers hold this many frames, so no block passed to MixInstance may be longer.
constexpr int kBlock = 512; // frames mixed per pass over the instances

// A layer's loudness along its crossfade: a quarter sine, so two layers trading places keep the
// loudness steady instead of dipping halfway (a cubic close to sin(x * pi / 2)).
float EqualPower(float x) {
    // The cubic turns down again beyond 1, so larger values are held at full loudness.
    if (x >= 1.0F) {
        return 1.0F;
    }
    // Halfway, at 0.5, this gives 0.6875. Two unrelated layers crossing there add up to a power of
    // about 0.95, where a straight line would give 0.5.
    return x * (1.5F - 0.5F * x * x);
}

// The step per frame that crosses from 0 to 1 in the given time: 0.5 seconds at 44100 gives
// 1/22050. A time shorter than one frame, zero, negative or NaN gives 1, a jump within one frame.
float StepFor(float seconds, int rate) {
    const double frames = static_cast<double>(seconds) * rate;
    return frames >= 1.0 ? static_cast<float>(1.0 / frames) : 1.0F;
}

} // namespace

// Resolves source names to indices once, in tables that run parallel to the bank's events, so
// mixing needs no lookup by name. A source that is not found stays -1 and is treated as silent.
// The scratch buffers get their full size here, so Mix need not grow them.
AudioMixer::AudioMixer(AudioBank bank, ClipLoader loader, int outputRate)
    : m_bank(std::move(bank)), m_loader(std::move(loader)), m_outputRate(outputRate > 0 ? outputRate : 44100),
      m_loadTried(m_bank.Sources().size(), false), m_clips(m_bank.Sources().size()) {
    for (const auto& event : m_bank.Events()) {
        std::vector<int> sources;
        for (const auto& layer : event.layers) {
            sources.push_back(m_bank.FindSource(layer.source));
        }
        m_layerSources.push_back(std::move(sources));
        std::vector<int> standIns;
        for (const auto& standIn : event.standIns) {
            standIns.push_back(m_bank.FindSource(standIn.source));
        }
        m_standInSources.push_back(std::move(standIns));
    }
    m_groups.resize(m_bank.Groups().size());
    for (auto& group : m_groups) {
        group.value = group.target = 1.0F;
        group.step = StepFor(GROUP_RAMP, m_outputRate);
    }
    // Each group owns a stretch of kBlock gains, starting at its index times kBlock.
    m_groupGains.resize(m_groups.size() * kBlock);
    m_gains.resize(kBlock);
    m_sumLeft.resize(kBlock);
    m_sumRight.resize(kBlock);
    m_weights.resize(kBlock);
    m_shares.resize(kBlock);
    m_standInWeights.resize(kBlock);
    m_decodedLeft.resize(kBlock);
    m_decodedRight.resize(kBlock);
}

// The caller must hold m_lock. A released instance counts as gone although it may still be fading
// out, so its old id can no longer restart or change it.
AudioMixer::Instance* AudioMixer::Find(InstanceId id) {
    const auto found = m_instances.find(id);
    return found == m_instances.end() || found->second.released ? nullptr : &found->second;
}

const AudioMixer::Instance* AudioMixer::Find(InstanceId id) const {
    const auto found = m_instances.find(id);
    return found == m_instances.end() || found->second.released ? nullptr : &found->second;
}

// m_sounding holds plain pointers into m_instances, so a caller must run ListSounding after this
// and before it gives up the lock.
void AudioMixer::ForgetSilentReleased() {
    std::erase_if(m_instances, [](const auto& entry) {
        return entry.second.released && entry.second.state == PlaybackState::Stopped;
    });
}

// Needed after any change that makes an instance sound or removes one. An instance that ends
// during mixing stays listed until the next call, which is why Mix checks the state again.
void AudioMixer::ListSounding() {
    m_sounding.clear();
    for (auto& [id, instance] : m_instances) {
        if (instance.state != PlaybackState::Stopped) {
            m_sounding.push_back(&instance);
        }
    }
}

// An index outside the bank's events throws from at(). The instance is built before the lock is
// taken, since no other thread can see it until it is in m_instances.
AudioMixer::InstanceId AudioMixer::CreateInstance(int eventIndex) {
    const auto& event = m_bank.Events().at(static_cast<std::size_t>(eventIndex));
    Instance instance;
    instance.event = eventIndex;
    for (const auto& parameter : event.parameters) {
        instance.parameters.push_back(parameter.initial);
    }
    instance.layers.resize(event.layers.size());
    instance.streams.resize(event.layers.size());
    const float step = event.crossfade > 0.0F ? StepFor(event.crossfade, m_outputRate) : 1.0F;
    for (auto& layer : instance.layers) {
        layer.step = step;
    }
    instance.standInShare.step = StepFor(DECLICK, m_outputRate);
    // Snaps the layers to the initial parameter values, so they start out at their weights without
    // a crossfade.
    UpdateLayerTargets(instance, true);

    const std::lock_guard guard(m_lock);
    ForgetSilentReleased();
    const InstanceId id = m_nextId++;
    m_instances.emplace(id, std::move(instance));
    ListSounding();
    return id;
}

// Splits what is heard now off into an independent copy that fades out quickly, so the original
// can restart or stop without a click. The caller holds the lock and must call ListSounding
// afterwards, or the copy would not be mixed. Nothing is left behind when the output is not heard
// or the instance is already silent.
void AudioMixer::LeaveFadingCopy(Instance& instance) {
    if (!m_heard || instance.state == PlaybackState::Stopped || instance.fade.value <= 0.0F) {
        return;
    }
    Instance copy;
    copy.event = instance.event;
    copy.frame = instance.frame;
    copy.length = instance.length;
    copy.fade = instance.fade;
    copy.parameters = instance.parameters;
    copy.layers = instance.layers;
    // The decoders go with the copy, which plays on from the same frame with its decoded sound at
    // hand. The original gets empty slots, one per layer, and makes new decoders when it needs
    // them.
    copy.streams = std::move(instance.streams);
    instance.streams.clear();
    instance.streams.resize(copy.streams.size());
    copy.standIn = instance.standIn;
    copy.standInShare = instance.standInShare;
    copy.standInStream = std::move(instance.standInStream);
    instance.standIn = -1;
    instance.standInShare.value = instance.standInShare.target = 0.0F;
    // Released from the start, the copy cannot be reached through Find, and ForgetSilentReleased
    // removes it once it has stopped.
    copy.released = true;
    copy.state = PlaybackState::Stopping;
    copy.fade.target = 0.0F;
    // Scaling the step by the present value makes the fade last DECLICK from any level: at 0.5 the
    // step is half as large. A fade that already runs faster keeps its step, and the small floor
    // keeps the step above zero.
    copy.fade.step =
        std::max(copy.fade.step, std::max(copy.fade.value, 1e-6F) * StepFor(DECLICK, m_outputRate));
    m_instances.emplace(m_nextId++, std::move(copy));
}

// Only the flag changes here. While it is false, Stop and ReleaseInstance end an instance without
// a fade, and Start puts loops into play but leaves one-shots stopped.
void AudioMixer::SetHeard(bool heard) {
    const std::lock_guard guard(m_lock);
    m_heard = heard;
}

// The id is dead after this, but a playing instance stays in the map until its fade is over. One
// that was already stopping keeps the fade it has.
void AudioMixer::ReleaseInstance(InstanceId id) {
    const std::lock_guard guard(m_lock);
    if (Instance* instance = Find(id)) {
        if (!m_heard) {
            instance->state = PlaybackState::Stopped;
        }
        if (instance->state == PlaybackState::Playing) {
            const float fadeOut = m_bank.Events()[static_cast<std::size_t>(instance->event)].fadeOut;
            instance->state = PlaybackState::Stopping;
            instance->fade.target = 0.0F;
            instance->fade.step = std::max(instance->fade.value, 1e-6F) * StepFor(fadeOut, m_outputRate);
            if (fadeOut <= 0.0F) {
                LeaveFadingCopy(*instance);
                instance->state = PlaybackState::Stopped;
            }
        }
        instance->released = true;
    }
    // Removing comes first, so that instances which are gone no longer hold clips; the list is
    // rebuilt last from what remains.
    ForgetSilentReleased();
    LetGoOfSilentSources();
    ListSounding();
}

// A layer without conditions sounds whatever the parameters are; otherwise one value out of range
// is enough to silence it. The tolerance absorbs rounding at the edges: with a high bound of 0.5,
// 0.50005 still counts and 0.5002 does not.
bool AudioMixer::LayerSounds(const Instance& instance, std::size_t layer) const {
    const auto& event = m_bank.Events()[static_cast<std::size_t>(instance.event)];
    constexpr float kTolerance = 1e-4F;
    for (const auto& condition : event.layers[layer].conditions) {
        const float value = instance.parameters[static_cast<std::size_t>(condition.parameter)];
        if (value < condition.low - kTolerance || value > condition.high + kTolerance) {
            return false;
        }
    }
    return true;
}

// Sets where the weights are heading. With snap they are there at once; without it they glide
// while the instance is mixed.
void AudioMixer::UpdateLayerTargets(Instance& instance, bool snap) const {
    for (std::size_t i = 0; i < instance.layers.size(); ++i) {
        instance.layers[i].target = LayerSounds(instance, i) ? 1.0F : 0.0F;
        if (snap) {
            instance.layers[i].value = instance.layers[i].target;
        }
    }
}

bool AudioMixer::StandInFits(const Instance& instance, std::size_t standIn) const {
    const auto& held = m_bank.Events()[static_cast<std::size_t>(instance.event)].standIns[standIn].layers;
    for (std::size_t i = 0; i < instance.layers.size(); ++i) {
        const bool inIt = std::find(held.begin(), held.end(), static_cast<int>(i)) != held.end();
        if (LayerSounds(instance, i) != inIt) {
            return false;
        }
    }
    return true;
}

int AudioMixer::UsableStandIn(const Instance& instance) const {
    const auto& standIns = m_bank.Events()[static_cast<std::size_t>(instance.event)].standIns;
    const auto& sources = m_standInSources[static_cast<std::size_t>(instance.event)];
    int best = -1;
    for (std::size_t k = 0; k < standIns.size(); ++k) {
        if (sources[k] < 0 || !m_clips[static_cast<std::size_t>(sources[k])]) {
            continue;
        }
        const Ramp& first = instance.layers[static_cast<std::size_t>(standIns[k].layers.front())];
        bool together = first.value > 0.0F || first.target > 0.0F;
        for (const int l : standIns[k].layers) {
            const Ramp& weight = instance.layers[static_cast<std::size_t>(l)];
            together = together && weight.value == first.value && weight.target == first.target;
        }
        if (!together) {
            continue;
        }
        if (static_cast<int>(k) == instance.standIn) {
            return instance.standIn; // the one sounding stays while it can
        }
        // The one that replaces more layers wins, and of two equal ones the first.
        if (best < 0 || standIns[k].layers.size() > standIns[static_cast<std::size_t>(best)].layers.size()) {
            best = static_cast<int>(k);
        }
    }
    return best;
}

// Lists what the current parameters need and nobody has tried to load. A source shared by two
// layers can appear twice; LoadSources skips the second.
std::vector<int> AudioMixer::SourcesToLoad(const Instance& instance) const {
    std::vector<int> sources;
    const auto& layerSources = m_layerSources[static_cast<std::size_t>(instance.event)];
    for (std::size_t i = 0; i < layerSources.size(); ++i) {
        const int source = layerSources[i];
        if (source >= 0 && !m_loadTried[static_cast<std::size_t>(source)] && LayerSounds(instance, i)) {
            sources.push_back(source);
        }
    }
    // The stand-in of the layers that are to sound, ready for when their crossfade is over.
    const auto& standIns = m_standInSources[static_cast<std::size_t>(instance.event)];
    for (std::size_t k = 0; k < standIns.size(); ++k) {
        if (standIns[k] >= 0 && !m_loadTried[static_cast<std::size_t>(standIns[k])] &&
            StandInFits(instance, k)) {
            sources.push_back(standIns[k]);
        }
    }
    return sources;
}

// Marks the sources still needed, then frees the large clips among the rest. The caller must hold
// m_lock. It also drops the decoders of silent layers, since they would keep their clip in memory.
void AudioMixer::LetGoOfSilentSources() {
    std::vector<bool> used(m_clips.size(), false);
    for (auto& [id, instance] : m_instances) {
        const auto& sources = m_layerSources[static_cast<std::size_t>(instance.event)];
        for (std::size_t i = 0; i < sources.size(); ++i) {
            // A layer on its way out still has a value, and one on its way in has a target, so
            // both keep their clip.
            const bool sounds = instance.state != PlaybackState::Stopped &&
                                (instance.layers[i].value > 0.0F || instance.layers[i].target > 0.0F);
            if (sounds && sources[i] >= 0) {
                used[static_cast<std::size_t>(sources[i])] = true;
            } else {
                instance.streams[i].reset(); // a decoder is made again when the layer next sounds
            }
        }
        const auto& standIns = m_standInSources[static_cast<std::size_t>(instance.event)];
        for (std::size_t k = 0; k < standIns.size(); ++k) {
            const bool sounding =
                instance.state != PlaybackState::Stopped &&
                ((instance.standIn == static_cast<int>(k) && instance.standInShare.value > 0.0F) ||
                 (!instance.released && StandInFits(instance, k)));
            if (sounding && standIns[k] >= 0) {
                used[static_cast<std::size_t>(standIns[k])] = true;
            } else if (instance.standIn == static_cast<int>(k)) {
                instance.standIn = -1;
                instance.standInShare.value = instance.standInShare.target = 0.0F;
                instance.standInStream.reset();
            }
        }
    }
    for (std::size_t source = 0; source < m_clips.size(); ++source) {
        // A source that failed to load stays marked as tried, so it is not read (and reported) again.
        if (!used[source] && m_clips[source] && m_clips[source]->Bytes() > KEEP_LOADED_BYTES) {
            // Clearing the mark lets SourcesToLoad ask for the clip again. Clips up to
            // KEEP_LOADED_BYTES stay, so short sounds are not read anew for each start.
            m_clips[source].reset();
            m_loadTried[source] = false;
        }
    }
}

void AudioMixer::LoadSources(const std::vector<int>& sources) {
    // Loading reads files, so it happens outside the lock; the audio thread sees a clip only once it
    // is complete. Only layers that are to sound are loaded: the action phase's other moods wait until
    // a scene asks for them.
    for (const int source : sources) {
        if (m_loadTried[static_cast<std::size_t>(source)]) {
            continue;
        }
        // Marked before the attempt, so a failure counts as tried as well.
        m_loadTried[static_cast<std::size_t>(source)] = true;
        auto clip = m_loader ? m_loader(m_bank.Sources()[static_cast<std::size_t>(source)]) : nullptr;
        if (clip && clip->IsEncoded() && clip->SampleRate() != m_outputRate) {
            // Streams are read frame for frame; a sound at another rate is resampled from memory.
            clip = clip->Decoded(clip);
        }
        // The lock covers just the handing over of the finished clip. A failed load stores null,
        // which mixing passes over.
        const std::lock_guard guard(m_lock);
        m_clips[static_cast<std::size_t>(source)] = std::move(clip);
    }
}

// Works in three steps: note the needed sources under the lock, load them without it, then lock
// again to set the instance going.
void AudioMixer::Start(InstanceId id) {
    int eventIndex = -1;
    std::vector<int> needed;
    {
        const std::lock_guard guard(m_lock);
        if (const Instance* instance = Find(id)) {
            eventIndex = instance->event;
            needed = SourcesToLoad(*instance);
        }
    }
    if (eventIndex < 0) {
        return;
    }
    LoadSources(needed);

    const std::lock_guard guard(m_lock);
    // Looked up again, because the instance may have been released while the files were read.
    Instance* instance = Find(id);
    if (instance == nullptr) {
        return;
    }
    std::int64_t length = 0;
    for (const int source : m_layerSources[static_cast<std::size_t>(eventIndex)]) {
        if (const auto& clip = source >= 0 ? m_clips[static_cast<std::size_t>(source)] : nullptr) {
            // Lengths count in output frames: 22050 frames at 22050 Hz last 44100 frames at 44100
            // Hz. Rounding up keeps the last fraction of a frame. With no clip loaded the length
            // stays 0, and a one-shot ends in its first block.
            const double frames = static_cast<double>(clip->Frames()) * m_outputRate / clip->SampleRate();
            length = std::max(length, static_cast<std::int64_t>(std::ceil(frames)));
        }
    }
    // Must come before the position and fade are reset, since the copy goes on from the old ones.
    LeaveFadingCopy(*instance);
    const bool loop = m_bank.Events()[static_cast<std::size_t>(eventIndex)].loop;
    instance->state = m_heard || loop ? PlaybackState::Playing : PlaybackState::Stopped;
    instance->frame = 0;
    instance->length = length;
    instance->fade.value = 0.0F;
    instance->fade.target = 1.0F;
    instance->fade.step = StepFor(START_RAMP, m_outputRate);
    // The layers begin at their full weights; the start ramp of the whole instance already guards
    // against a click.
    UpdateLayerTargets(*instance, true);
    LetGoOfSilentSources();
    ListSounding();
}

// Ends an instance at once or starts its fade. Stopping one that is already silent does nothing.
void AudioMixer::Stop(InstanceId id, float fadeSeconds) {
    const std::lock_guard guard(m_lock);
    Instance* instance = Find(id);
    if (instance == nullptr || instance->state == PlaybackState::Stopped) {
        return;
    }
    if (!(fadeSeconds > 0.0F) || !m_heard) { // also catches NaN
        // Even an immediate stop leaves a short fade behind when it is heard, while the instance
        // itself reports Stopped straight away.
        LeaveFadingCopy(*instance);
        instance->state = PlaybackState::Stopped;
        LetGoOfSilentSources();
        ListSounding();
        return;
    }
    // Scaled by the present level, so the fade takes the time asked for from anywhere: at 0.5, two
    // seconds at 44100 Hz give a step of 0.5/88200.
    const float step = std::max(instance->fade.value, 1e-6F) * StepFor(fadeSeconds, m_outputRate);
    if (instance->state == PlaybackState::Stopping) {
        // A second stop may shorten a fade that runs, never stretch it.
        instance->fade.step = std::max(instance->fade.step, step);
        return;
    }
    instance->state = PlaybackState::Stopping;
    instance->fade.target = 0.0F;
    instance->fade.step = step;
}

PlaybackState AudioMixer::State(InstanceId id) const {
    const std::lock_guard guard(m_lock);
    const Instance* instance = Find(id);
    return instance == nullptr ? PlaybackState::Stopped : instance->state;
}

// Changes the value and the layer targets under the lock and loads newly needed sounds after it.
// Until its clip arrives, a layer that comes in is mixed as silence.
bool AudioMixer::SetParameter(InstanceId id, const std::string& name, float value) {
    std::vector<int> needed;
    {
        const std::lock_guard guard(m_lock);
        Instance* instance = Find(id);
        if (instance == nullptr) {
            return false;
        }
        const auto& event = m_bank.Events()[static_cast<std::size_t>(instance->event)];
        const int index = event.FindParameter(name);
        // NaN has to be refused here, because std::clamp would let it through and comparisons with
        // it fail.
        if (index < 0 || std::isnan(value)) {
            return false;
        }
        const auto& definition = event.parameters[static_cast<std::size_t>(index)];
        instance->parameters[static_cast<std::size_t>(index)] =
            std::clamp(value, definition.min, definition.max);
        // A stopped instance takes its new layers at once; a sounding one crossfades into them.
        UpdateLayerTargets(*instance, instance->state == PlaybackState::Stopped);
        LetGoOfSilentSources();
        // A stopped instance loads nothing yet; Start collects what the parameters then call for.
        if (instance->state != PlaybackState::Stopped) {
            needed = SourcesToLoad(*instance);
        }
    }
    // A layer coming in rises from silence, so the moment its sound takes to load is never heard.
    LoadSources(needed);
    return true;
}

// Gives the value after clamping, which may differ from the one passed to SetParameter.
std::optional<float> AudioMixer::Parameter(InstanceId id, const std::string& name) const {
    const std::lock_guard guard(m_lock);
    const Instance* instance = Find(id);
    if (instance == nullptr) {
        return std::nullopt;
    }
    const int index = m_bank.Events()[static_cast<std::size_t>(instance->event)].FindParameter(name);
    if (index < 0) {
        return std::nullopt;
    }
    return instance->parameters[static_cast<std::size_t>(index)];
}

// An unknown group or a NaN volume is ignored, and other values are clamped to 0 to 1.
void AudioMixer::SetGroupVolume(int group, float volume) {
    const std::lock_guard guard(m_lock);
    if (group < 0 || group >= static_cast<int>(m_groups.size()) || std::isnan(volume)) {
        return;
    }
    Ramp& ramp = m_groups[static_cast<std::size_t>(group)];
    ramp.target = std::clamp(volume, 0.0F, 1.0F);
    // The glide only smooths a change that is heard; with nothing of the group sounding the new volume
    // holds at once, so music muted in the options never leaks the first milliseconds of a start.
    const bool sounding = std::any_of(m_instances.begin(), m_instances.end(), [&](const auto& entry) {
        // An instance that is fading out still counts as sounding, so its volume glides too.
        return entry.second.state != PlaybackState::Stopped &&
               m_bank.Events()[static_cast<std::size_t>(entry.second.event)].group == group;
    });
    if (!sounding) {
        ramp.value = ramp.target;
    }
}

float AudioMixer::GroupVolume(int group) const {
    const std::lock_guard guard(m_lock);
    if (group < 0 || group >= static_cast<int>(m_groups.size())) {
        return 0.0F;
    }
    // The volume that was set, not the point its glide has reached.
    return m_groups[static_cast<std::size_t>(group)].target;
}

std::size_t AudioMixer::LoadedBytes() const {
    const std::lock_guard guard(m_lock);
    std::size_t bytes = 0;
    for (const auto& clip : m_clips) {
        bytes += clip ? clip->Bytes() : 0;
    }
    return bytes;
}

// Overwrites out, which must have room for two floats per frame. The lock is held for the whole
// call, so control calls wait meanwhile. A request of 1200 frames is mixed as 512, 512 and 176.
void AudioMixer::Mix(float* out, int frames) {
    const std::lock_guard guard(m_lock);
    const std::size_t groupCount = m_groups.size();
    for (int done = 0; done < frames;) {
        const int block = std::min(kBlock, frames - done);
        float* blockOut = out + 2 * static_cast<std::ptrdiff_t>(done);
        // Cleared first because the instances add to it.
        std::fill(blockOut, blockOut + 2 * block, 0.0F);
        for (std::size_t g = 0; g < groupCount; ++g) {
            // Filled once per block, ahead of the instances: those in one group share the gains,
            // and the ramp moves on once however many of them there are.
            FillRamp(m_groups[g], &m_groupGains[g * kBlock], block);
        }
        for (Instance* instance : m_sounding) {
            // May have ended in an earlier block while still on the list.
            if (instance->state != PlaybackState::Stopped) {
                MixInstance(*instance, blockOut, block);
            }
        }
        done += block;
    }
}

// A ramp at rest fills the block with one value. A moving one takes a step before each value is
// written, so the first frame already has the change.
void AudioMixer::FillRamp(Ramp& ramp, float* values, int frames) {
    if (ramp.value == ramp.target) {
        std::fill(values, values + frames, ramp.value);
        return;
    }
    for (int i = 0; i < frames; ++i) {
        ramp.Advance();
        values[i] = ramp.value;
    }
}

void AudioMixer::MixInstance(Instance& instance, float* out, int frames) {
    const auto& event = m_bank.Events()[static_cast<std::size_t>(instance.event)];
    const auto& sources = m_layerSources[static_cast<std::size_t>(instance.event)];
    const float* groupGains = &m_groupGains[static_cast<std::size_t>(event.group) * kBlock];

    // How many frames of this block sound: a one-shot ends with its length, a stop when its fade has
    // reached silence. The instance's gain for each of them (volume, fade, group) goes to m_gains.
    int count = frames;
    if (!event.loop) {
        // With a length of 1000 and the position at 900, a block of 512 sounds for 100 frames and
        // the instance ends. A sound that ends exactly with a block is marked stopped in the next
        // one, where the count is 0.
        count = static_cast<int>(std::clamp<std::int64_t>(instance.length - instance.frame, 0, frames));
    }
    bool ended = count < frames;
    float* gains = m_gains.data();
    if (instance.fade.value == instance.fade.target && instance.fade.value > 0.0F) {
        const float level = event.volume * instance.fade.value;
        for (int i = 0; i < count; ++i) {
            gains[i] = level * groupGains[i];
        }
    } else {
        for (int i = 0; i < count; ++i) {
            instance.fade.Advance();
            if (instance.state == PlaybackState::Stopping && instance.fade.value <= 0.0F) {
                // The frame that reaches silence is not played, so gains are filled for exactly
                // count frames.
                count = i;
                ended = true;
                break;
            }
            gains[i] = event.volume * instance.fade.value * groupGains[i];
        }
    }

    // Where layers of the instance have a stand-in (their sound mixed already) and move as one (the
    // same weight, going the same way), it sounds in their place: a mood at rest, or one fading out
    // while the next comes in. Each change between the stand-in and its layers glides over DECLICK,
    // both sounding meanwhile.
    Ramp& share = instance.standInShare;
    const int usable = UsableStandIn(instance);
    if (instance.standIn != usable && share.value <= 0.0F) {
        instance.standIn = usable;
        instance.standInStream.reset();
    }
    share.target = instance.standIn >= 0 && instance.standIn == usable ? 1.0F : 0.0F;
    const AudioBank::StandIn* standIn =
        instance.standIn >= 0 && !(share.value <= 0.0F && share.target <= 0.0F)
            ? &event.standIns[static_cast<std::size_t>(instance.standIn)]
            : nullptr;
    // Its layers are left out while it sounds alone; they only follow their shared weight.
    const bool covering = standIn != nullptr && share.value >= 1.0F && share.target >= 1.0F;
    const auto isCovered = [&](std::size_t l) {
        return standIn != nullptr && std::find(standIn->layers.begin(), standIn->layers.end(),
                                               static_cast<int>(l)) != standIn->layers.end();
    };
    float* shares = m_shares.data();
    float* standInWeights = m_standInWeights.data();
    Ramp shared;
    bool standInSteady = false;
    float standInGain = 0.0F;
    if (standIn != nullptr) {
        shared = instance.layers[static_cast<std::size_t>(standIn->layers.front())];
        standInGain = event.layers[static_cast<std::size_t>(standIn->layers.front())].gain;
        standInSteady = covering && shared.value == shared.target;
        for (int i = 0; i < count && !standInSteady; ++i) {
            shared.Advance();
            share.Advance();
            shares[i] = share.value;
            standInWeights[i] = EqualPower(shared.value) * standInGain * share.value;
        }
    }

    // Each layer adds its samples to the left and right sums, in runs the compiler can vectorise: first
    // those the stand-in holds (giving way to it as it comes in), then the others.
    float* left = m_sumLeft.data();
    float* right = m_sumRight.data();
    std::fill(left, left + count, 0.0F);
    std::fill(right, right + count, 0.0F);
    float* weights = m_weights.data();
    for (const bool heldByStandIn : {true, false}) {
        if (heldByStandIn && standIn == nullptr) {
            continue;
        }
        for (std::size_t l = 0; l < instance.layers.size(); ++l) {
            if (isCovered(l) != heldByStandIn) {
                continue;
            }
            Ramp& weight = instance.layers[l];
            if (heldByStandIn && covering) {
                // Keeps the layers' weights up to date while they are not mixed, so they can take
                // over later at the right loudness.
                weight.value = shared.value; // the stand-in sounds for it
                continue;
            }
            const bool steady = weight.value == weight.target;
            if (steady && weight.value <= 0.0F) {
                continue; // silent over the whole block
            }
            const float gain = event.layers[l].gain;
            float steadyWeight = 0.0F;
            if (steady) {
                steadyWeight = EqualPower(weight.value) * gain;
            } else {
                // The weight moves on even when the clip below is lacking, so a late clip joins at
                // the point its crossfade has reached.
                for (int i = 0; i < count; ++i) {
                    weight.Advance();
                    weights[i] = EqualPower(weight.value) * gain;
                }
            }
            const AudioClip* clip =
                sources[l] >= 0 ? m_clips[static_cast<std::size_t>(sources[l])].get() : nullptr;
            if (clip == nullptr || clip->Frames() == 0) {
                continue;
            }
            // Each layer its own phase, a device buffer apart: the layers of a piece, which all start
            // together, then decode in turn rather than all in one buffer.
            constexpr int kPhases = 8;
            // Layer 3 gets phase 6144, and layer 8 comes round to 0 again like layer 0.
            const int phase = static_cast<int>(l % kPhases) * (AudioStream::READ_AHEAD / kPhases);
            MixLayer(instance, instance.streams[l], sources[l], phase, *clip, count, steadyWeight,
                     steady ? nullptr : weights, left, right);
        }
        if (heldByStandIn && !covering) {
            for (int i = 0; i < count; ++i) {
                left[i] *= 1.0F - shares[i];
                right[i] *= 1.0F - shares[i];
            }
        }
    }
    if (standIn != nullptr) {
        const int source = m_standInSources[static_cast<std::size_t>(instance.event)]
                                           [static_cast<std::size_t>(instance.standIn)];
        const AudioClip& clip = *m_clips[static_cast<std::size_t>(source)];
        MixLayer(instance, instance.standInStream, source, 0, clip, count,
                 EqualPower(shared.value) * standInGain, standInSteady ? nullptr : standInWeights, left,
                 right);
    }

    for (int i = 0; i < count; ++i) {
        out[2 * i] += left[i] * gains[i];
        out[2 * i + 1] += right[i] * gains[i];
    }
    // Counts output frames since the start and does not wrap. Each looping layer takes it modulo
    // its own length, so layers of different lengths each loop at their own end.
    instance.frame += count;
    if (ended) {
        // Just the state changes here; a later control call takes the instance off the list and
        // frees what it held.
        instance.state = PlaybackState::Stopped;
    }
}

// Adds count frames of one sound to left and right, by one of three ways: decoding a stream,
// reading samples straight, or resampling them. The clip must have at least one frame, as its
// length is a divisor, and count must not exceed kBlock. With weights given, each frame has its
// own and steadyWeight is ignored.
void AudioMixer::MixLayer(Instance& instance, std::unique_ptr<AudioStream>& stream, int source, int phase,
                          const AudioClip& clip, int count, float steadyWeight, const float* weights,
                          float* left, float* right) {
    const bool loop = m_bank.Events()[static_cast<std::size_t>(instance.event)].loop;
    const std::int64_t length = clip.Frames();
    // The offset `at` shifts the sums and the weights alike, so a run after a loop wrap keeps its
    // place in the block.
    auto add = [&](const float* fromLeft, const float* fromRight, int at, int run) {
        float* toLeft = left + at;
        float* toRight = right + at;
        if (weights == nullptr) {
            for (int k = 0; k < run; ++k) {
                toLeft[k] += steadyWeight * fromLeft[k];
                toRight[k] += steadyWeight * fromRight[k];
            }
        } else {
            const float* w = weights + at;
            for (int k = 0; k < run; ++k) {
                toLeft[k] += w[k] * fromLeft[k];
                toRight[k] += w[k] * fromRight[k];
            }
        }
    };

    if (clip.IsEncoded()) {
        // Music: decoded as it plays (LoadSources made sure the rates match), the decoder made when the
        // layer first sounds.
        if (!stream) {
            // The stream shares ownership of the clip, so the encoded bytes stay as long as the
            // decoder reads them.
            stream = std::make_unique<AudioStream>(m_clips[static_cast<std::size_t>(source)], phase);
        }
        const std::int64_t position = loop ? instance.frame % length : instance.frame;
        const int read = stream->Read(position, loop, m_decodedLeft.data(), m_decodedRight.data(), count);
        // Adds just the frames that were read; past the end of a one-shot or at damage the rest of
        // the block gets nothing.
        add(m_decodedLeft.data(), m_decodedRight.data(), 0, read);
        return;
    }

    constexpr float kScale = 1.0F / 32768.0F;
    const std::int16_t* samples = clip.Samples().data();
    const int channels = clip.Channels();
    const int second = channels == 2 ? 1 : 0; // the right channel of a frame (a mono sound: the same)
    float* fromLeft = m_decodedLeft.data();
    float* fromRight = m_decodedRight.data();

    if (clip.SampleRate() == m_outputRate) {
        // Rates match: every frame is one frame of the sound, read straight, wrapping at the end of a loop.
        std::int64_t position = loop ? instance.frame % length : instance.frame;
        for (int i = 0; i < count;) {
            if (position >= length) {
                if (!loop) {
                    break;
                }
                position = 0;
            }
            // Limited by the block and by the end of the sound, so the copying loop needs no wrap
            // check. A loop shorter than the block goes round several times.
            const int run = static_cast<int>(std::min<std::int64_t>(count - i, length - position));
            const std::int16_t* from = samples + position * channels;
            for (int k = 0; k < run; ++k) {
                fromLeft[k] = static_cast<float>(from[k * channels]) * kScale;
                fromRight[k] = static_cast<float>(from[k * channels + second]) * kScale;
            }
            add(fromLeft, fromRight, i, run);
            i += run;
            position += run;
        }
        return;
    }

    // Rates differ: linear interpolation between the two nearest frames. The source position
    // (frame * source rate / output rate) advances in whole frames and a remainder in output-rate
    // units, so no frame pays for a division or a modulo.
    const std::int64_t sourceRate = clip.SampleRate();
    const std::int64_t outputRate = m_outputRate;
    // From 48000 to 44100 Hz the whole step is 1 and the rest 3900, so each output frame moves 1
    // and 3900/44100 source frames.
    const std::int64_t stepWhole = sourceRate / outputRate;
    const std::int64_t stepRest = sourceRate % outputRate;
    const double perRest = 1.0 / static_cast<double>(outputRate);
    // Computed from the position for each block, so no rounding error builds up. At those rates
    // output frame 10 falls on source frame 10 with a rest of 39000, a fraction of about 0.884.
    const std::int64_t start = instance.frame * sourceRate;
    std::int64_t index = start / outputRate;
    std::int64_t rest = start % outputRate;
    if (loop) {
        index %= length;
    }
    int produced = 0;
    for (int i = 0; i < count; ++i) {
        if (index >= length) {
            break; // only a one-shot gets here: a loop wraps below
        }
        // The last frame blends into the first one of a loop, and into itself in a one-shot.
        const std::int64_t next = index + 1 < length ? index + 1 : (loop ? 0 : index);
        const auto fraction = static_cast<float>(static_cast<double>(rest) * perRest);
        const float a = samples[index * channels];
        const float b = samples[next * channels];
        const float c = samples[index * channels + second];
        const float d = samples[next * channels + second];
        fromLeft[i] = (a + (b - a) * fraction) * kScale;
        fromRight[i] = (c + (d - c) * fraction) * kScale;
        ++produced;
        index += stepWhole;
        rest += stepRest;
        // Both summands are below the output rate, so one carry is enough to bring the rest back
        // into range.
        if (rest >= outputRate) {
            rest -= outputRate;
            ++index;
        }
        if (loop && index >= length) {
            // A modulo and not a subtraction, since one step can be longer than a very short loop.
            index %= length;
        }
    }
    // Frames past the end of a one-shot were not written, so only those produced are added.
    add(fromLeft, fromRight, 0, produced);
}

} // namespace turf
