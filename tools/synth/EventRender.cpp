// turf_eventrender: plays one event of the sound bank offline through the game's mixer and writes what
// the player would hear to a WAV file (stereo, 16-bit, 44.1 kHz).
//
//   turf_eventrender --audio DIR --event NAME [--set PARAM=VALUE]... [--change S PARAM=VALUE]...
//                    [--seconds S] [--stop-at S] [--volume GROUP=VALUE]... --out FILE
//
// --set parameters are set before the start, --change ones at S seconds (as a scene would, while the
// music plays); --stop-at stops the event (with its authored fade) at S seconds.

#include "platform/audio/AudioBank.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <utility>
#include <vector>

namespace {

// Returns 2 for a wrong command line, while failures during the run give 1.
int Usage(const std::string& problem) {
    std::cerr << "turf_eventrender: " << problem << "\n"
              << "usage: turf_eventrender --audio DIR --event NAME [--set PARAM=VALUE]...\n"
              << "                        [--change S PARAM=VALUE]... [--seconds S] [--stop-at S]\n"
              << "                        [--volume GROUP=VALUE]... --out FILE\n";
    return 2;
}

// Splits NAME=NUMBER. On false, name and value may already have been changed, so callers must not
// use them.
bool SplitAssignment(const std::string& text, std::string& name, float& value) {
    // The last equals sign divides the text, so a name may contain one itself; an empty name is
    // refused.
    const auto equals = text.rfind('=');
    if (equals == std::string::npos || equals == 0) {
        return false;
    }
    name = text.substr(0, equals);
    try {
        std::size_t used = 0;
        value = std::stof(text.substr(equals + 1), &used);
        // The whole remainder must be a number, so "1.5x" fails. stof also accepts "inf" and
        // "nan", which isfinite turns away.
        return used == text.size() - equals - 1 && std::isfinite(value);
    } catch (const std::logic_error&) {
        // Covers both exceptions of stof: text that is no number and a number out of range.
        return false;
    }
}

// Writes the low byte first, as WAV files need on any machine: 44100 in four bytes is 44 AC 00 00.
void PutLittle(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace

int main(int argc, char** argv) {
    std::string audio, event, out;
    double seconds = 20.0;
    // Negative means that the event is not stopped.
    double stopAt = -1.0;
    std::vector<std::pair<std::string, float>> parameters, volumes;
    struct Change {
        double at = 0.0;
        std::string name;
        float value = 0.0F;
    };
    std::vector<Change> changes;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // An option at the end without its value fails these tests and reaches the final branch,
        // which reports it.
        const bool hasValue = i + 1 < argc;
        std::string name;
        float value = 0.0F;
        if (argument == "--audio" && hasValue) {
            audio = argv[++i];
        } else if (argument == "--event" && hasValue) {
            event = argv[++i];
        } else if (argument == "--out" && hasValue) {
            out = argv[++i];
        } else if ((argument == "--seconds" || argument == "--stop-at") && hasValue) {
            // The added "x=" lets the same parser check a plain number; the name is thrown away.
            if (!SplitAssignment(std::string("x=") + argv[++i], name, value) || value < 0 || value > 3600) {
                return Usage(argument + " takes seconds from 0 to 3600");
            }
            (argument == "--seconds" ? seconds : stopAt) = value;
        } else if (argument == "--change" && i + 2 < argc) {
            Change change;
            float at = 0.0F;
            // The tests run from left to right, so the first ++i takes the seconds and the second
            // the assignment.
            if (!SplitAssignment(std::string("x=") + argv[++i], name, at) || at < 0 ||
                !SplitAssignment(argv[++i], change.name, change.value)) {
                return Usage("--change takes SECONDS and NAME=NUMBER");
            }
            change.at = at;
            changes.push_back(change);
        } else if ((argument == "--set" || argument == "--volume") && hasValue) {
            if (!SplitAssignment(argv[++i], name, value)) {
                return Usage(argument + " takes NAME=NUMBER");
            }
            (argument == "--set" ? parameters : volumes).emplace_back(name, value);
        } else {
            return Usage("unknown or incomplete option \"" + argument + "\"");
        }
    }
    if (audio.empty() || event.empty() || out.empty()) {
        return Usage("needs --audio, --event and --out");
    }
    try {
        turf::AudioBank bank = turf::AudioBank::Load(audio + "/bank.json");
        const int eventIndex = bank.FindEvent(event);
        if (eventIndex < 0) {
            std::cerr << audio << "/bank.json: no event \"" << event << "\"\n";
            return 1;
        }
        // Set by the loader below when a clip cannot be loaded. The loader prints the reason
        // itself and still returns the empty clip, and the run ends after Start.
        bool missing = false;
        turf::AudioMixer mixer(
            std::move(bank),
            [&](const std::string& source) {
                std::string error;
                auto clip = turf::AudioClip::LoadRendered(audio, source, error);
                if (!clip) {
                    std::cerr << error << "\n";
                    missing = true;
                }
                return clip;
            },
            44100);
        for (const auto& [path, volume] : volumes) {
            const int group = mixer.Bank().FindGroup(path);
            if (group < 0) {
                std::cerr << "no volume group \"" << path << "\"\n";
                return 1;
            }
            mixer.SetGroupVolume(group, volume);
        }
        // The parameters are set between creation and Start, so the event begins with them in
        // place.
        const auto id = mixer.CreateInstance(eventIndex);
        for (const auto& [name, value] : parameters) {
            if (!mixer.SetParameter(id, name, value)) {
                std::cerr << "event \"" << event << "\" has no parameter \"" << name << "\"\n";
                return 1;
            }
        }
        mixer.Start(id);
        if (missing) {
            return 1;
        }
        const auto frames = static_cast<std::int64_t>(seconds * 44100);
        // -1 is below any block's first frame, so the stop test in the loop does not fire without
        // --stop-at.
        const auto stopFrame = stopAt >= 0 ? static_cast<std::int64_t>(stopAt * 44100) : -1;
        std::vector<float> mixed(static_cast<std::size_t>(frames) * 2);
        // Ten milliseconds. Changes and the stop take effect at the start of the block that
        // contains them: 1.005 s is frame 44320 and is applied at frame 44100.
        constexpr int block = 441;
        for (std::int64_t done = 0; done < frames; done += block) {
            for (const auto& change : changes) {
                // Changes within one block are applied in command-line order. One beyond the
                // rendered length is not reached, and its name is not checked.
                const auto frame = static_cast<std::int64_t>(change.at * 44100);
                if (frame >= done && frame < done + block &&
                    !mixer.SetParameter(id, change.name, change.value)) {
                    std::cerr << "event \"" << event << "\" has no parameter \"" << change.name << "\"\n";
                    return 1;
                }
            }
            // Follows the changes, so one due in the same block is set before the fade begins.
            if (stopFrame >= done && stopFrame < done + block) {
                mixer.Stop(id, mixer.Bank().Events()[static_cast<std::size_t>(eventIndex)].fadeOut);
            }
            // The last block may be shorter, which keeps Mix inside the buffer; each frame takes
            // two floats there.
            const int count = static_cast<int>(std::min<std::int64_t>(block, frames - done));
            mixer.Mix(mixed.data() + 2 * done, count);
        }
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        // Two bytes per sample: 20 seconds are 882000 frames, 1764000 samples and 3528000 bytes.
        const auto bytes = static_cast<std::uint32_t>(mixed.size() * 2);
        file.write("RIFF", 4);
        // The RIFF size leaves out its own first 8 bytes: 36 bytes of header follow, then the
        // data.
        PutLittle(file, 36 + bytes, 4);
        file.write("WAVEfmt ", 8);
        // The format block has 16 bytes: PCM, two channels, the frame rate, bytes per second,
        // bytes per frame and bits per sample. The last three must agree: 44100 frames of 4 bytes
        // with 16-bit samples.
        PutLittle(file, 16, 4);
        PutLittle(file, 1, 2);
        PutLittle(file, 2, 2);
        PutLittle(file, 44100, 4);
        PutLittle(file, 44100 * 4, 4);
        PutLittle(file, 4, 2);
        PutLittle(file, 16, 2);
        file.write("data", 4);
        PutLittle(file, bytes, 4);
        for (const float sample : mixed) {
            // Limits the mix before conversion, as a louder sample would not fit 16 bits.
            const float clamped = std::fmax(-1.0F, std::fmin(1.0F, sample));
            // Scaling by 32767 keeps both ends symmetric: -1 becomes -32767, stored as the bit
            // pattern 0x8001.
            PutLittle(file,
                      static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lrint(clamped * 32767.0F))),
                      2);
        }
        // A stream's failure state stays set, so a file that could not be opened is also noticed
        // here.
        if (!file) {
            std::cerr << out << ": cannot be written\n";
            return 1;
        }
    } catch (const turf::AudioBankError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
