// turf_synth: renders the game's music and interface sounds from their scores.
//
//   turf_synth --patches PATCHES --out DIR [--quality Q] SCORE...
//   turf_synth --patches PATCHES --print PART SCORE     (lists the notes a part plays, arranged ones too)
//
// Every stem of every score becomes a stereo file in DIR: a looped piece (music) DIR/<stem>.ogg, Ogg
// Vorbis that the game decodes as it plays; a one-shot (an interface sound) DIR/<stem>.wav, 16-bit PCM
// that stays in memory. A broken score or patch file stops the render with the file, the line and what
// is wrong, and writes nothing for that score. --quality encodes every looped piece at this Vorbis
// quality (-0.1..1) instead of the score's own: the browser build ships its music smaller.

#include "Arranger.h"
#include "Random.h"
#include "Renderer.h"
#include "Score.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

namespace {

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

int Usage(const std::string& problem) {
    std::cerr << "turf_synth: " << problem << "\n"
              << "usage: turf_synth --patches PATCHES --out DIR [--quality Q] SCORE...\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string patchesPath;
    std::string outDir;
    std::vector<std::string> scores;
    bool verbose = false;
    std::string printPart;
    std::optional<float> quality;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if ((argument == "--patches" || argument == "--out") && i + 1 < argc) {
            (argument == "--patches" ? patchesPath : outDir) = argv[++i];
        } else if (argument == "--quality" && i + 1 < argc) {
            const std::string value = argv[++i];
            char* end = nullptr;
            const float q = std::strtof(value.c_str(), &end);
            if (value.empty() || end != value.c_str() + value.size() || !(q >= -0.1F && q <= 1.0F)) {
                return Usage("--quality \"" + value + "\" is not a Vorbis quality from -0.1 to 1");
            }
            quality = q;
        } else if (argument == "--print" && i + 1 < argc) {
            printPart = argv[++i];
        } else if (argument == "--verbose") {
            verbose = true;
        } else if (argument == "--help") {
            Usage("renders the stems of scores into WAV files");
            return 0;
        } else if (!argument.empty() && argument[0] == '-') {
            return Usage("unknown option \"" + argument + "\"");
        } else {
            scores.push_back(argument);
        }
    }
    if (patchesPath.empty() || (outDir.empty() && printPart.empty()) || scores.empty()) {
        return Usage("needs --patches, --out and at least one score");
    }
    try {
        std::string text;
        if (!ReadFile(patchesPath, text)) {
            std::cerr << patchesPath << ": cannot be read\n";
            return 1;
        }
        const auto patches = synth::ParsePatches(text, patchesPath);
        for (const auto& scorePath : scores) {
            if (!ReadFile(scorePath, text)) {
                std::cerr << scorePath << ": cannot be read\n";
                return 1;
            }
            const synth::Score score = synth::ParseScore(text, scorePath, patches);
            if (!printPart.empty()) {
                const synth::Part* part = score.FindPart(printPart);
                if (part == nullptr) {
                    std::cerr << scorePath << ": no part \"" << printPart << "\"\n";
                    return 1;
                }
                synth::Random random(0);
                for (const auto& note : synth::Arrange(score, *part, patches.at(part->patch), random)) {
                    std::printf("beat %7.3f  length %5.3f  pitch %3d  drum %d  velocity %.2f\n", note.beat,
                                note.length, note.pitch, static_cast<int>(note.drum), note.velocity);
                }
                continue;
            }
            std::map<std::string, std::vector<std::int16_t>> made; // the stems a sum may take
            for (const auto& stem : score.stems) {
                const auto began = std::chrono::steady_clock::now();
                std::vector<std::int16_t> samples;
                if (stem.sumOf.empty()) {
                    samples = synth::RenderStem(score, stem, patches);
                } else {
                    for (const auto& name : stem.sumOf) {
                        const auto& part = made.at(name);
                        samples.resize(std::max(samples.size(), part.size()), 0);
                        for (std::size_t i = 0; i < part.size(); ++i) {
                            samples[i] =
                                static_cast<std::int16_t>(std::clamp(samples[i] + part[i], -32768, 32767));
                        }
                    }
                }
                const auto rendered = std::chrono::steady_clock::now();
                const std::string path = outDir + "/" + stem.name + (score.loop ? ".ogg" : ".wav");
                const bool written = score.loop ? synth::WriteOgg(path, samples, score.rate,
                                                                  quality.value_or(score.quality), stem.name)
                                                : synth::WriteWav(path, samples, score.rate, 2);
                if (!written) {
                    std::cerr << path << ": cannot be written\n";
                    return 1;
                }
                if (stem.sumOf.empty()) {
                    made[stem.name] = samples;
                }
                if (verbose) {
                    const auto now = std::chrono::steady_clock::now();
                    std::printf("%-28s %6.1f s of sound, rendered in %5.2f s, written in %5.2f s\n",
                                stem.name.c_str(), static_cast<double>(samples.size()) / 2 / score.rate,
                                std::chrono::duration<double>(rendered - began).count(),
                                std::chrono::duration<double>(now - rendered).count());
                }
            }
        }
    } catch (const synth::ScoreError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
