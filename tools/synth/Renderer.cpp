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

// A soft knee instead of a hard clip, for the rare peak.
std::int16_t ToSample(float x) {
    const float magnitude = std::abs(x);
    if (magnitude > 0.8F) {
        x = std::copysign(0.8F + 0.19F * std::tanh((magnitude - 0.8F) / 0.19F), x);
    }
    return static_cast<std::int16_t>(std::lrint(x * 32767.0F));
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
    // The room rings on for seconds after the last note; a loop folds that ring into its start.
    const auto ring = static_cast<std::size_t>(ROOM_RING_SECONDS * rate);
    std::vector<float> left(length + tail, 0.0F);
    std::vector<float> right(length + tail, 0.0F);
    std::vector<float> send(length + tail + (score.loop ? ring : 0), 0.0F);
    std::vector<float> voice(left.size(), 0.0F);

    for (const auto& name : stem.parts) {
        const Part& part = *score.FindPart(name);
        const Patch& patch = patches.at(part.patch);
        // Each part draws from its own generators, and each note from its own, so a part sounds the same
        // in every stem it is in, whichever of its bars the stem keeps.
        Random arranging(PartSeed(score, part.name, 1));
        const std::vector<Note> notes = Arrange(score, part, patch, arranging);
        const double swing = part.swing >= 0 ? part.swing : score.swing;
        std::fill(voice.begin(), voice.end(), 0.0F);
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
        // Each part has its place on the stage: an equal-power pan, as loud in the middle as a mono
        // part was.
        const double angle = (static_cast<double>(part.pan) + 1.0) * 0.25 * 3.14159265358979323846;
        const auto toLeft = static_cast<float>(std::sqrt(2.0) * std::cos(angle) * part.gain);
        const auto toRight = static_cast<float>(std::sqrt(2.0) * std::sin(angle) * part.gain);
        const float toRoom = part.gain * (part.reverb >= 0 ? part.reverb : score.reverb);
        for (std::size_t i = 0; i < voice.size(); ++i) {
            left[i] += voice[i] * toLeft;
            right[i] += voice[i] * toRight;
            send[i] += voice[i] * toRoom;
        }
    }

    // The room is heard wide: the two ears get rooms of slightly different sizes.
    const std::vector<float> wetLeft = Reverberate(send, rate, score.room, 0);
    const std::vector<float> wetRight = Reverberate(send, rate, score.room, 23);
    if (score.loop) {
        // The sound that rings past the end (the players' tails and the room) sounds again at the start,
        // as it would when the piece comes round, so the seam is inaudible.
        for (std::size_t i = 0; i < wetLeft.size(); ++i) {
            const std::size_t at = i % length;
            left[at] += wetLeft[i] + (i >= length && i < left.size() ? left[i] : 0.0F);
            right[at] += wetRight[i] + (i >= length && i < right.size() ? right[i] : 0.0F);
        }
        left.resize(length);
        right.resize(length);
    } else {
        for (std::size_t i = 0; i < left.size(); ++i) {
            left[i] += wetLeft[i];
            right[i] += wetRight[i];
        }
        std::size_t end = left.size();
        while (end > 0 && std::abs(left[end - 1]) < 2e-4F && std::abs(right[end - 1]) < 2e-4F) {
            --end;
        }
        end = std::max<std::size_t>(end, 1);
        left.resize(end);
        right.resize(end);
        const std::size_t fade = std::min<std::size_t>(end, static_cast<std::size_t>(0.005 * rate));
        for (std::size_t i = 0; i < fade; ++i) {
            const float level = static_cast<float>(i) / static_cast<float>(fade);
            left[end - 1 - i] *= level;
            right[end - 1 - i] *= level;
        }
    }

    std::vector<std::int16_t> samples(left.size() * 2);
    for (std::size_t i = 0; i < left.size(); ++i) {
        samples[2 * i] = ToSample(left[i] * stem.gain);
        samples[2 * i + 1] = ToSample(right[i] * stem.gain);
    }
    return samples;
}

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int rate, int channels) {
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
        PutLittle(out, static_cast<std::uint32_t>(channels), 2);
        PutLittle(out, static_cast<std::uint32_t>(rate), 4);
        PutLittle(out, static_cast<std::uint32_t>(rate * 2 * channels), 4);
        PutLittle(out, static_cast<std::uint32_t>(2 * channels), 2);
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
