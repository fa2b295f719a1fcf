#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace synth {

// A score or patch file that cannot be rendered: the message names the file and the line.
class ScoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An instrument: a synthesis model and its settings, read from the patch file.
struct Patch {
    std::string name;
    std::string model; // bass, piano, horn, reed, bowed, mallet, bell, drums
    std::map<std::string, float> settings;

    float Get(const std::string& key, float fallback) const {
        const auto found = settings.find(key);
        return found == settings.end() ? fallback : found->second;
    }
};

// Drum sounds a drums patch plays; a note of a drum part names one of them instead of a pitch.
enum class Drum { None, Kick, Snare, Tap, Swish, Ride, Hat, Tom, Crash, Swell };

// One played note, in beats from the start of the score (before swing is applied).
struct Note {
    double beat = 0.0;
    double length = 1.0;
    int pitch = 60; // MIDI number
    Drum drum = Drum::None;
    float velocity = 0.8F;
};

// A chord symbol laid over a stretch of the score.
struct ChordSpan {
    double beat = 0.0;
    double length = 4.0;
    int root = 0;           // pitch class 0..11
    int bass = -1;          // pitch class of a slash bass, or -1
    std::vector<int> tones; // intervals above the root, in order of importance for a voicing
    std::vector<int> scale; // intervals of the scale that fits, for walking lines
    std::string symbol;
};

struct Part {
    std::string name;
    std::string patch;
    std::string copy; // another part whose written notes this one plays too
    std::string play; // how the part is arranged from the chords; empty: only its written notes
    float gain = 1.0F;
    float reverb = -1.0F; // send to the room; below 0: the score's default
    float swing = -1.0F;  // below 0: the score's swing
    float pan = 0.0F;     // place on the stage: -1 left, 0 middle, 1 right
    int octave = 0;       // shifts written and arranged pitches by octaves
    int low = -1;         // lowest pitch an arrangement may use (-1: the style's own)
    int high = -1;
    std::vector<Note> notes;
    std::vector<std::pair<double, double>> tacet; // stretches of beats the part rests through
    int line = 0;
};

struct Stem {
    std::string name;
    std::vector<std::string> parts;
    float gain = 1.0F;
    int bars = 0; // renders only the first bars of the score (0: all of it)
    // Stems of the same score summed sample by sample instead of parts ("stem a_b = a b"): the game plays
    // it in place of those stems sounding together.
    std::vector<std::string> sumOf;
};

struct Score {
    std::string file;
    double tempo = 100.0;
    int meter = 4;
    double swing = 0.5;  // where the off-beat eighth falls within a beat: 0.5 straight, 0.66 triplet swing
    double length = 0.0; // beats; from "bars" or "length"
    bool loop = true;
    double tail = 3.0; // seconds rendered after the end: folded into the start of a loop
    unsigned seed = 1;
    float reverb = 0.2F;
    float room = 0.6F;
    int rate = 44100;
    float quality = 0.3F; // of the Ogg Vorbis a looped piece is encoded in, -0.1..1
    std::vector<ChordSpan> chords;
    std::vector<Part> parts;
    std::vector<Stem> stems;

    const Part* FindPart(const std::string& name) const {
        for (const auto& part : parts) {
            if (part.name == name) {
                return &part;
            }
        }
        return nullptr;
    }
};

// Reads the patch file: lines "patch NAME MODEL key=value ...".
std::map<std::string, Patch> ParsePatches(const std::string& text, const std::string& file);
// Reads a score; every part's patch must be among patches.
Score ParseScore(const std::string& text, const std::string& file,
                 const std::map<std::string, Patch>& patches);
// A chord symbol such as "Dm9", "A7b9", "Fmaj7/C", "Em7b5"; throws std::invalid_argument when unknown.
ChordSpan ParseChord(const std::string& symbol);
// A pitch such as "C4", "F#2", "Bb3" (C4 = 60); -1 when it is not one.
int ParsePitch(const std::string& text);

} // namespace synth
