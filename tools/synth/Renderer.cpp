#include "Renderer.h"

#include "Arranger.h"
#include "Instruments.h"
#include "Random.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace synth {
namespace {

// Where a written beat falls once the off-beat eighths are swung.
double Swung(double beat, double swing) {
    const double whole = std::floor(beat);
    const double fraction = beat - whole;
    const double moved =
        fraction < 0.5 ? fraction * (swing / 0.5) : swing + (fraction - 0.5) * ((1.0 - swing) / 0.5);
    return whole + moved;
}

std::uint64_t PartSeed(const Score& score, const std::string& name, std::uint64_t salt) {
    std::uint64_t hash = 1469598103934665603ULL ^ score.seed;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    return hash ^ (salt * 0x9E3779B97F4A7C15ULL);
}

void PutLittle(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace

std::vector<std::int16_t> RenderStem(const Score& score, const Stem& stem,
                                     const std::map<std::string, Patch>& patches) {
    const int rate = score.rate;
    const double secondsPerBeat = 60.0 / score.tempo;
    const double beats = stem.bars > 0 ? static_cast<double>(stem.bars) * score.meter : score.length;
    const auto length = static_cast<std::size_t>(std::llround(beats * secondsPerBeat * rate));
    const auto tail = static_cast<std::size_t>(score.tail * rate);
    std::vector<float> dry(length + tail, 0.0F);
    std::vector<float> send(length + tail, 0.0F);

    for (const auto& name : stem.parts) {
        const Part& part = *score.FindPart(name);
        const Patch& patch = patches.at(part.patch);
        // Each part draws from its own generators, and each note from its own, so a part sounds the same
        // in every stem it is in, whichever of its bars the stem keeps.
        Random arranging(PartSeed(score, part.name, 1));
        const std::vector<Note> notes = Arrange(score, part, patch, arranging);
        const double swing = part.swing >= 0 ? part.swing : score.swing;
        std::vector<float> voice(dry.size(), 0.0F);
        for (std::size_t n = 0; n < notes.size(); ++n) {
            const Note& note = notes[n];
            if (note.beat >= beats - 1e-9) {
                continue;
            }
            Random feel(PartSeed(score, part.name, 2 + 2 * n));
            Random sound(PartSeed(score, part.name, 3 + 2 * n));
            const double begin = Swung(note.beat, swing) * secondsPerBeat;
            const double end = Swung(note.beat + note.length, swing) * secondsPerBeat;
            // A player is never exactly on the grid, and never plays two notes alike.
            const double late = (feel.Uniform() - 0.5) * 0.012 + (note.beat > 0 ? 0.0 : 0.006);
            Note played = note;
            played.velocity =
                std::clamp(note.velocity * (0.94F + 0.12F * static_cast<float>(feel.Uniform())), 0.0F, 1.0F);
            PlayNote(patch, played, std::max(0.0, begin + late), std::max(0.01, end - begin), voice, rate,
                     sound);
        }
        const float reverb = part.reverb >= 0 ? part.reverb : score.reverb;
        for (std::size_t i = 0; i < voice.size(); ++i) {
            dry[i] += voice[i] * part.gain;
            send[i] += voice[i] * part.gain * reverb;
        }
    }

    if (score.loop) {
        // The room rings on across the loop's seam: render the room over two passes of the send.
        std::vector<float> twice(length * 2 + tail, 0.0F);
        for (std::size_t i = 0; i < send.size(); ++i) {
            twice[i] += send[i];
            twice[i + length] += send[i];
        }
        const std::vector<float> wet = Reverberate(twice, rate, score.room);
        for (std::size_t i = 0; i < length; ++i) {
            dry[i] += wet[i + length];
        }
        for (std::size_t i = 0; i < tail && i < length; ++i) {
            dry[i] += dry[length + i];
        }
        dry.resize(length);
    } else {
        const std::vector<float> wet = Reverberate(send, rate, score.room);
        for (std::size_t i = 0; i < dry.size(); ++i) {
            dry[i] += wet[i];
        }
        std::size_t end = dry.size();
        while (end > 0 && std::abs(dry[end - 1]) < 2e-4F) {
            --end;
        }
        dry.resize(std::max<std::size_t>(end, 1));
        const std::size_t fade = std::min<std::size_t>(dry.size(), static_cast<std::size_t>(0.005 * rate));
        for (std::size_t i = 0; i < fade; ++i) {
            dry[dry.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        }
    }

    std::vector<std::int16_t> samples(dry.size());
    for (std::size_t i = 0; i < dry.size(); ++i) {
        float x = dry[i] * stem.gain;
        // A soft knee instead of a hard clip, for the rare peak.
        const float magnitude = std::abs(x);
        if (magnitude > 0.8F) {
            x = std::copysign(0.8F + 0.19F * std::tanh((magnitude - 0.8F) / 0.19F), x);
        }
        samples[i] = static_cast<std::int16_t>(std::lrint(x * 32767.0F));
    }
    return samples;
}

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int rate) {
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
        out.write("RIFF", 4);
        PutLittle(out, 36 + bytes, 4);
        out.write("WAVEfmt ", 8);
        PutLittle(out, 16, 4);
        PutLittle(out, 1, 2); // PCM
        PutLittle(out, 1, 2); // mono
        PutLittle(out, static_cast<std::uint32_t>(rate), 4);
        PutLittle(out, static_cast<std::uint32_t>(rate * 2), 4);
        PutLittle(out, 2, 2);
        PutLittle(out, 16, 2);
        out.write("data", 4);
        PutLittle(out, bytes, 4);
        for (const std::int16_t sample : samples) {
            PutLittle(out, static_cast<std::uint16_t>(sample), 2);
        }
        out.flush();
        if (!out) {
            return false;
        }
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

} // namespace synth
