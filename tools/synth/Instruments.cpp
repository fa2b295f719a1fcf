/*
 * Synthesises single notes and drum hits and adds them to a buffer, and makes a reverberated copy
 * of a buffer. PlayNote picks a voice by the patch's model; each voice finds its stretch of the
 * buffer with SpanOf and adds its samples to what is there, so notes overlap freely. Tones come
 * from sums of decaying sines or from wavetables, and noise goes through Filter. Sines, filters
 * and decays keep running state and must advance once per sample, in order. Start phases and noise
 * use the caller's generator, so the order of notes and draws affects the result.
 */
#include "Instruments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace synth {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Equal temperament with pitch 69 at 440 Hz; twelve steps double it, so 57 gives 220 Hz.
double Frequency(int pitch) {
    return 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
}

// A state-variable filter (trapezoidal), for noise colours.
class Filter {
public:
    Filter(double cutoff, double q, int rate) { Set(cutoff, q, rate); }
    void Set(double cutoff, double q, int rate) {
        // The tangent grows without bound towards half the sample rate, so the cutoff is held at
        // 0.45 of the rate. The filter's memory is left alone, so a new cutoff does not restart
        // it.
        const double g = std::tan(kPi * std::min(cutoff, rate * 0.45) / rate);
        m_k = 1.0 / q;
        m_a1 = 1.0 / (1.0 + g * (g + m_k));
        m_a2 = g * m_a1;
        m_a3 = g * m_a2;
    }
    // Returns low, band and high pass at once.
    void Run(double in, double& low, double& band, double& high) {
        // v1 and v2 must both be worked out from the old memory before either state is updated.
        const double v3 = in - m_ic2;
        const double v1 = m_a1 * m_ic1 + m_a2 * v3;
        const double v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
        m_ic1 = 2.0 * v1 - m_ic1;
        m_ic2 = 2.0 * v2 - m_ic2;
        low = v2;
        band = v1;
        // What remains of the input after the low pass and the damped band are taken away.
        high = in - m_k * v1 - v2;
    }
    // Band, High and Low each push one sample through the filter. Use Run when more than one
    // output is needed for the same sample, or the filter advances twice.
    double Band(double in) {
        double low = 0, band = 0, high = 0;
        Run(in, low, band, high);
        return band;
    }
    double High(double in) {
        double low = 0, band = 0, high = 0;
        Run(in, low, band, high);
        return high;
    }
    double Low(double in) {
        double low = 0, band = 0, high = 0;
        Run(in, low, band, high);
        return low;
    }

private:
    double m_k = 1.0, m_a1 = 0.0, m_a2 = 0.0, m_a3 = 0.0, m_ic1 = 0.0, m_ic2 = 0.0;
};

// A fixed-frequency sine by rotation, far cheaper than calling sin per sample.
struct Phasor {
    // c and s are the cosine and sine of the current angle; rc and rs are those of one sample's
    // step.
    double c = 1.0, s = 0.0, rc = 1.0, rs = 0.0;
    Phasor(double frequency, double phase, int rate) {
        c = std::cos(phase);
        s = std::sin(phase);
        rc = std::cos(kTwoPi * frequency / rate);
        rs = std::sin(kTwoPi * frequency / rate);
    }
    // Returns the value before turning, so the first sample is the sine of the start phase.
    double Next() {
        const double value = s;
        // Held apart because the new sine still needs the old cosine.
        const double nc = c * rc - s * rs;
        s = s * rc + c * rs;
        c = nc;
        return value;
    }
};

// A sine of a phase in turns, from a table: far cheaper than std::sin, and as exact as a 16-bit sample.
double SinTurns(double phase) {
    static constexpr int kSize = 4096;
    static const std::vector<double> table = [] {
        // One entry more than the size, so that index + 1 is valid in the last interval.
        std::vector<double> values(kSize + 1);
        for (int i = 0; i <= kSize; ++i) {
            values[static_cast<std::size_t>(i)] = std::sin(kTwoPi * i / kSize);
        }
        return values;
    }();
    // Dropping the whole turns accepts a growing or negative phase: -0.25 becomes 0.75, entry
    // 3072, which is -1.
    const double position = (phase - std::floor(phase)) * kSize;
    const auto index = static_cast<std::size_t>(position);
    const double fraction = position - static_cast<double>(index);
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

// exp(-t / seconds) sample by sample, by one multiplication each.
class Decay {
public:
    // The first value is 1, and after seconds * rate calls it has fallen to about 0.37.
    Decay(double seconds, int rate) : m_factor(std::exp(-1.0 / (seconds * rate))) {}
    double Next() {
        const double value = m_value;
        m_value *= m_factor;
        return value;
    }

private:
    double m_value = 1.0;
    double m_factor;
};

// One period of a tone from its harmonic amplitudes, read with a phase in turns.
class Wavetable {
public:
    static constexpr int SIZE = 2048;
    // harmonics[0] is the fundamental. The sum is not normalised, so whoever uses the table scales
    // its level.
    explicit Wavetable(const std::vector<double>& harmonics) : m_table(SIZE + 1, 0.0F) {
        for (int i = 0; i < SIZE; ++i) {
            double value = 0.0;
            for (std::size_t n = 0; n < harmonics.size(); ++n) {
                value += harmonics[n] * std::sin(kTwoPi * static_cast<double>(n + 1) * i / SIZE);
            }
            m_table[static_cast<std::size_t>(i)] = static_cast<float>(value);
        }
        // Repeats the first sample at the end, so Read can blend across the seam without wrapping.
        m_table[SIZE] = m_table[0];
    }
    // phase in turns, within [0, 1).
    float Read(double phase) const {
        const double position = phase * SIZE;
        const auto index = static_cast<std::size_t>(position);
        const auto fraction = static_cast<float>(position - static_cast<double>(index));
        return m_table[index] + (m_table[index + 1] - m_table[index]) * fraction;
    }

private:
    std::vector<float> m_table;
};

// A stretch of the output buffer in samples.
struct Span {
    std::int64_t first = 0;
    std::int64_t count = 0;
};

// Turns seconds into samples and cuts them to the buffer. A start of -0.5 s with 2 s at 44100
// gives first 0 and count 66150; a note wholly outside gets count 0, and the voices' sample loops
// do nothing.
Span SpanOf(double start, double seconds, int rate, std::size_t size) {
    Span span;
    span.first = static_cast<std::int64_t>(std::llround(start * rate));
    span.count = static_cast<std::int64_t>(seconds * rate);
    const auto end = std::min<std::int64_t>(span.first + span.count, static_cast<std::int64_t>(size));
    if (span.first < 0) {
        span.first = 0;
    }
    span.count = std::max<std::int64_t>(0, end - span.first);
    return span;
}

// Level of a note that holds for length seconds: attack, then held, then released.
double HeldEnvelope(double t, double attack, double length, double release) {
    // A zero attack starts at full level and avoids the division.
    double level = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    level = level * level * (3.0 - 2.0 * level); // smooth rise
    if (t > length) {
        // The release falls exponentially. Its lower bound of a millisecond keeps a zero release
        // from dividing by zero.
        level *= std::exp(-(t - length) / std::max(release, 1e-3));
    }
    return level;
}

// A plucked string: up to ten sines that die away separately, plus a short burst of dull noise for
// the finger.
void Bass(const Patch& patch, const Note& note, double start, double length, std::vector<float>& out,
          int rate, Random& random) {
    const double f = Frequency(note.pitch);
    const double decay = patch.Get("decay", 1.4);
    const double bright = patch.Get("bright", 0.5);
    const double release = 0.07;
    // Stops slightly before the written length, which leaves a small gap between notes.
    const double end = length * 0.96;
    // Six release times let the level fall to about 0.25 percent, so the cut at the end is not
    // heard.
    const Span span = SpanOf(start, end + 6 * release, rate, out.size());
    static const double base[] = {1.0, 0.62, 0.36, 0.24, 0.15, 0.1, 0.07, 0.05, 0.035, 0.025};
    std::vector<Phasor> partials;
    std::vector<double> amp, fall;
    // Partials stay below 0.4 of the rate, clear of the half where they would fold back as false
    // tones.
    for (int n = 1; n <= 10 && f * n < rate * 0.4; ++n) {
        // Upper partials are stretched like those of a stiff string: the tenth is 4 percent sharp.
        partials.emplace_back(f * n * (1.0 + 0.0004 * n * n), random.Uniform() * 0.3, rate);
        // Brightness 0.4 leaves the base levels as they are; more raises the upper partials and
        // less lowers them.
        amp.push_back(base[n - 1] * std::pow(0.6 + bright, (n - 1) * 0.5));
        // A loss factor per sample. Higher partials fade sooner: with decay 1.4 s the tenth has
        // about 0.19 s.
        fall.push_back(std::exp(-1.0 / (rate * decay / (1.0 + 0.7 * (n - 1)))));
    }
    Filter thump(700, 0.7, rate);
    const double velocity = note.velocity;
    for (std::int64_t i = 0; i < span.count; ++i) {
        const double t = static_cast<double>(i) / rate;
        double tone = 0.0;
        for (std::size_t p = 0; p < partials.size(); ++p) {
            tone += amp[p] * partials[p].Next();
            amp[p] *= fall[p];
        }
        // A rise of 4 ms avoids a click at the start.
        double level = std::min(1.0, t / 0.004);
        if (t > end) {
            level *= std::exp(-(t - end) / release);
        }
        // Noise is drawn only during the first 30 ms, while it fades out in a straight line.
        const double pluck = t < 0.03 ? thump.Low(random.Noise()) * (1.0 - t / 0.03) * 1.6 : 0.0;
        out[static_cast<std::size_t>(span.first + i)] +=
            static_cast<float>(velocity * (level * tone * 0.14 + pluck * 0.08));
    }
}

void Piano(const Patch& patch, const Note& note, double start, double length, std::vector<float>& out,
           int rate, Random& random) {
    const double f = Frequency(note.pitch);
    const double velocity = note.velocity;
    // Higher notes die sooner: measured from 261.6 Hz, an octave up turns 4 s into about 2.7 s.
    const double decay = patch.Get("decay", 4.0) * std::pow(261.6 / f, 0.55);
    // Harder strokes sound brighter: the patch's value is scaled by 0.6 to 1.2 for velocities 0 to
    // 1.
    const double bright = patch.Get("bright", 0.6) * (0.6 + 0.6 * velocity);
    const double release = 0.14;
    // After three decay times the string has nearly died, so a very long note costs no more than
    // that.
    const Span span = SpanOf(start, std::min(length, decay * 3) + 6 * release, rate, out.size());
    std::vector<Phasor> partials;
    std::vector<double> amp, tau;
    const double inharmonicity = 0.00035;
    for (int n = 1; n <= 16; ++n) {
        // String stiffness sharpens the upper partials; the sixteenth ends up about 4 percent
        // high.
        const double fn = f * n * std::sqrt(1.0 + inharmonicity * n * n);
        // The frequencies rise with n, so once one is too high the rest are as well.
        if (fn > std::min(9000.0, rate * 0.42)) {
            break;
        }
        // A smaller exponent for bright notes lets the upper partials fall off more slowly.
        const double a = std::pow(static_cast<double>(n), -(1.6 - bright)) * (n == 1 ? 1.0 : 0.8);
        const double t = decay / (1.0 + 0.45 * (n - 1));
        partials.emplace_back(fn, random.Uniform() * kTwoPi, rate);
        amp.push_back(a);
        tau.push_back(t);
        if (n <= 3) { // the second string of the unison beats slowly against the first
            partials.emplace_back(fn * (1.0 + 0.0006 * n), random.Uniform() * kTwoPi, rate);
            amp.push_back(a * 0.5);
            tau.push_back(t * 0.8);
        }
    }
    Filter hammer(2200, 0.8, rate);
    double norm = 0.0;
    for (double a : amp) {
        norm += a;
    }
    // More partials would make a louder note, so the sum of their levels is divided out. The lower
    // bound of 1 keeps a note with few partials from being boosted.
    norm = 1.0 / std::max(norm * 0.5, 1.0);
    // A quick first drop, then the long singing tail: two decays per partial, kept as running levels.
    std::vector<double> fast(amp.size()), slow(amp.size()), fastFall(amp.size()), slowFall(amp.size());
    // The levels split into 35 percent that fades in 0.08 of the partial's time and 65 percent
    // that takes the full time.
    for (std::size_t p = 0; p < amp.size(); ++p) {
        fast[p] = 0.35 * amp[p];
        slow[p] = 0.65 * amp[p];
        fastFall[p] = std::exp(-1.0 / (rate * tau[p] * 0.08));
        slowFall[p] = std::exp(-1.0 / (rate * tau[p]));
    }
    // The partials' levels are worked out every few milliseconds and glide in between; a partial that
    // has died away is dropped.
    constexpr std::int64_t kControl = 32;
    std::vector<double> fastBlock(amp.size()), slowBlock(amp.size());
    // The loss over a whole block is the loss per sample raised to the block's length.
    for (std::size_t p = 0; p < amp.size(); ++p) {
        fastBlock[p] = std::pow(fastFall[p], static_cast<double>(kControl));
        slowBlock[p] = std::pow(slowFall[p], static_cast<double>(kControl));
    }
    const double releaseFall = std::exp(-1.0 / (rate * release));
    // Carried from block to block, so the release falls without a jump.
    double released = 1.0;
    std::array<double, kControl> tone{};
    double* to = tone.data();
    for (std::int64_t first = 0; first < span.count; first += kControl) {
        const std::int64_t count = std::min(kControl, span.count - first);
        tone.fill(0.0);
        for (std::size_t p = 0; p < partials.size(); ++p) {
            const double begin = fast[p] + slow[p];
            // Levels only fall, so a partial skipped here stays silent and its phase no longer
            // matters.
            if (begin < 1e-6) {
                continue;
            }
            fast[p] *= fastBlock[p];
            slow[p] *= slowBlock[p];
            // Divided by the full block even when the last one is shorter, because the new levels
            // belong to the full block's end.
            const double delta = (fast[p] + slow[p] - begin) / static_cast<double>(kControl);
            double level = begin;
            for (std::int64_t k = 0; k < count; ++k) {
                to[k] += level * partials[p].Next();
                level += delta;
            }
        }
        for (std::int64_t k = 0; k < count; ++k) {
            const double t = static_cast<double>(first + k) / rate;
            double level = t < 0.002 ? t / 0.002 : 1.0;
            if (t > length) {
                released *= releaseFall;
                level *= released;
            }
            // The knock is multiplied by velocity here and again with the whole note, so soft
            // notes lose it faster than their tone.
            const double knock = t < 0.008 ? hammer.Band(random.Noise()) * (1.0 - t / 0.008) : 0.0;
            out[static_cast<std::size_t>(span.first + first + k)] +=
                static_cast<float>(velocity * (level * to[k] * norm * 0.22 + knock * 0.05 * velocity));
        }
    }
}

// Horns, reeds and bowed strings: wavetables of a dark and a bright timbre, blended by the breath.
void Sustained(const Patch& patch, const Note& note, double start, double length, std::vector<float>& out,
               int rate, Random& random) {
    const double f = Frequency(note.pitch);
    const bool horn = patch.model == "horn";
    const bool reed = patch.model == "reed";
    // A model that is none of the three uses the bowed defaults for its envelope and vibrato, but
    // with one voice and no air.
    const bool bowed = patch.model == "bowed";
    const double mute = patch.Get("mute", horn ? 1.0 : 0.0);
    const double attack = patch.Get("attack", horn ? 0.045 : reed ? 0.06 : 0.45);
    const double release = patch.Get("release", horn ? 0.1 : reed ? 0.1 : 0.9);
    const double vibratoDepth = patch.Get("vibrato", horn ? 0.006 : reed ? 0.003 : 0.0035);
    const double vibratoRate = patch.Get("rate", horn ? 5.2 : reed ? 4.8 : 5.6);
    const double tremolo = patch.Get("tremolo", 0.0);
    const double cutoff = patch.Get("cutoff", horn ? 5000 : reed ? 2600 : 2200);
    const int voices = bowed ? static_cast<int>(patch.Get("voices", 3)) : 1;
    // Winds leave a gap of 8 percent after the note, while strings hold it fully; very short notes
    // still get 30 ms.
    const double held = std::max(0.03, length * (horn || reed ? 0.92 : 1.0));

    // The two timbres depend only on the patch and the pitch: made once, shared by every such note.
    struct Tables {
        Wavetable dark, bright;
        double scale;
    };
    // Kept across calls. The patch's name stands for its settings in the key, so patches that
    // share a name must also share model, cutoff and mute.
    static std::map<std::tuple<std::string, int, int>, std::unique_ptr<Tables>> cache;
    auto& cached = cache[{patch.name, note.pitch, rate}];
    if (!cached) {
        std::vector<double> dark, bright;
        // Harmonics end at 7 kHz or 0.42 of the rate, whichever is lower, so high notes get fewer.
        for (int n = 1; f * n < std::min(7000.0, rate * 0.42); ++n) {
            const double fn = f * n;
            double a = 1.0 / n;
            if (reed) {
                // Odd harmonics dominate, as in a closed pipe. Even ones grow with pitch up to a
                // limit: at 440 Hz their factor is 0.12 + 0.22 = 0.34.
                a = (n % 2 == 1 ? 1.0 : 0.12 + std::min(0.3, f / 2000.0)) / n;
            }
            // A gentle roll-off that halves a harmonic at the cutoff.
            double shape = 1.0 / (1.0 + std::pow(fn / cutoff, 2.0));
            if (horn && mute > 0) { // the Harmon mute: thin lows, a nasal peak near 1.7 kHz
                shape = (0.12 + std::exp(-std::pow((fn - 1700.0) / 650.0, 2.0)) +
                         0.35 * std::exp(-std::pow((fn - 3600.0) / 900.0, 2.0))) *
                        (fn < 400 ? 0.5 : 1.0);
            }
            bright.push_back(a * shape);
            // The dark table loses about a third more with each harmonic, so the fundamental is
            // the same in both.
            dark.push_back(a * shape * std::exp(-0.45 * (n - 1)));
        }
        Wavetable darkTable(dark);
        Wavetable brightTable(bright);
        double peak = 0.0;
        // The peak of the bright table sets the scale for both, which keeps the balance between
        // them when they are blended.
        for (int i = 0; i < 256; ++i) {
            peak = std::max(peak, static_cast<double>(std::abs(brightTable.Read(i / 256.0))));
        }
        cached = std::make_unique<Tables>(Tables{std::move(darkTable), std::move(brightTable),
                                                 1.0 / std::max(peak, 1e-6)});
    }
    const Wavetable& darkTable = cached->dark;
    const Wavetable& brightTable = cached->bright;
    const double scale = cached->scale;

    const Span span = SpanOf(start, held + 6 * release, rate, out.size());
    Filter breath(horn ? 1500 : 2200, 1.2, rate);
    const double airLevel = horn ? 0.05 : reed ? 0.04 : 0.0;
    std::vector<double> phases, detunes;
    for (int v = 0; v < voices; ++v) {
        // Random start phases keep the voices from lining up into one hard attack.
        phases.push_back(random.Uniform());
        // Voices lie 7 cents apart around the true pitch: three of them sit at -7, 0 and +7.
        detunes.push_back(voices == 1 ? 1.0 : std::pow(2.0, ((v - (voices - 1) / 2.0) * 7.0) / 1200.0));
    }
    const double vibratoPhase = random.Uniform() * kTwoPi;
    const double body = (bowed ? 0.13 : 0.24) * scale / voices;
    // The slow movements of a held note (its swell, vibrato, tremolo and the breath's colour) are worked
    // out every few milliseconds and glide in between; only the tone itself runs sample by sample.
    struct Control {
        double level = 0.0, step = 0.0, blend = 0.0, tremolo = 1.0;
    };
    // Works out the slow values at time t. Both ends of a block come from here, and the loop below
    // draws a straight line between them.
    auto control = [&](double t) {
        Control c;
        double level = HeldEnvelope(t, attack, held, release);
        if (horn && t < attack * 3) { // a little bloom at the front of the note
            // Half a sine over three attack times, so the level gains at most 15 percent, at the
            // middle, and returns to normal.
            level *= 1.0 + 0.15 * std::sin(kPi * std::min(1.0, t / (attack * 3)));
        }
        // Vibrato waits for a quarter of a second and reaches full depth at 0.65 s, so short notes
        // stay straight.
        const double depth = vibratoDepth * std::clamp((t - 0.25) / 0.4, 0.0, 1.0);
        // The step is in turns per sample, the unit that the wavetables read.
        c.step = f * (1.0 + depth * std::sin(kTwoPi * vibratoRate * t + vibratoPhase)) / rate;
        // Louder moments read more of the bright table: at full level, velocity 1 gives 1 and
        // velocity 0.5 gives 0.775.
        c.blend = std::clamp(level * (0.55 + 0.45 * note.velocity), 0.0, 1.0);
        c.tremolo = tremolo > 0 ? 0.55 + 0.45 * std::abs(std::sin(kPi * tremolo * t)) : 1.0;
        c.level = note.velocity * level;
        return c;
    };
    constexpr std::int64_t kControl = 32;
    Control from = control(0.0);
    for (std::int64_t first = 0; first < span.count; first += kControl) {
        const std::int64_t count = std::min(kControl, span.count - first);
        // Taken at the block's real end, so a short last block glides to the right value.
        const Control to = control(static_cast<double>(first + count) / rate);
        const double inverse = 1.0 / static_cast<double>(count);
        for (std::int64_t k = 0; k < count; ++k) {
            const double x = static_cast<double>(k) * inverse;
            const double blend = from.blend + (to.blend - from.blend) * x;
            const double step = from.step + (to.step - from.step) * x;
            double tone = 0.0;
            for (int v = 0; v < voices; ++v) {
                double& phase = phases[static_cast<std::size_t>(v)];
                phase += step * detunes[static_cast<std::size_t>(v)];
                // Read needs a phase below 1, so whole turns are removed as soon as they arise.
                if (phase >= 1.0) {
                    phase -= std::floor(phase);
                }
                tone += darkTable.Read(phase) * (1.0 - blend) + brightTable.Read(phase) * blend;
            }
            const double level = from.level + (to.level - from.level) * x;
            const double shaped = tone * body * (from.tremolo + (to.tremolo - from.tremolo) * x);
            const double air = airLevel > 0 ? breath.Band(random.Noise()) * airLevel : 0.0;
            out[static_cast<std::size_t>(span.first + first + k)] += static_cast<float>(level * (shaped + air));
        }
        // The next block begins with this block's end values, which leaves no step at the join.
        from = to;
    }
}

// Vibraphone bars (partials 1:4:10, with the motor's tremolo) and bells (celesta, or a free bar).
void Struck(const Patch& patch, const Note& note, double start, double length, std::vector<float>& out,
            int rate, Random& random) {
    const double f = Frequency(note.pitch);
    const bool mallet = patch.model == "mallet";
    const double decay = patch.Get("decay", mallet ? 2.6 : 1.4);
    const double motor = patch.Get("motor", mallet ? 5.0 : 0.0);
    const bool inharmonic = patch.Get("inharmonic", 0) > 0;
    std::vector<double> ratios, amps, taus;
    if (mallet) {
        ratios = {1.0, 4.0, 10.0};
        // A harder stroke brings out the upper partials, which also die much sooner than the
        // first.
        amps = {1.0, 0.22 * note.velocity, 0.06 * note.velocity};
        taus = {decay, decay * 0.2, decay * 0.06};
    } else if (inharmonic) {
        ratios = {1.0, 2.76, 5.4, 8.93};
        amps = {1.0, 0.45, 0.25, 0.12};
        taus = {decay, decay * 0.5, decay * 0.25, decay * 0.12};
    } else {
        ratios = {1.0, 2.0, 3.0, 4.2};
        amps = {1.0, 0.3, 0.12, 0.08};
        taus = {decay, decay * 0.4, decay * 0.25, decay * 0.15};
    }
    // A damped bar stops at the note's end; the vibraphone's pedal lets it ring that much longer.
    double damp = patch.Get("damp", 0.0) > 0 ? length : 1e9;
    // A pedal of zero or more replaces the damp setting; the default of -1 means that there is
    // none.
    if (patch.Get("pedal", -1.0) >= 0.0) {
        damp = length + patch.Get("pedal", 0.0);
    }
    // The damper falls with a time of 0.12 s, so 0.6 s gives it five such times to fade. An
    // undamped bar ends after five decay times instead.
    const Span span = SpanOf(start, std::min(decay * 5.0, damp + 0.6), rate, out.size());
    std::vector<Phasor> partials;
    for (std::size_t p = 0; p < ratios.size(); ++p) {
        // The ratios rise, so only partials at the end are left out and the indices still match
        // amps and blockFalls.
        if (f * ratios[p] < rate * 0.45) {
            partials.emplace_back(f * ratios[p], 0.0, rate);
        }
    }
    const double motorPhase = random.Uniform();
    // Levels, the motor's tremolo and the damper move slowly: worked out every few milliseconds, gliding
    // in between.
    constexpr std::int64_t kControl = 32;
    std::vector<double> blockFalls;
    for (double tau : taus) {
        blockFalls.push_back(std::exp(-static_cast<double>(kControl) / (rate * tau)));
    }
    auto envelope = [&](double t) {
        double level = 1.0;
        if (motor > 0) {
            // The motor lowers the level by up to 30 percent and never raises it.
            level *= 1.0 - 0.3 * (0.5 + 0.5 * SinTurns(motor * t + motorPhase));
        }
        if (t > damp) {
            level *= std::exp(-(t - damp) / 0.12);
        }
        return level * note.velocity * 0.35;
    };
    std::array<double, kControl> tone{};
    double from = envelope(0.0);
    for (std::int64_t first = 0; first < span.count; first += kControl) {
        const std::int64_t count = std::min(kControl, span.count - first);
        tone.fill(0.0);
        for (std::size_t p = 0; p < partials.size(); ++p) {
            const double begin = amps[p];
            amps[p] *= blockFalls[p];
            const double delta = (amps[p] - begin) / static_cast<double>(kControl);
            double level = begin;
            for (std::int64_t k = 0; k < count; ++k) {
                tone[static_cast<std::size_t>(k)] += level * partials[p].Next();
                level += delta;
            }
        }
        const double to = envelope(static_cast<double>(first + count) / rate);
        for (std::int64_t k = 0; k < count; ++k) {
            const double t = static_cast<double>(first + k) / rate;
            // A rise of 1.5 ms, worked out per sample because it is about as short as a block of
            // slow values.
            const double attack = t < 0.0015 ? t / 0.0015 : 1.0;
            const double level = from + (to - from) * static_cast<double>(k) / static_cast<double>(count);
            out[static_cast<std::size_t>(span.first + first + k)] +=
                static_cast<float>(attack * level * tone[static_cast<std::size_t>(k)]);
        }
        from = to;
    }
}

void Drums(const Patch& patch, const Note& note, double start, double length, std::vector<float>& out,
           int rate, Random& random) {
    const double velocity = note.velocity;
    const bool brushes = patch.Get("brushes", 0) > 0;
    // Calls sample once per output sample in time order, so the functions passed in may advance
    // their own phases, filters and decays.
    auto run = [&](double seconds, auto&& sample) {
        const Span span = SpanOf(start, seconds, rate, out.size());
        for (std::int64_t i = 0; i < span.count; ++i) {
            out[static_cast<std::size_t>(span.first + i)] +=
                static_cast<float>(velocity * sample(static_cast<double>(i) / rate));
        }
    };
    switch (note.drum) {
    case Drum::Kick: {
        double phase = 0.0;
        const double low = patch.Get("kick", 52);
        Decay glide(0.03, rate), body(0.16, rate);
        run(0.8, [&](double t) {
            // The pitch drops quickly from 2.3 times the low frequency, about 120 Hz for 52. As
            // the frequency changes, the phase is summed step by step instead of taken as
            // frequency times t.
            const double frequency = low + low * 1.3 * glide.Next();
            phase += frequency / rate;
            return SinTurns(phase) * body.Next() * 0.8 * std::min(1.0, t / 0.002);
        });
        break;
    }
    case Drum::Tom: {
        double phase = 0.0;
        const double low = patch.Get("tom", 92);
        Filter skin(320, 0.9, rate);
        Decay glide(0.05, rate), body(0.32, rate), slap(0.04, rate);
        run(1.6, [&](double t) {
            // Starts 35 percent high, about 124 Hz for 92, and settles more slowly than the kick.
            const double frequency = low * (1.0 + 0.35 * glide.Next());
            phase += frequency / rate;
            return SinTurns(phase) * body.Next() * 0.7 * std::min(1.0, t / 0.003) +
                   skin.Band(random.Noise()) * slap.Next() * 0.4;
        });
        break;
    }
    case Drum::Snare:
    case Drum::Tap: {
        // With brushes, a snare hit sounds like a tap: softer, shorter and with less of the drum's
        // body.
        const bool tap = note.drum == Drum::Tap || brushes;
        Filter wires(tap ? 3200 : 2400, tap ? 0.6 : 0.8, rate);
        double phase = 0.0;
        Decay rattle(tap ? 0.075 : 0.12, rate), shell(tap ? 0.025 : 0.05, rate);
        run(0.6, [&](double t) {
            phase += 190.0 / rate;
            const double noise = wires.Band(random.Noise()) * rattle.Next();
            const double body = SinTurns(phase) * shell.Next();
            return (noise * (tap ? 0.55 : 0.8) + body * (tap ? 0.12 : 0.35)) *
                   std::min(1.0, t / (tap ? 0.004 : 0.001));
        });
        break;
    }
    case Drum::Swish: {
        Filter brush(4200, 0.5, rate);
        const double seconds = std::max(0.1, length);
        run(seconds, [&](double t) {
            // Half a sine over the note, squared below, so the sweep swells from silence and
            // returns to it at the end.
            const double wave = SinTurns(0.5 * t / seconds);
            const double shape = wave * wave;
            return brush.Band(random.Noise()) * shape * 0.18;
        });
        break;
    }
    case Drum::Hat: {
        Filter chick(6500, 0.7, rate);
        Filter soften(12000, 0.6, rate); // metal, not hiss
        Decay close(0.025, rate);
        run(0.15, [&](double t) {
            // High pass first, then low pass, which leaves a band of bright noise; the decay of 25
            // ms closes it quickly.
            return soften.Low(chick.High(random.Noise())) * close.Next() * 0.35 * std::min(1.0, t / 0.004);
        });
        break;
    }
    case Drum::Ride:
    case Drum::Crash:
    case Drum::Swell: {
        // Ratios between whole numbers give a metallic sound without a clear pitch.
        static const double ratios[] = {1.0, 1.47, 2.09, 2.56, 3.14, 3.78, 4.42, 5.13};
        const double base = note.drum == Drum::Ride ? 480.0 : 410.0;
        std::vector<Phasor> partials;
        for (double ratio : ratios) {
            partials.emplace_back(base * ratio, random.Uniform() * kTwoPi, rate);
        }
        Filter sizzle(note.drum == Drum::Ride ? 5200 : 3500, 0.7, rate);
        // A cymbal's wash thins out towards the top instead of hissing up to the limit of hearing.
        Filter soften(note.drum == Drum::Ride ? 10000 : 8000, 0.6, rate);
        // A swell follows the note's length plus 0.6 s, four times its fall of 0.15 s; ride and
        // crash have fixed lengths.
        const double seconds =
            note.drum == Drum::Swell ? std::max(0.5, length) + 0.6 : (note.drum == Drum::Ride ? 1.8 : 3.0);
        const double swellLength = std::max(0.5, length);
        Decay ring(note.drum == Drum::Ride ? 0.9 : 1.2, rate), ping(0.05, rate);
        Decay wash(note.drum == Drum::Ride ? 0.25 : 0.9, rate), tick(0.012, rate);
        run(seconds, [&](double t) {
            double metal = 0.0;
            for (std::size_t p = 0; p < partials.size(); ++p) {
                // Higher partials are weaker; the eighth is divided by 3.8.
                metal += partials[p].Next() / (1.0 + 0.4 * p);
            }
            double envelope = 0.0;
            double noiseLevel = 0.0;
            if (note.drum == Drum::Ride) {
                envelope = ring.Next() * 0.05 + ping.Next() * 0.05;
                noiseLevel = wash.Next() * 0.22 + tick.Next() * 0.3;
            } else if (note.drum == Drum::Crash) {
                envelope = ring.Next() * 0.06;
                noiseLevel = wash.Next() * 0.45;
            } else {
                // Rises slowly at first: halfway through the length it is at about 0.18, then
                // falls quickly after the peak.
                const double rise =
                    t < swellLength ? std::pow(t / swellLength, 2.5) : std::exp(-(t - swellLength) / 0.15);
                envelope = rise * 0.05;
                noiseLevel = rise * 0.4;
            }
            return metal * envelope + soften.Low(sizzle.High(random.Noise())) * noiseLevel;
        });
        break;
    }
    case Drum::None:
        break;
    }
}

} // namespace

// Adds one note to out; start and length are in seconds. A model that is not named here goes to
// Sustained.
void PlayNote(const Patch& patch, const Note& note, double start, double length, std::vector<float>& out,
              int rate, Random& random) {
    if (patch.model == "drums") {
        Drums(patch, note, start, length, out, rate, random);
    } else if (patch.model == "bass") {
        Bass(patch, note, start, length, out, rate, random);
    } else if (patch.model == "piano") {
        Piano(patch, note, start, length, out, rate, random);
    } else if (patch.model == "mallet" || patch.model == "bell") {
        Struck(patch, note, start, length, out, rate, random);
    } else {
        Sustained(patch, note, start, length, out, rate, random);
    }
}

// Returns only the reverberation, as long as the input, so a tail needs silence at the end of in.
// Comb delays run side by side and are summed, then allpass delays run one after another. A
// different spread lengthens the delays and gives another echo pattern.
std::vector<float> Reverberate(const std::vector<float>& in, int rate, float room, int spread) {
    // Delay lengths of a classic room, scaled from 44.1 kHz to our rate.
    static const int combLengths[] = {1116, 1188, 1277, 1356, 1422, 1491};
    static const int allpassLengths[] = {556, 441, 341};
    const double scale = rate / 44100.0;
    // The room answers 18 ms late, 793 samples at 44.1 kHz, which keeps the first echo apart from
    // the direct sound.
    const auto predelay = static_cast<std::size_t>(0.018 * rate);
    std::vector<float> wet(in.size(), 0.0F);
    // A room of 0 gives 0.7 and a room of 1 gives 0.98. The value must stay below 1, or the echoes
    // would not die away.
    const double feedback = 0.7 + 0.28 * room;
    const double damping = 0.35;
    for (int length : combLengths) {
        const auto size = static_cast<std::size_t>((length + spread) * scale);
        std::vector<double> line(size, 0.0);
        std::size_t at = 0;
        double filtered = 0.0;
        for (std::size_t i = 0; i < in.size(); ++i) {
            const double input = i >= predelay ? in[i - predelay] : 0.0;
            // Read before the same slot is overwritten, so the delay is exactly the line's length.
            const double output = line[at];
            // A low pass inside the loop makes high tones fade sooner with each round, as walls
            // do.
            filtered = output * (1.0 - damping) + filtered * damping;
            line[at] = input + filtered * feedback;
            at = at + 1 == size ? 0 : at + 1;
            wet[i] += static_cast<float>(output);
        }
    }
    for (int length : allpassLengths) {
        const auto size = static_cast<std::size_t>((length + spread) * scale);
        std::vector<double> line(size, 0.0);
        std::size_t at = 0;
        // Works in place, so each pass takes the previous one's output. It thickens the echoes
        // without favouring particular tones.
        for (float& sample : wet) {
            const double buffered = line[at];
            const double input = sample;
            line[at] = input + buffered * 0.5;
            sample = static_cast<float>(buffered - input);
            at = at + 1 == size ? 0 : at + 1;
        }
    }
    // Six combs add up to a loud sum; this brings it down.
    for (float& sample : wet) {
        sample *= 0.12F;
    }
    return wet;
}

} // namespace synth
