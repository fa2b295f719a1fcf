/*
 * Turns the text of a patch file or a score into the Patch and Score structures, throwing
 * ScoreError with file and line at the first thing it cannot accept. Both parsers cut each line
 * into words after stripping its comment. ParseScore then works in stages over one Score: it
 * gathers statements, carries them out in file order, lays sections end to end along the form,
 * copies doubled parts, settles the length and checks everything against it. The order matters,
 * since parts, stems and source sections must stand above the statements that use them, and the
 * later stages need the notes at their final beats.
 */
#include "Score.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

namespace synth {
namespace {

// Splits on any run of white space, so tabs, indentation and the carriage return of a Windows line
// ending never reach a word. A blank line gives an empty list, which both parsers skip.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// A comment runs from a "#" that starts a word to the end of the line; the "#" of a sharp (F#4)
// follows a letter.
std::string StripComment(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return line.substr(0, i);
        }
    }
    return line;
}

// Carries the file name so that errors found while reading can be reported as "file:line: what".
class LineReader {
public:
    explicit LineReader(const std::string& file) : m_file(file) {}

    // Being noreturn, it lets callers test a pointer or an index, call Fail, and use the value
    // right after without an else branch.
    [[noreturn]] void Fail(int line, const std::string& what) const {
        throw ScoreError(m_file + ":" + std::to_string(line) + ": " + what);
    }

    // Both limits are inclusive, and the text may be a decimal or a fraction: "1/3" gives 0.333...
    // A caller that casts the result to an integer type relies on this range check to keep the
    // cast within what the type can hold.
    double Number(int line, const std::string& text, double low, double high) const {
        double value = 0.0;
        try {
            std::size_t used = 0;
            const auto slash = text.find('/');
            if (slash != std::string::npos) { // a fraction such as 1/3 for triplets
                const double top = std::stod(text.substr(0, slash), &used);
                const double bottom = std::stod(text.substr(slash + 1));
                value = top / bottom;
            } else {
                value = std::stod(text, &used);
                // stod stops at the first character it cannot use, so "4x" would read as 4 without
                // this comparison of the characters used with the text's size.
                if (used != text.size()) {
                    Fail(line, "\"" + text + "\" is not a number");
                }
            }
        } catch (const std::logic_error&) {
            Fail(line, "\"" + text + "\" is not a number");
        }
        // The finite test is needed besides the limits: "nan" compares false with both of them and
        // would slip through, as would "0/0". "1/0" becomes infinity and is refused here too.
        if (!std::isfinite(value) || value < low || value > high) {
            std::ostringstream what;
            what << "\"" << text << "\" is outside " << low << " to " << high;
            Fail(line, what.str());
        }
        return value;
    }

private:
    std::string m_file;
};

// One row of the chord table: the text after the root name, and the tones and scale that
// ParseChord copies into a ChordSpan.
struct Quality {
    const char* suffix;
    std::vector<int> tones;
    std::vector<int> scale;
};

// Scales as semitones above the chord's root, rising from 0 and staying below 12; the table in
// Qualities picks one for each chord quality.
const std::vector<int> kMajor{0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kDorian{0, 2, 3, 5, 7, 9, 10};
const std::vector<int> kAeolian{0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kMelodic{0, 2, 3, 5, 7, 9, 11};
const std::vector<int> kMixolydian{0, 2, 4, 5, 7, 9, 10};
const std::vector<int> kHalfWhole{0, 1, 3, 4, 6, 7, 9, 10};
const std::vector<int> kWholeHalf{0, 2, 3, 5, 6, 8, 9, 11};
const std::vector<int> kLocrian2{0, 2, 3, 5, 6, 8, 10};
const std::vector<int> kAltered{0, 1, 3, 4, 6, 8, 10};
const std::vector<int> kWhole{0, 2, 4, 6, 8, 10};

// Longest suffixes first, so "m7b5" is not read as "m7".
const std::vector<Quality>& Qualities() {
    // Tones are folded into one octave: the ninth of "m9" stands as 2 (14 - 12) and the thirteenth
    // of "13" as 9 (21 - 12). They are listed by importance rather than by height, so the third or
    // the fourth comes first. The list is built once, on the first call.
    static const std::vector<Quality> qualities = {
        {"mmaj7", {3, 11, 2, 7}, kMelodic}, {"maj9", {4, 11, 2, 7}, kMajor},
        {"maj7", {4, 11, 2, 7}, kMajor},    {"m7b5", {3, 10, 6, 0}, kLocrian2},
        {"dim7", {3, 9, 6, 0}, kWholeHalf}, {"7alt", {4, 10, 1, 8}, kAltered},
        {"7b13", {4, 10, 8, 2}, kAltered},  {"sus4", {5, 10, 2, 7}, kMixolydian},
        {"7b9", {4, 10, 1, 7}, kHalfWhole}, {"7#9", {4, 10, 3, 7}, kHalfWhole},
        {"7#5", {4, 10, 8, 2}, kWhole},     {"m11", {3, 10, 5, 2}, kDorian},
        {"m9", {3, 10, 2, 7}, kDorian},     {"m7", {3, 10, 2, 7}, kDorian},
        {"m6", {3, 9, 2, 7}, kMelodic},     {"aug", {4, 8, 0}, kWhole},
        {"dim", {3, 6, 0}, kWholeHalf},     {"13", {4, 10, 9, 2}, kMixolydian},
        {"9", {4, 10, 2, 7}, kMixolydian},  {"7", {4, 10, 7, 2}, kMixolydian},
        {"6", {4, 9, 2, 7}, kMajor},        {"m", {3, 7, 0, 10}, kAeolian},
        {"", {4, 7, 0, 11}, kMajor},
    };
    return qualities;
}

// Reads a note name at the start of text and returns its pitch class, or -1 when there is no
// letter A to G. used receives the number of characters taken, so the caller can go on with the
// rest: "Bb7" gives 10 with used at 2, leaving "7". On failure used keeps the caller's value.
int PitchClass(const std::string& text, std::size_t& used) {
    static const int natural[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') {
        return -1;
    }
    int pc = natural[text[0] - 'A'];
    used = 1;
    while (used < text.size() && (text[used] == '#' || text[used] == 'b')) {
        pc += text[used] == '#' ? 1 : -1;
        ++used;
    }
    // Accidentals can push the sum outside 0..11, and the remainder of a negative number is
    // negative in C++, hence the added 12: "Cb" is -1 and becomes 11, "B#" is 12 and becomes 0.
    return (pc % 12 + 12) % 12;
}

// Drum::None doubles as "no such drum"; the caller turns it into an error, so a parsed drum note
// always holds a real drum.
Drum DrumNamed(const std::string& name) {
    static const std::map<std::string, Drum> drums = {
        {"kick", Drum::Kick},   {"snare", Drum::Snare}, {"tap", Drum::Tap},
        {"swish", Drum::Swish}, {"ride", Drum::Ride},   {"hat", Drum::Hat},
        {"tom", Drum::Tom},     {"crash", Drum::Crash}, {"swell", Drum::Swell},
    };
    const auto found = drums.find(name);
    return found == drums.end() ? Drum::None : found->second;
}

// A bar-lined block: "| a b c | d e |" possibly over several lines; returns the bars' tokens.
std::vector<std::vector<std::string>> Bars(const std::vector<std::pair<int, std::string>>& lines,
                                           int& firstLine) {
    std::vector<std::vector<std::string>> bars;
    std::vector<std::string> bar;
    bool open = false;
    for (const auto& [number, text] : lines) {
        // The first line of the block is the one errors are reported at, whichever bar of the
        // block they are in. The caller passes 0 to have it set.
        if (firstLine == 0) {
            firstLine = number;
        }
        std::vector<std::string> words;
        for (const auto& word : Words(text)) {
            // A chord of notes, "[C4 E4 G4]:2", is one token however it is spaced.
            if (!words.empty() && words.back().front() == '[' &&
                words.back().find(']') == std::string::npos) {
                words.back() += " " + word;
            } else {
                words.push_back(word);
            }
        }
        for (const auto& word : words) {
            if (word == "|") {
                // Each line of a block starts with a bar line, so a line that also ends with one
                // leaves nothing between the two. Such empty bars are dropped, which means no
                // returned bar is empty and callers may divide by its size.
                if (open && !bar.empty()) {
                    bars.push_back(bar);
                }
                bar.clear();
                open = true;
            } else {
                bar.push_back(word);
            }
        }
    }
    // The last bar counts even when no bar line closes it.
    if (!bar.empty()) {
        bars.push_back(bar);
    }
    return bars;
}

} // namespace

int ParsePitch(const std::string& text) {
    std::size_t used = 0;
    // The pitch class serves only to reject text without a note name; the number itself is built
    // below from the letter, because the wrapped class no longer tells which octave an accidental
    // crossed into.
    const int pc = PitchClass(text, used);
    if (pc < 0 || used >= text.size()) {
        return -1;
    }
    const std::string octaveText = text.substr(used);
    // The octave is exactly one digit from 0 to 8, so "C10" and "C-1" are not pitches, nor is a
    // bare "C", which was turned away above.
    if (octaveText.size() != 1 || octaveText[0] < '0' || octaveText[0] > '8') {
        return -1;
    }
    // The octave belongs to the written letter: Cb4 is B3, B#3 is C4.
    static const int natural[] = {9, 11, 0, 2, 4, 5, 7};
    const int letter = natural[text[0] - 'A'];
    int shift = 0;
    for (std::size_t i = 1; i < used; ++i) {
        shift += text[i] == '#' ? 1 : -1;
    }
    // C4 is 12 * (4 + 1) + 0 = 60, Bb3 is 12 * 4 + 11 - 1 = 58 and Cb4 is 60 - 1 = 59.
    return 12 * (octaveText[0] - '0' + 1) + letter + shift;
}

// Fills in root, bass, tones, scale and symbol; beat and length keep their defaults until
// ParseScore places the chord. Errors are invalid_argument rather than ScoreError because no file
// or line is known here; ParseScore catches them and adds both. "Fmaj7/C" gives root 5, bass 0 and
// the tones of "maj7".
ChordSpan ParseChord(const std::string& symbol) {
    ChordSpan chord;
    chord.symbol = symbol;
    std::string text = symbol;
    const auto slash = text.find('/');
    if (slash != std::string::npos) {
        std::size_t used = 0;
        chord.bass = PitchClass(text.substr(slash + 1), used);
        // The note name must use up all that follows the slash: in "Fmaj7/C" that is 7 - 5 - 1 = 1
        // character. A slash with nothing after it fails through the -1 of PitchClass.
        if (chord.bass < 0 || used != text.size() - slash - 1) {
            throw std::invalid_argument("unknown slash bass in chord \"" + symbol + "\"");
        }
        text = text.substr(0, slash);
    }
    std::size_t used = 0;
    chord.root = PitchClass(text, used);
    if (chord.root < 0) {
        throw std::invalid_argument("chord \"" + symbol + "\" does not start with a note name");
    }
    const std::string suffix = text.substr(used);
    for (const auto& quality : Qualities()) {
        // The whole remainder has to equal a suffix, so "m7b5" cannot match "m7", and a bare root
        // such as "C" matches the empty suffix as a major chord.
        if (suffix == quality.suffix) {
            chord.tones = quality.tones;
            chord.scale = quality.scale;
            return chord;
        }
    }
    throw std::invalid_argument("unknown chord quality \"" + suffix + "\" in \"" + symbol + "\"");
}

// Every patch in the result has one of the models listed here and a name of its own. Setting names
// are not checked against the model, and a key given twice on a line keeps its last value.
std::map<std::string, Patch> ParsePatches(const std::string& text, const std::string& file) {
    static const std::vector<std::string> models = {"bass",  "piano",  "horn", "reed",
                                                    "bowed", "mallet", "bell", "drums"};
    const LineReader in(file);
    std::map<std::string, Patch> patches;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Counted before blank lines are skipped, so the numbers in errors agree with the file.
        ++number;
        const auto words = Words(StripComment(line));
        if (words.empty()) {
            continue;
        }
        if (words[0] != "patch" || words.size() < 3) {
            in.Fail(number, "expected \"patch NAME MODEL key=value ...\"");
        }
        Patch patch;
        patch.name = words[1];
        patch.model = words[2];
        if (std::find(models.begin(), models.end(), patch.model) == models.end()) {
            in.Fail(number, "unknown model \"" + patch.model + "\"");
        }
        for (std::size_t i = 3; i < words.size(); ++i) {
            const auto equals = words[i].find('=');
            // An equals sign in first place would give a setting with an empty key, so it is
            // refused like a missing one.
            if (equals == std::string::npos || equals == 0) {
                in.Fail(number, "expected key=value, got \"" + words[i] + "\"");
            }
            patch.settings[words[i].substr(0, equals)] =
                static_cast<float>(in.Number(number, words[i].substr(equals + 1), -1e5, 1e5));
        }
        // emplace leaves the existing entry alone and returns false when the name is taken, which
        // is how a second definition shows.
        if (!patches.emplace(patch.name, patch).second) {
            in.Fail(number, "patch \"" + patch.name + "\" defined twice");
        }
    }
    return patches;
}

Score ParseScore(const std::string& text, const std::string& file,
                 const std::map<std::string, Patch>& patches) {
    const LineReader in(file);
    Score score;
    score.file = file;

    // Gather statements with their continuation lines (lines starting with "|").
    struct Statement {
        int line = 0;
        std::vector<std::string> words;
        std::vector<std::pair<int, std::string>> block;
    };
    std::vector<Statement> statements;
    std::istringstream lines(text);
    int number = 0;
    for (std::string raw; std::getline(lines, raw);) {
        ++number;
        const std::string line = StripComment(raw);
        const auto words = Words(line);
        if (words.empty()) {
            continue;
        }
        // Bar lines attach to the nearest statement above; blank lines and comment lines between
        // them do not break the block, since they were skipped before this point.
        if (words[0][0] == '|') {
            if (statements.empty()) {
                in.Fail(number, "bars before any statement");
            }
            statements.back().block.emplace_back(number, line);
            continue;
        }
        statements.push_back({number, words, {}});
    }

    // A piece in sections: each holds its own chords and notes, and the form lays them end to end.
    struct Section {
        std::string name;
        int line = 0;
        std::vector<ChordSpan> chords;
        std::map<std::string, std::vector<Note>> notes;
        std::set<std::string> tacet;   // parts that rest all through the section
        std::set<std::string> written; // parts given notes here (not only copied from another section)
        // Set by the section's first chords statement, which replaces inherited chords; further
        // chords statements then add to them.
        bool ownChords = false;
    };
    std::vector<Section> sections;
    std::vector<std::pair<std::string, int>> form;
    // The pointer leads into the sections vector and is good only until the next push_back, so the
    // "from" branch copies the source before adding the new section.
    auto findSection = [&](const std::string& name) -> Section* {
        for (auto& section : sections) {
            if (section.name == name) {
                return &section;
            }
        }
        return nullptr;
    };

    // Negative means not given. The two are kept apart because "length" outranks "bars" whichever
    // comes first, and bars can become beats only once the meter is final.
    double bars = -1.0;
    double lengthBeats = -1.0;
    // Whether a stem's bars fit depends on the score's length, which is unknown until all
    // statements are read, so the check waits until the end.
    std::vector<std::pair<std::size_t, int>> stemLines; // stems with their own length, and their lines
    for (const auto& statement : statements) {
        const auto& w = statement.words;
        const int line = statement.line;
        // The count includes the statement's own word: need(2) asks for exactly one value.
        auto need = [&](std::size_t count) {
            if (w.size() != count) {
                in.Fail(line, "\"" + w[0] + "\" takes " + std::to_string(count - 1) + " value(s)");
            }
        };
        if (w[0] == "tempo") {
            need(2);
            score.tempo = in.Number(line, w[1], 20, 400);
        } else if (w[0] == "meter") {
            need(2);
            score.meter = static_cast<int>(in.Number(line, w[1], 1, 12));
        } else if (w[0] == "swing") {
            need(2);
            score.swing = in.Number(line, w[1], 0.5, 0.75);
        } else if (w[0] == "bars") {
            need(2);
            bars = std::round(in.Number(line, w[1], 1, 256));
        } else if (w[0] == "length") {
            need(2);
            lengthBeats = in.Number(line, w[1], 0.01, 1024);
        } else if (w[0] == "loop") {
            need(2);
            if (w[1] != "yes" && w[1] != "no") {
                in.Fail(line, "loop is yes or no");
            }
            score.loop = w[1] == "yes";
        } else if (w[0] == "tail") {
            need(2);
            score.tail = in.Number(line, w[1], 0, 20);
        } else if (w[0] == "seed") {
            need(2);
            score.seed = static_cast<unsigned>(in.Number(line, w[1], 0, 1e9));
        } else if (w[0] == "rate") {
            need(2);
            score.rate = static_cast<int>(in.Number(line, w[1], 8000, 48000));
        } else if (w[0] == "quality") {
            need(2);
            score.quality = static_cast<float>(in.Number(line, w[1], -0.1, 1));
        } else if (w[0] == "reverb") {
            if (w.size() != 2 && w.size() != 3) {
                in.Fail(line, "reverb takes an amount and optionally a room size");
            }
            score.reverb = static_cast<float>(in.Number(line, w[1], 0, 1));
            if (w.size() == 3) {
                score.room = static_cast<float>(in.Number(line, w[2], 0, 0.95));
            }
        } else if (w[0] == "section") {
            if (w.size() != 2 && !(w.size() == 4 && w[2] == "from")) {
                in.Fail(line, "section takes a name, and optionally \"from\" another section");
            }
            if (findSection(w[1]) != nullptr) {
                in.Fail(line, "section \"" + w[1] + "\" defined twice");
            }
            Section section;
            if (w.size() == 4) {
                const Section* source = findSection(w[3]);
                if (source == nullptr) {
                    in.Fail(line, "section \"" + w[3] + "\" to start from is not defined above");
                }
                // Takes over chords, notes and resting parts. Clearing written and ownChords then
                // marks the chords and notes as inherited, so the first "chords" or "notes" here
                // replaces them, while whatever the section does not restate stays as in the
                // source. The list of resting parts can only grow.
                section = *source;
                section.written.clear();
                section.ownChords = false;
            }
            section.name = w[1];
            section.line = line;
            sections.push_back(section);
        } else if (w[0] == "tacet") {
            if (sections.empty() || w.size() < 2) {
                in.Fail(line, "tacet names the parts that rest in the section it stands in");
            }
            for (std::size_t i = 1; i < w.size(); ++i) {
                if (score.FindPart(w[i]) == nullptr) {
                    in.Fail(line, "tacet names \"" + w[i] + "\", which is no part defined above");
                }
                sections.back().tacet.insert(w[i]);
            }
        } else if (w[0] == "form") {
            if (w.size() < 2 || !form.empty()) {
                in.Fail(line, "form lists the sections in the order they play, once in a score");
            }
            for (std::size_t i = 1; i < w.size(); ++i) {
                // Names are looked up only after all statements are read, so the form may stand
                // above the sections it lists, and a section may appear in it repeatedly.
                form.emplace_back(w[i], line);
            }
        } else if (w[0] == "chords") {
            int first = 0;
            const auto chordBars = Bars(statement.block, first);
            // Statements apply to the section most recently opened, or to the score itself while
            // there is none.
            std::vector<ChordSpan>& chords = sections.empty() ? score.chords : sections.back().chords;
            if (!sections.empty() && !sections.back().ownChords) {
                chords.clear(); // the chords of a section it started from give way to its own
                sections.back().ownChords = true;
            }
            // Starts empty with each chords statement, so "%" cannot reach back into an earlier
            // one. After a "%" it holds the repeated bar, which lets several follow each other.
            std::vector<std::string> previous;
            for (auto bar : chordBars) {
                if (bar.size() == 1 && bar[0] == "%") {
                    if (previous.empty()) {
                        in.Fail(first, "% repeats the bar before, and there is none");
                    }
                    bar = previous;
                }
                previous = bar;
                // Each bar starts where the last chord ended, so a second chords statement
                // continues the first.
                const double barStart = chords.empty() ? 0.0 : chords.back().beat + chords.back().length;
                double at = barStart;
                for (const auto& token : bar) {
                    const auto colon = token.find(':');
                    const std::string symbol = token.substr(0, colon);
                    // Chords without a length each get an equal share of the bar by their number:
                    // in a meter of 4, "| Dm7 G7 |" gives 2 beats each. The share ignores lengths
                    // given to others, so "| Dm7:3 G7 |" adds up to 3 + 2 = 5 and is refused
                    // below, while "| Dm7:3 G7:1 |" fits.
                    double beats = static_cast<double>(score.meter) / static_cast<double>(bar.size());
                    if (colon != std::string::npos) {
                        beats = in.Number(first, token.substr(colon + 1), 0.25, 64);
                    }
                    ChordSpan chord;
                    try {
                        chord = ParseChord(symbol);
                    } catch (const std::invalid_argument& error) {
                        in.Fail(first, error.what());
                    }
                    chord.beat = at;
                    chord.length = beats;
                    at += beats;
                    chords.push_back(chord);
                }
                // The tolerance takes up rounding: three chords in a bar of 4 get 4/3 beats each,
                // which need not add up to exactly 4.
                if (std::abs(at - barStart - score.meter) > 1e-6) {
                    in.Fail(first, "a bar of chords does not fill " + std::to_string(score.meter) + " beats");
                }
            }
        } else if (w[0] == "part") {
            if (w.size() < 2) {
                in.Fail(line, "part takes a name and settings");
            }
            Part part;
            part.name = w[1];
            part.line = line;
            for (std::size_t i = 2; i < w.size(); ++i) {
                const auto equals = w[i].find('=');
                if (equals == std::string::npos) {
                    in.Fail(line, "expected key=value, got \"" + w[i] + "\"");
                }
                const std::string key = w[i].substr(0, equals);
                const std::string value = w[i].substr(equals + 1);
                if (key == "patch") {
                    if (!patches.contains(value)) {
                        in.Fail(line, "no patch \"" + value + "\" in the patch file");
                    }
                    part.patch = value;
                } else if (key == "copy") {
                    // The part being read is not in the score yet, so it can copy only from parts
                    // above it. That rules out copying itself or copying in a circle, and the
                    // copying stage below depends on it.
                    const Part* source = score.FindPart(value);
                    if (source == nullptr) {
                        in.Fail(line, "part \"" + value + "\" to copy is not defined above");
                    }
                    part.copy = value;
                } else if (key == "play") {
                    part.play = value;
                } else if (key == "gain") {
                    part.gain = static_cast<float>(in.Number(line, value, 0, 4));
                } else if (key == "reverb") {
                    part.reverb = static_cast<float>(in.Number(line, value, 0, 1));
                } else if (key == "pan") {
                    part.pan = static_cast<float>(in.Number(line, value, -1, 1));
                } else if (key == "swing") {
                    part.swing = static_cast<float>(in.Number(line, value, 0.5, 0.75));
                } else if (key == "octave") {
                    part.octave = static_cast<int>(in.Number(line, value, -3, 3));
                } else if (key == "low" || key == "high") {
                    const int pitch = ParsePitch(value);
                    if (pitch < 0) {
                        in.Fail(line, "\"" + value + "\" is not a pitch");
                    }
                    (key == "low" ? part.low : part.high) = pitch;
                } else {
                    in.Fail(line, "unknown part setting \"" + key + "\"");
                }
            }
            // Together with the lookup of the patch name above, this guarantees that every part's
            // patch exists, which the patches.at calls further down rely on.
            if (part.patch.empty()) {
                in.Fail(line, "part \"" + part.name + "\" names no patch");
            }
            if (score.FindPart(part.name) != nullptr) {
                in.Fail(line, "part \"" + part.name + "\" defined twice");
            }
            score.parts.push_back(part);
        } else if (w[0] == "notes") {
            need(2);
            auto found = std::find_if(score.parts.begin(), score.parts.end(),
                                      [&](const Part& part) { return part.name == w[1]; });
            if (found == score.parts.end()) {
                in.Fail(line, "notes for \"" + w[1] + "\", which is no part defined above");
            }
            // Decides how the names in the bars are read: as drum sounds for a part with a drums
            // patch, as pitches for the others.
            const bool drums = patches.at(found->patch).model == "drums";
            int first = 0;
            std::vector<Note>* target = &found->notes;
            if (!sections.empty()) {
                Section& section = sections.back();
                target = &section.notes[w[1]];
                // insert reports true only for the first notes statement of this part in this
                // section; later ones find the name present and add to what is there.
                if (section.written.insert(w[1]).second) {
                    target->clear(); // notes copied from another section give way to the section's own
                }
            }
            // Written notes continue where the part's last written note (or rest) ended.
            double at = target->empty() ? 0.0 : target->back().beat + target->back().length;
            for (const auto& bar : Bars(statement.block, first)) {
                const double barStart = at;
                for (std::string token : bar) {
                    // "!" accents a note and "?" ghosts it, written after the pitch or the length.
                    float velocity = 0.8F;
                    // The marks may stand anywhere in the token and are then removed, so "C4!:2"
                    // and "C4:2!" both read as C4 for 2 beats at full velocity. With several marks
                    // the last one decides, and a mark on a bracketed chord applies to all its
                    // notes.
                    for (const char mark : token) {
                        if (mark == '!' || mark == '?') {
                            velocity = mark == '!' ? 1.0F : 0.5F;
                        }
                    }
                    std::erase_if(token, [](char c) { return c == '!' || c == '?'; });
                    const auto colon = token.find(':');
                    const std::string what = token.substr(0, colon);
                    // A note without a length lasts one beat.
                    const double beats = colon == std::string::npos
                                             ? 1.0
                                             : in.Number(first, token.substr(colon + 1), 1.0 / 64, 64);
                    std::vector<std::string> names;
                    if (what.size() > 2 && what.front() == '[' && what.back() == ']') {
                        std::string inner = what.substr(1, what.size() - 2);
                        // Notes in a bracket may be parted by commas or spaces: "[C4,E4]:2" and
                        // "[C4 E4]:2" read alike, each note starting at the same beat and lasting
                        // 2.
                        std::replace(inner.begin(), inner.end(), ',', ' ');
                        names = Words(inner);
                    } else {
                        names.push_back(what);
                    }
                    for (const auto& name : names) {
                        if (name == "r") {
                            continue;
                        }
                        Note note;
                        note.beat = at;
                        note.length = beats;
                        note.velocity = velocity;
                        if (drums) {
                            note.drum = DrumNamed(name);
                            if (note.drum == Drum::None) {
                                in.Fail(first, "\"" + name +
                                                   "\" is no drum (kick, snare, tap, swish, ride, hat, "
                                                   "tom, crash, swell)");
                            }
                        } else {
                            note.pitch = ParsePitch(name);
                            if (note.pitch < 0) {
                                in.Fail(first,
                                        "\"" + name + "\" is not a pitch (C4, F#2, Bb3) or a rest (r)");
                            }
                        }
                        target->push_back(note);
                    }
                    if (names.size() == 1 && names[0] == "r") {
                        // A rest moves the next note on; keep it so a following block continues after it.
                        target->push_back({at, beats, -1, Drum::None, 0.0F});
                    }
                    at += beats;
                }
                // Bars must fill the meter exactly, apart from rounding: "C4:1/3 D4:1/3 E4:1/3
                // F4:3" lasts 1 + 3 = 4 beats. Since the bar lines are checked one by one, a slip
                // is caught in its own bar and does not shift the bars after it.
                if (std::abs(at - barStart - score.meter) > 1e-6) {
                    std::ostringstream what;
                    what << "a bar of \"" << w[1] << "\" lasts " << (at - barStart) << " beats, not "
                         << score.meter;
                    in.Fail(first, what.str());
                }
            }
        } else if (w[0] == "stem") {
            if (w.size() < 3) {
                in.Fail(line, "stem takes a name and the parts it mixes");
            }
            Stem stem;
            stem.name = w[1];
            for (char c : stem.name) {
                if (!(std::islower(static_cast<unsigned char>(c)) ||
                      std::isdigit(static_cast<unsigned char>(c)) || c == '_')) {
                    in.Fail(line, "a stem name is lower-case letters, digits and _ (it names a file)");
                }
            }
            if (w[2] == "=") {
                // Stems of this score already named, summed as they are (each at its own gain).
                if (w.size() < 5) {
                    in.Fail(line, "stem \"" + stem.name + "\" = needs two or more stems to sum");
                }
                for (std::size_t i = 3; i < w.size(); ++i) {
                    const auto named =
                        std::find_if(score.stems.begin(), score.stems.end(),
                                     [&](const Stem& earlier) { return earlier.name == w[i]; });
                    // Only stems made of parts and lasting the whole score may be summed. Sums
                    // therefore never nest, and no shorter stem is added to a longer one.
                    if (named == score.stems.end() || !named->sumOf.empty() || named->bars != 0) {
                        in.Fail(line, "stem \"" + stem.name + "\" sums \"" + w[i] +
                                          "\", which is no whole-length stem of parts named above it");
                    }
                    stem.sumOf.push_back(w[i]);
                }
                // A sum takes no gain or bars of its own, so the settings below are passed over.
                score.stems.push_back(stem);
                continue;
            }
            for (std::size_t i = 2; i < w.size(); ++i) {
                const auto equals = w[i].find('=');
                if (equals != std::string::npos && w[i].substr(0, equals) == "gain") {
                    stem.gain = static_cast<float>(in.Number(line, w[i].substr(equals + 1), 0, 4));
                } else if (equals != std::string::npos && w[i].substr(0, equals) == "bars") {
                    stem.bars = static_cast<int>(in.Number(line, w[i].substr(equals + 1), 1, 256));
                    // The stem is not added until after this loop, so the present size is the
                    // index it will have.
                    stemLines.emplace_back(score.stems.size(), line);
                } else if (score.FindPart(w[i]) == nullptr) {
                    in.Fail(line, "stem \"" + stem.name + "\" names \"" + w[i] + "\", which is no part");
                } else {
                    stem.parts.push_back(w[i]);
                }
            }
            score.stems.push_back(stem);
        } else {
            in.Fail(line, "unknown statement \"" + w[0] + "\"");
        }
    }

    // The form lays the sections end to end: their chords, their notes, and the rests of the parts that
    // sit a section out.
    if (!sections.empty() && form.empty()) {
        in.Fail(sections.front().line, "the score has sections but no form to play them in");
    }
    if (!form.empty()) {
        // Chords in the score itself at this point were written before the first section and would
        // have no place in the form.
        if (!score.chords.empty()) {
            in.Fail(form.front().second, "a score in sections keeps its chords in the sections");
        }
        for (const auto& part : score.parts) {
            if (!part.notes.empty()) {
                in.Fail(part.line,
                        "a score in sections keeps the notes of \"" + part.name + "\" in the sections");
            }
        }
        // Beat at which the current section starts. With section A of 32 beats, "form A A B"
        // starts them at 0, 32 and 64.
        double offset = 0.0;
        for (const auto& [name, formLine] : form) {
            const Section* section = findSection(name);
            if (section == nullptr) {
                in.Fail(formLine, "the form names \"" + name + "\", which is no section");
            }
            if (section->chords.empty()) {
                in.Fail(section->line, "section \"" + name + "\" has no chords to give it a length");
            }
            // Chords follow each other without gaps from beat 0, so the end of the last one is the
            // section's length.
            const double sectionBeats = section->chords.back().beat + section->chords.back().length;
            // Works on a copy, because the section's own beats must stay counted from its start
            // for the next time the form names it.
            for (ChordSpan chord : section->chords) {
                chord.beat += offset;
                score.chords.push_back(chord);
            }
            for (auto& part : score.parts) {
                // A rest outranks notes: a part named in tacet gets none of the section's notes,
                // even those inherited from another section. The stretch is recorded in beats of
                // the whole score.
                if (section->tacet.contains(part.name)) {
                    part.tacet.emplace_back(offset, offset + sectionBeats);
                    continue;
                }
                const auto notes = section->notes.find(part.name);
                if (notes == section->notes.end()) {
                    continue;
                }
                for (Note note : notes->second) {
                    // A note starting right at the end is already outside, as that beat belongs to
                    // the next section. Rests are still in the list here and must start inside the
                    // section as well.
                    if (note.beat >= sectionBeats - 1e-9) {
                        in.Fail(part.line, "part \"" + part.name + "\" has notes past the end of section \"" +
                                               name + "\"");
                    }
                    note.beat += offset;
                    part.notes.push_back(note);
                }
            }
            offset += sectionBeats;
        }
    }

    // A part may double the written notes of another (a line played in octaves by two instruments).
    for (auto& part : score.parts) {
        if (!part.copy.empty()) {
            const Part* source = score.FindPart(part.copy);
            part.notes.insert(part.notes.begin(), source->notes.begin(), source->notes.end());
        }
    }
    // Without bars or chords, the score lasts as long as its longest written part (rests included).
    double writtenBeats = 0.0;
    for (const auto& part : score.parts) {
        for (const auto& note : part.notes) {
            // Has to run before the rests are dropped below, so that a closing rest still adds to
            // the length: a last note ending at beat 6 followed by "r:2" gives 8.
            writtenBeats = std::max(writtenBeats, note.beat + note.length);
        }
    }
    // Rests were only place holders.
    for (auto& part : score.parts) {
        // Drum notes keep the default pitch of 60, and pitched notes were checked to be 0 or more,
        // so only rests match.
        std::erase_if(part.notes, [](const Note& note) { return note.pitch < 0 && note.drum == Drum::None; });
    }
    const double chordBeats =
        score.chords.empty() ? 0.0 : score.chords.back().beat + score.chords.back().length;
    // An explicit length comes first, then bars, then the chords, then the written notes. 12 bars
    // in a meter of 4 make 48 beats.
    if (lengthBeats > 0) {
        score.length = lengthBeats;
    } else if (bars > 0) {
        score.length = bars * score.meter;
    } else if (chordBeats > 0) {
        score.length = chordBeats;
    } else {
        score.length = writtenBeats;
    }
    if (score.length <= 0) {
        in.Fail(1, "the score has no length: give bars, length or chords");
    }
    // Chords must cover the score exactly, so a length or bars given beside them has to agree with
    // them.
    if (!score.chords.empty() && std::abs(chordBeats - score.length) > 1e-6) {
        in.Fail(1, "the chords last " + std::to_string(chordBeats) + " beats but the score " +
                       std::to_string(score.length));
    }
    for (const auto& part : score.parts) {
        // A drums part may name a style without chords, since only the others are arranged from
        // them.
        if (!part.play.empty() && score.chords.empty() && patches.at(part.patch).model != "drums") {
            in.Fail(part.line, "part \"" + part.name + "\" is arranged from chords, and the score has none");
        }
        for (const auto& note : part.notes) {
            // Rests are gone by now, so one that runs past the end does no harm; only where a note
            // starts is tested, and its sound may last beyond the end.
            if (note.beat >= score.length - 1e-9) {
                in.Fail(part.line, "part \"" + part.name + "\" has notes past the end of the score");
            }
        }
    }
    if (score.stems.empty()) {
        in.Fail(1, "the score names no stem to render");
    }
    // A shorter stem loops in step with the whole piece only if it fits a whole number of times.
    for (const auto& [index, line] : stemLines) {
        // In a score of 32 beats with a meter of 4, a stem of 2 bars lasts 8 beats and fits 4
        // times; one of 3 bars lasts 12, fits 2.67 times and is refused.
        const double beats = static_cast<double>(score.stems[index].bars) * score.meter;
        const double times = score.length / beats;
        if (beats > score.length + 1e-9 || std::abs(times - std::round(times)) > 1e-9) {
            in.Fail(line, "stem \"" + score.stems[index].name + "\" of " +
                              std::to_string(score.stems[index].bars) +
                              " bars does not fit the score a whole number of times");
        }
    }
    return score;
}

} // namespace synth
