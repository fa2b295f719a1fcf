/*
 * Turns a part into a list of timed notes by joining its written notes with ones generated from
 * its playing style. Arrange picks a generator from the patch's model and the style: Drums for a
 * drum patch, Walk for the bass styles, Comp for the rest. The generators go through chords or
 * bars in order and send their notes through Add into one shared list. Walk and Comp carry the
 * last pitch or voicing into the next chord, so a chord's notes depend on the ones before it.
 * Random draws come from the caller's generator, so adding, dropping or reordering a draw changes
 * what follows.
 */
#include "Arranger.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace synth {
namespace {

// Intervals are semitones above the root and are compared as they stand, so they must lie in 0 to
// 11 to match. The second modulo keeps the class non-negative for pitches below the root: a
// difference of -5 gives 7.
bool HasPitchClass(const std::vector<int>& intervals, int root, int pitch) {
    const int pc = ((pitch - root) % 12 + 12) % 12;
    return std::find(intervals.begin(), intervals.end(), pc) != intervals.end();
}

// The pitch of pitch class pc nearest to near, kept inside [low, high].
int Nearest(int pc, int near, int low, int high) {
    // -1 stands for nothing found yet. The strict comparison below keeps the lower pitch on a tie:
    // class 0 near 42 in 28 to 50 gives 36, not 48.
    int best = -1;
    for (int pitch = low; pitch <= high; ++pitch) {
        if ((pitch % 12 + 12) % 12 == pc && (best < 0 || std::abs(pitch - near) < std::abs(best - near))) {
            best = pitch;
        }
    }
    // A range shorter than an octave may hold no pitch of the class; the wish itself, moved into
    // the range, then stands in.
    return best < 0 ? std::clamp(near, low, high) : best;
}

// Holds references to the score, the part and the generator, so it must not outlive them. Arrange
// makes one per call and reads the collected notes from it afterwards.
class Arrangement {
public:
    Arrangement(const Score& score, const Part& part, Random& random)
        : m_score(score), m_part(part), m_random(random) {}

    std::vector<Note> notes;

    // Notes that start at or past the score's end are dropped, with a small tolerance for rounding
    // in the beats. The length is not cut, so a last note may ring past the end.
    void Add(double beat, double length, int pitch, float velocity, Drum drum = Drum::None) {
        if (beat >= m_score.length - 1e-9) {
            return;
        }
        notes.push_back({beat, length, pitch, drum, velocity});
    }

    // The last chord is followed by the first, so a line leads back into the beginning. The score
    // needs at least one chord, which holds wherever this is called from the loop over chords.
    const ChordSpan& NextChord(std::size_t i) const {
        return m_score.chords[(i + 1) % m_score.chords.size()];
    }

    // Writes a bass line one chord at a time. The pedal and two-feel branches finish a chord early
    // with continue, so each has to set previous itself for the next chord's root to be placed
    // near it.
    void Walk(bool twoFeel, bool skips, bool pedal) {
        const int low = m_part.low >= 0 ? m_part.low : 28;    // E1
        const int high = m_part.high >= 0 ? m_part.high : 50; // D3
        // Starts a little below the middle of the range: 28 to 50 gives 36.
        int previous = (low + high) / 2 - 3;
        for (std::size_t i = 0; i < m_score.chords.size(); ++i) {
            const ChordSpan& chord = m_score.chords[i];
            const ChordSpan& next = NextChord(i);
            // A negative bass means the chord names none, and its root is used. Only the lowest
            // note follows the bass; the fifth, chord tones and scale below are still measured
            // from the root.
            const int rootPc = chord.bass >= 0 ? chord.bass : chord.root;
            const int root = Nearest(rootPc, previous, low, high);
            // At least one beat, so that a very short chord still counts: a length of 0.4 rounds
            // to 0 and becomes 1.
            const int beats = std::max(1, static_cast<int>(std::round(chord.length)));
            if (pedal) {
                Add(chord.beat, chord.length, root, 0.8F);
                previous = root;
                continue;
            }
            if (twoFeel) {
                Add(chord.beat, std::min(2.0, chord.length), root, 0.9F);
                if (beats >= 4) {
                    // Aiming at root + 5 favours the fifth above: from root 36 the class 7 gives
                    // 43. When that lies over the range, the fifth below is found instead, as 43
                    // from root 48 with a top of 50.
                    const int fifth = Nearest((chord.root + 7) % 12, root + 5, low, high);
                    // Placed near the fifth, because a draw may replace the fifth with a note
                    // beside this one. The approach comes from below when the next root is higher
                    // than the current root: root 36 and next root 41 give 40.
                    const int nextRoot = Nearest(next.bass >= 0 ? next.bass : next.root, fifth, low, high);
                    // Half the time the second half leads into the next chord by a half step.
                    const int second = m_random.Chance(0.35) ? nextRoot + (nextRoot > root ? -1 : 1) : fifth;
                    // The half-step approach can land one semitone outside the range when the next
                    // root sits at its edge, hence the clamp. Four rounded beats mean a length of
                    // at least 3.5, so at least 1.5 beats remain here.
                    Add(chord.beat + 2, chord.length - 2, std::clamp(second, low, high), 0.75F);
                    previous = second;
                } else {
                    previous = root;
                }
                continue;
            }
            // Where the line is heading. The bar's last note ends up next to this pitch, so that
            // Nearest in the next pass finds the same pitch again as that chord's root.
            const int target = Nearest(next.bass >= 0 ? next.bass : next.root, root, low, high);
            int current = root;
            Add(chord.beat, 1.0, root, 0.9F);
            // The root has taken beat 0. A chord of one beat skips this loop and has no approach
            // note.
            for (int k = 1; k < beats; ++k) {
                int pitch = 0;
                if (k == beats - 1) {
                    // Into the next root by a half step from the side we come from.
                    pitch = current < target ? target - 1 : target + 1;
                    // The other side of the target is taken when the first choice would repeat the
                    // current note or leave the range: from 40 to target 41 the first choice is 40
                    // again, so 42 is played.
                    if (pitch == current || pitch < low || pitch > high) {
                        pitch = current < target ? target + 1 : target - 1;
                    }
                } else {
                    // Walks towards the target; when already on it, a draw picks the side.
                    const int direction =
                        target > current ? 1 : (target < current ? -1 : (m_random.Chance(0.5) ? 1 : -1));
                    // Even beats of the chord leap by three semitones or more and must land on a
                    // chord tone; odd beats move by a smaller step to a scale tone.
                    const bool strong = k % 2 == 0;
                    const int step = strong ? 3 + m_random.Below(3) : 1 + m_random.Below(3);
                    // Only a wish: from 36 upwards by 2 this is 38, and the search below takes the
                    // allowed pitch closest to it.
                    const int aim = current + direction * step;
                    int best = INT_MAX;
                    for (int candidate = low; candidate <= high; ++candidate) {
                        // Leaving out the current pitch keeps the line moving instead of repeating
                        // a note.
                        if (candidate == current) {
                            continue;
                        }
                        // The root counts as a chord tone even when the chord's list of tones
                        // leaves it out.
                        const bool chordTone = HasPitchClass(chord.tones, chord.root, candidate) ||
                                               (candidate - chord.root) % 12 == 0;
                        const bool scaleTone = HasPitchClass(chord.scale, chord.root, candidate);
                        if (!(strong ? chordTone : scaleTone)) {
                            continue;
                        }
                        if (best == INT_MAX || std::abs(candidate - aim) < std::abs(best - aim)) {
                            best = candidate;
                        }
                    }
                    // Nothing in the range fits the chord or scale, so the root is played.
                    pitch = best == INT_MAX ? root : best;
                }
                // Both approach notes can fail at the edge: with target 28 at the bottom and
                // current 29, the choice falls to 27 and is clamped to the target itself.
                pitch = std::clamp(pitch, low, high);
                const float velocity = 0.72F + 0.1F * static_cast<float>(m_random.Uniform());
                // The approach note stays whole, so the lead into the next chord is not broken up.
                // Otherwise the beat may split in two, the second half softer and sometimes an
                // octave higher if that fits under high.
                if (skips && k < beats - 1 && m_random.Chance(0.22)) {
                    Add(chord.beat + k, 0.5, pitch, velocity);
                    Add(chord.beat + k + 0.5, 0.5,
                        m_random.Chance(0.5) ? pitch
                        : pitch + 12 <= high ? pitch + 12
                                             : pitch,
                        0.45F);
                } else {
                    Add(chord.beat + k, 1.0, pitch, velocity);
                }
                current = pitch;
            }
            previous = current;
        }
    }

    // Chooses the close voicing whose average pitch moves least from the previous one. An empty
    // previous means there is nothing to follow, and the middle of the range is the goal. The
    // result is empty if the chord has no tones or nothing fits under high.
    std::vector<int> Voice(const ChordSpan& chord, const std::vector<int>& previous, int low, int high,
                           int count) {
        std::vector<int> pcs;
        // Only the first count tones are kept, so the order of the chord's list decides what a
        // larger chord loses.
        for (std::size_t i = 0; i < chord.tones.size() && static_cast<int>(pcs.size()) < count; ++i) {
            pcs.push_back((chord.root + chord.tones[i]) % 12);
        }
        const int centre = previous.empty() ? (low + high) / 2 : 0;
        double previousMean = 0.0;
        for (int pitch : previous) {
            previousMean += pitch;
        }
        if (!previous.empty()) {
            previousMean /= static_cast<double>(previous.size());
        }
        std::vector<int> best;
        double bestScore = 1e18;
        // Try every inversion of a close voicing with its lowest note at every start inside the range.
        std::sort(pcs.begin(), pcs.end());
        // The classes are sorted upwards, so starting at another one and wrapping round gives the
        // next inversion.
        for (std::size_t rotation = 0; rotation < pcs.size(); ++rotation) {
            // Twelve neighbouring pitches hold one start for the wanted class; higher octaves come
            // from shift below.
            for (int start = low; start < low + 12; ++start) {
                if (start % 12 != pcs[rotation]) {
                    continue;
                }
                std::vector<int> voicing{start};
                for (std::size_t j = 1; j < pcs.size(); ++j) {
                    const int pc = pcs[(rotation + j) % pcs.size()];
                    // Starting one above the last voice keeps the voices rising. With classes 0,
                    // 4, 7, rotation 1 and low 50 the voices become 52, 55 and 60.
                    int pitch = voicing.back() + 1;
                    while (pitch % 12 != pc) {
                        ++pitch;
                    }
                    voicing.push_back(pitch);
                }
                // Moves the whole voicing up by octaves while its top voice still fits.
                for (int shift = 0; voicing.back() + shift <= high; shift += 12) {
                    std::vector<int> shifted = voicing;
                    for (int& pitch : shifted) {
                        pitch += shift;
                    }
                    double mean = 0.0;
                    for (int pitch : shifted) {
                        mean += pitch;
                    }
                    mean /= static_cast<double>(shifted.size());
                    // The small pull to the middle of the range stops a long progression from
                    // drifting away. With a previous mean of 60 and a middle of 62, a mean of 61
                    // scores 1.1 and one of 59.5 scores 0.75 and wins.
                    const double score = previous.empty() ? std::abs(mean - centre)
                                                          : std::abs(mean - previousMean) +
                                                                0.1 * std::abs(mean - (low + high) / 2.0);
                    if (score < bestScore) {
                        bestScore = score;
                        best = shifted;
                    }
                }
            }
        }
        return best;
    }

    void Comp(const std::string& style) {
        const int low = m_part.low >= 0 ? m_part.low : 50;    // D3
        const int high = m_part.high >= 0 ? m_part.high : 74; // D5
        std::vector<int> voicing;
        for (std::size_t i = 0; i < m_score.chords.size(); ++i) {
            const ChordSpan& chord = m_score.chords[i];
            // The last voicing goes in and its replacement comes out, which links the chords
            // smoothly.
            voicing = Voice(chord, voicing, low, high, style == "pad" ? 4 : 4);
            // Plays the current voicing at a beat counted from the chord's start. It reads voicing
            // and chord by reference, so it must be used within this pass.
            auto strike = [&](double at, double length, float velocity) {
                for (std::size_t v = 0; v < voicing.size(); ++v) {
                    // The top voice sings a little over the others.
                    const float voiceVelocity = velocity * (v + 1 == voicing.size() ? 1.0F : 0.85F);
                    // The voices start slightly apart, like fingers on keys. The fourth voice
                    // comes 0.036 beats late or, on the other draw, 0.0108.
                    const double spread = 0.012 * static_cast<double>(v) * (m_random.Chance(0.5) ? 1.0 : 0.3);
                    Add(chord.beat + at + spread, length, voicing[v], voiceVelocity);
                }
            };
            const double length = chord.length;
            if (style == "ballad") {
                strike(0, std::min(2.0, length) - 0.05, 0.7F);
                for (double at = 2; at < length - 1e-9; at += 2) {
                    // Now on the beat, now pushed a swung eighth early, now left to ring.
                    const double choice = m_random.Uniform();
                    if (choice < 0.2) {
                        continue;
                    }
                    // Draws below 0.2 have already left as rests; up to 0.45 the chord comes half
                    // a beat early, otherwise on time. With length 4 and at 2, the early one
                    // starts at 1.5 and holds 1.95.
                    const double when = choice < 0.45 ? at - 0.5 : at;
                    strike(when, std::min(2.0, length - when) - 0.05, 0.5F);
                }
            } else if (style == "sparse") {
                strike(0, std::min(1.5, length), 0.6F);
            } else if (style == "pad") {
                // Overlaps the next chord by a tenth of a beat, so no gap is heard at the change.
                strike(0, length + 0.1, 0.7F);
            } else if (style == "charleston") {
                // Pairs of start and hold in beats from the chord's start, one row per rhythm.
                static const std::vector<std::vector<std::pair<double, double>>> bars = {
                    {{0, 1.2}, {1.5, 0.4}},
                    {{0, 0.6}, {2.5, 1.2}},
                    {{1.5, 0.4}, {3, 0.8}},
                    {{0, 1.4}, {3.5, 0.4}},
                    {{0.5, 0.9}, {2.5, 0.4}}};
                static const std::vector<std::vector<std::pair<double, double>>> halves = {
                    {{0, 0.9}}, {{0, 0.4}, {1.5, 0.4}}, {{0.5, 0.9}}};
                const auto& choices = length >= 4 ? bars : halves;
                const auto& pattern =
                    choices[static_cast<std::size_t>(m_random.Below(static_cast<int>(choices.size())))];
                for (const auto& [at, hold] : pattern) {
                    // A short chord loses the hits that would start after it: at length 1 the one
                    // at 1.5 is skipped.
                    if (at < length) {
                        strike(at, hold, 0.55F + 0.15F * static_cast<float>(m_random.Uniform()));
                    }
                }
            } else if (style == "stabs") {
                strike(0, 0.3, 0.85F);
                // After the opening hit come the off-beats: 1.5 and 3.5 in a chord of four beats.
                for (double at = 1.5; at < length; at += 2) {
                    strike(at, 0.3, 0.9F);
                }
            } else if (style == "arp") {
                std::vector<int> line;
                // A root about a fifth below the lowest voice and not above it: lowest voice 52
                // with root class 0 gives 48.
                line.push_back(Nearest(chord.root, voicing.front() - 7, low - 12, voicing.front()));
                line.insert(line.end(), voicing.begin(), voicing.end());
                // Comes back down without repeating the top. Four voices make a line of eight
                // notes, which fills four beats in half-beat steps.
                for (std::size_t k = voicing.size() - 1; k >= 1; --k) {
                    line.push_back(voicing[k - 1]);
                    if (k == 1) {
                        break;
                    }
                }
                int step = 0;
                for (double at = 0; at < length - 1e-9; at += 0.5, ++step) {
                    const int pitch = line[static_cast<std::size_t>(step) % line.size()];
                    Add(chord.beat + at, 1.5, pitch,
                        step == 0 ? 0.65F : 0.45F + 0.1F * static_cast<float>(m_random.Uniform()));
                }
            } else if (style == "cluster") {
                // Twelve pitches hold one of each class, so the root is found in the lowest
                // octave. The voicing is not used for this style.
                const int base = Nearest(chord.root, low, low, low + 11);
                for (int interval : {0, 1, 6}) {
                    Add(chord.beat, std::min(3.0, length), base + interval, 0.55F);
                }
            } else {
                throw ScoreError(m_score.file + ":" + std::to_string(m_part.line) + ": unknown style \"" +
                                 style + "\" for part \"" + m_part.name + "\"");
            }
        }
    }

    void Drums(const std::string& style) {
        const int meter = m_score.meter;
        // Rounded to whole bars; Add drops the hits that a rounded-up bar puts past the end.
        const int bars = static_cast<int>(std::round(m_score.length / meter));
        for (int bar = 0; bar < bars; ++bar) {
            const double at = static_cast<double>(bar) * meter;
            auto jitter = [&](float velocity) {
                // Scales by 0.9 to 1.1 for draws from 0 to 1, with a fresh draw for each hit.
                return velocity * (0.9F + 0.2F * static_cast<float>(m_random.Uniform()));
            };
            if (style == "brushes") {
                for (int beat = 0; beat < meter; ++beat) {
                    Add(at + beat, 1.0, 0, jitter(0.5F), Drum::Swish);
                    Add(at + beat, 0.5, 0, jitter(0.22F), Drum::Kick);
                    if (beat % 2 == 1) {
                        Add(at + beat, 0.5, 0, jitter(0.7F), Drum::Tap);
                        Add(at + beat, 0.2, 0, jitter(0.45F), Drum::Hat);
                    }
                }
                if (m_random.Chance(0.35)) {
                    Add(at + meter - 0.5, 0.5, 0, 0.35F, Drum::Tap);
                }
            } else if (style == "ride" || style == "drive") {
                const bool drive = style == "drive";
                // Start beat and velocity for a bar of four. The test below trims it for shorter
                // bars: meter 3 keeps the first four hits.
                static const std::pair<double, float> ride[] = {{0, 0.7F}, {1, 0.9F}, {1.5, 0.55F},
                                                                {2, 0.7F}, {3, 0.9F}, {3.5, 0.55F}};
                for (const auto& [beat, velocity] : ride) {
                    if (beat < meter) {
                        Add(at + beat, 1.0, 0, jitter(drive ? velocity + 0.1F : velocity), Drum::Ride);
                    }
                }
                for (int beat = 0; beat < meter; ++beat) {
                    Add(at + beat, 0.5, 0, jitter(drive ? 0.35F : 0.22F), Drum::Kick);
                    if (beat % 2 == 1) {
                        Add(at + beat, 0.2, 0, jitter(0.5F), Drum::Hat);
                    }
                    if (m_random.Chance(drive ? 0.3 : 0.15)) {
                        Add(at + beat + 0.5, 0.5, 0, jitter(drive ? 0.6F : 0.3F), Drum::Snare);
                    }
                }
                // Bars go in groups of four: the first opens with a crash over a kick, the last
                // closes with a fill on beats 2.5, 3 and 3.5.
                if (drive && bar % 4 == 0) {
                    Add(at, 2.0, 0, 0.75F, Drum::Crash);
                    Add(at, 0.5, 0, 0.8F, Drum::Kick);
                }
                if (drive && bar % 4 == 3) {
                    Add(at + 2.5, 0.5, 0, 0.6F, Drum::Snare);
                    Add(at + 3, 0.5, 0, 0.75F, Drum::Tom);
                    Add(at + 3.5, 0.5, 0, 0.85F, Drum::Tom);
                }
            } else if (style == "heartbeat") {
                for (int beat = 0; beat < meter; beat += 2) {
                    Add(at + beat, 0.5, 0, beat == 0 ? 0.9F : 0.65F, Drum::Tom);
                    Add(at + beat + 0.4, 0.5, 0, beat == 0 ? 0.6F : 0.45F, Drum::Tom);
                }
            } else if (style == "swell") {
                // The swell lasts two bars, so it starts in even bars; the odd ones get a tap on
                // their last beat.
                if (bar % 2 == 0) {
                    Add(at, 2.0 * meter, 0, 0.7F, Drum::Swell);
                } else {
                    Add(at + meter - 1, 1.0, 0, 0.4F, Drum::Tap);
                }
            } else {
                throw ScoreError(m_score.file + ":" + std::to_string(m_part.line) +
                                 ": unknown drum style \"" + style + "\" for part \"" + m_part.name + "\"");
            }
        }
    }

private:
    const Score& m_score;
    const Part& m_part;
    Random& m_random;
};

} // namespace

std::vector<Note> Arrange(const Score& score, const Part& part, const Patch& patch, Random& random) {
    Arrangement arrangement(score, part, random);
    if (!part.play.empty()) {
        // The model is tested first because "drive" names both a drum pattern and a bass line.
        if (patch.model == "drums") {
            arrangement.Drums(part.play);
        } else if (part.play == "walk" || part.play == "two" || part.play == "drive" ||
                   part.play == "pedal") {
            arrangement.Walk(part.play == "two", part.play == "drive", part.play == "pedal");
        } else {
            arrangement.Comp(part.play);
        }
    }
    std::vector<Note> notes = part.notes;
    notes.insert(notes.end(), arrangement.notes.begin(), arrangement.notes.end());
    for (auto& note : notes) {
        // Drum hits are chosen by their drum, not by pitch, so they are not transposed. The shift
        // comes after generation, so the part's low and high limit the pitches before
        // transposition.
        if (note.drum == Drum::None) {
            note.pitch += 12 * part.octave;
        }
    }
    // Nothing sounds where the part sits a section out.
    std::erase_if(notes, [&](const Note& note) {
        // A rest includes its start and excludes its end, so a note on the first beat after it
        // stays. Only the start is tested: a note begun earlier rings on into the rest.
        return std::any_of(part.tacet.begin(), part.tacet.end(), [&](const auto& rest) {
            return note.beat >= rest.first - 1e-9 && note.beat < rest.second - 1e-9;
        });
    });
    return notes;
}

} // namespace synth
