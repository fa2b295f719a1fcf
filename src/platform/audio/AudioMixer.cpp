#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace turf {
namespace {

constexpr int kBlock = 512; // frames mixed per pass over the instances

// A layer's loudness along its crossfade: a quarter sine, so two layers trading places keep the
// loudness steady instead of dipping halfway (a cubic close to sin(x * pi / 2)).
float EqualPower(float x) {
    if (x >= 1.0F) {
        return 1.0F;
    }
    return x * (1.5F - 0.5F * x * x);
}

float StepFor(float seconds, int rate) {
    const double frames = static_cast<double>(seconds) * rate;
    return frames >= 1.0 ? static_cast<float>(1.0 / frames) : 1.0F;
}

} // namespace

AudioMixer::AudioMixer(AudioBank bank, ClipLoader loader, int outputRate)
    : m_bank(std::move(bank)), m_loader(std::move(loader)), m_outputRate(outputRate > 0 ? outputRate : 44100),
      m_loadTried(m_bank.Sources().size(), false), m_clips(m_bank.Sources().size()) {
    for (const auto& event : m_bank.Events()) {
        std::vector<int> sources;
        for (const auto& layer : event.layers) {
            sources.push_back(m_bank.FindSource(layer.source));
        }
        m_layerSources.push_back(std::move(sources));
    }
    m_groups.resize(m_bank.Groups().size());
    for (auto& group : m_groups) {
        group.value = group.target = 1.0F;
        group.step = StepFor(GROUP_RAMP, m_outputRate);
    }
    m_groupGains.resize(m_groups.size() * kBlock);
}

AudioMixer::Instance* AudioMixer::Find(InstanceId id) {
    const auto found = m_instances.find(id);
    return found == m_instances.end() || found->second.released ? nullptr : &found->second;
}

const AudioMixer::Instance* AudioMixer::Find(InstanceId id) const {
    const auto found = m_instances.find(id);
    return found == m_instances.end() || found->second.released ? nullptr : &found->second;
}

void AudioMixer::ForgetSilentReleased() {
    std::erase_if(m_instances, [](const auto& entry) {
        return entry.second.released && entry.second.state == PlaybackState::Stopped;
    });
}

AudioMixer::InstanceId AudioMixer::CreateInstance(int eventIndex) {
    const auto& event = m_bank.Events().at(static_cast<std::size_t>(eventIndex));
    Instance instance;
    instance.event = eventIndex;
    for (const auto& parameter : event.parameters) {
        instance.parameters.push_back(parameter.initial);
    }
    instance.layers.resize(event.layers.size());
    const float step = event.crossfade > 0.0F ? StepFor(event.crossfade, m_outputRate) : 1.0F;
    for (auto& layer : instance.layers) {
        layer.step = step;
    }
    UpdateLayerTargets(instance, true);

    const std::lock_guard guard(m_lock);
    ForgetSilentReleased();
    const InstanceId id = m_nextId++;
    m_instances.emplace(id, std::move(instance));
    return id;
}

void AudioMixer::LeaveFadingCopy(const Instance& instance) {
    if (!m_heard || instance.state == PlaybackState::Stopped || instance.fade.value <= 0.0F) {
        return;
    }
    Instance copy = instance;
    copy.released = true;
    copy.state = PlaybackState::Stopping;
    copy.fade.target = 0.0F;
    copy.fade.step =
        std::max(copy.fade.step, std::max(copy.fade.value, 1e-6F) * StepFor(DECLICK, m_outputRate));
    m_instances.emplace(m_nextId++, std::move(copy));
}

void AudioMixer::SetHeard(bool heard) {
    const std::lock_guard guard(m_lock);
    m_heard = heard;
}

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
    ForgetSilentReleased();
    LetGoOfSilentSources();
}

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

void AudioMixer::UpdateLayerTargets(Instance& instance, bool snap) const {
    for (std::size_t i = 0; i < instance.layers.size(); ++i) {
        instance.layers[i].target = LayerSounds(instance, i) ? 1.0F : 0.0F;
        if (snap) {
            instance.layers[i].value = instance.layers[i].target;
        }
    }
}

std::vector<int> AudioMixer::SourcesToLoad(const Instance& instance) const {
    std::vector<int> sources;
    const auto& layerSources = m_layerSources[static_cast<std::size_t>(instance.event)];
    for (std::size_t i = 0; i < layerSources.size(); ++i) {
        const int source = layerSources[i];
        if (source >= 0 && !m_loadTried[static_cast<std::size_t>(source)] && LayerSounds(instance, i)) {
            sources.push_back(source);
        }
    }
    return sources;
}

void AudioMixer::LetGoOfSilentSources() {
    std::vector<bool> used(m_clips.size(), false);
    for (const auto& [id, instance] : m_instances) {
        if (instance.state == PlaybackState::Stopped) {
            continue;
        }
        const auto& sources = m_layerSources[static_cast<std::size_t>(instance.event)];
        for (std::size_t i = 0; i < sources.size(); ++i) {
            if (sources[i] >= 0 && (instance.layers[i].value > 0.0F || instance.layers[i].target > 0.0F)) {
                used[static_cast<std::size_t>(sources[i])] = true;
            }
        }
    }
    for (std::size_t source = 0; source < m_clips.size(); ++source) {
        // A source that failed to load stays marked as tried, so it is not read (and reported) again.
        if (!used[source] && m_clips[source] &&
            m_clips[source]->Samples().size() * sizeof(std::int16_t) > KEEP_LOADED_BYTES) {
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
        m_loadTried[static_cast<std::size_t>(source)] = true;
        auto clip = m_loader ? m_loader(m_bank.Sources()[static_cast<std::size_t>(source)]) : nullptr;
        const std::lock_guard guard(m_lock);
        m_clips[static_cast<std::size_t>(source)] = std::move(clip);
    }
}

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
    Instance* instance = Find(id);
    if (instance == nullptr) {
        return;
    }
    std::int64_t length = 0;
    for (const int source : m_layerSources[static_cast<std::size_t>(eventIndex)]) {
        if (const auto& clip = source >= 0 ? m_clips[static_cast<std::size_t>(source)] : nullptr) {
            const double frames =
                static_cast<double>(clip->Samples().size()) * m_outputRate / clip->SampleRate();
            length = std::max(length, static_cast<std::int64_t>(std::ceil(frames)));
        }
    }
    LeaveFadingCopy(*instance);
    const bool loop = m_bank.Events()[static_cast<std::size_t>(eventIndex)].loop;
    instance->state = m_heard || loop ? PlaybackState::Playing : PlaybackState::Stopped;
    instance->frame = 0;
    instance->length = length;
    instance->fade.value = 0.0F;
    instance->fade.target = 1.0F;
    instance->fade.step = StepFor(START_RAMP, m_outputRate);
    UpdateLayerTargets(*instance, true);
    LetGoOfSilentSources();
}

void AudioMixer::Stop(InstanceId id, float fadeSeconds) {
    const std::lock_guard guard(m_lock);
    Instance* instance = Find(id);
    if (instance == nullptr || instance->state == PlaybackState::Stopped) {
        return;
    }
    if (!(fadeSeconds > 0.0F) || !m_heard) { // also catches NaN
        LeaveFadingCopy(*instance);
        instance->state = PlaybackState::Stopped;
        LetGoOfSilentSources();
        return;
    }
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
        if (index < 0 || std::isnan(value)) {
            return false;
        }
        const auto& definition = event.parameters[static_cast<std::size_t>(index)];
        instance->parameters[static_cast<std::size_t>(index)] =
            std::clamp(value, definition.min, definition.max);
        // A stopped instance takes its new layers at once; a sounding one crossfades into them.
        UpdateLayerTargets(*instance, instance->state == PlaybackState::Stopped);
        LetGoOfSilentSources();
        if (instance->state != PlaybackState::Stopped) {
            needed = SourcesToLoad(*instance);
        }
    }
    // A layer coming in rises from silence, so the moment its sound takes to load is never heard.
    LoadSources(needed);
    return true;
}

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
    return m_groups[static_cast<std::size_t>(group)].target;
}

std::size_t AudioMixer::LoadedBytes() const {
    const std::lock_guard guard(m_lock);
    std::size_t bytes = 0;
    for (const auto& clip : m_clips) {
        bytes += clip ? clip->Samples().size() * sizeof(std::int16_t) : 0;
    }
    return bytes;
}

void AudioMixer::Mix(float* out, int frames) {
    const std::lock_guard guard(m_lock);
    const std::size_t groupCount = m_groups.size();
    for (int done = 0; done < frames;) {
        const int block = std::min(kBlock, frames - done);
        float* blockOut = out + 2 * static_cast<std::ptrdiff_t>(done);
        std::fill(blockOut, blockOut + 2 * block, 0.0F);
        for (std::size_t g = 0; g < groupCount; ++g) {
            for (int i = 0; i < block; ++i) {
                m_groups[g].Advance();
                m_groupGains[g * kBlock + static_cast<std::size_t>(i)] = m_groups[g].value;
            }
        }
        for (auto& [id, instance] : m_instances) {
            if (instance.state != PlaybackState::Stopped) {
                MixInstance(instance, blockOut, block);
            }
        }
        done += block;
    }
}

void AudioMixer::MixInstance(Instance& instance, float* out, int frames) {
    const auto& event = m_bank.Events()[static_cast<std::size_t>(instance.event)];
    const auto& sources = m_layerSources[static_cast<std::size_t>(instance.event)];
    const float* groupGains = &m_groupGains[static_cast<std::size_t>(event.group) * kBlock];
    constexpr float kScale = 1.0F / 32768.0F;

    for (int i = 0; i < frames; ++i) {
        if (!event.loop && instance.frame >= instance.length) {
            instance.state = PlaybackState::Stopped;
            return;
        }
        instance.fade.Advance();
        if (instance.state == PlaybackState::Stopping && instance.fade.value <= 0.0F) {
            instance.state = PlaybackState::Stopped;
            return;
        }
        float sample = 0.0F;
        for (std::size_t l = 0; l < instance.layers.size(); ++l) {
            Ramp& weight = instance.layers[l];
            weight.Advance();
            if (weight.value <= 0.0F || sources[l] < 0) {
                continue;
            }
            const AudioClip* clip = m_clips[static_cast<std::size_t>(sources[l])].get();
            if (clip == nullptr || clip->Samples().empty()) {
                continue;
            }
            const auto& samples = clip->Samples();
            const std::size_t count = samples.size();
            double position = static_cast<double>(instance.frame) * clip->SampleRate() / m_outputRate;
            if (event.loop) {
                position = std::fmod(position, static_cast<double>(count));
            } else if (position >= static_cast<double>(count)) {
                continue;
            }
            const auto index = static_cast<std::size_t>(position);
            const auto fraction = static_cast<float>(position - static_cast<double>(index));
            const std::size_t next = index + 1 < count ? index + 1 : (event.loop ? 0 : index);
            const float a = samples[index];
            const float b = samples[next];
            sample += EqualPower(weight.value) * event.layers[l].gain * (a + (b - a) * fraction) * kScale;
        }
        sample *= event.volume * instance.fade.value * groupGains[i];
        out[2 * i] += sample;
        out[2 * i + 1] += sample;
        ++instance.frame;
    }
}

} // namespace turf
