#pragma once

#include "Score.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace synth {

// Renders one stem of a score: its parts arranged, played, given their room, mixed, folded into a
// seamless loop (the tail that rings past the end sounds again at the start) or, for a one-shot, cut
// where it falls silent. The same score gives the same samples every time.
std::vector<std::int16_t> RenderStem(const Score& score, const Stem& stem,
                                     const std::map<std::string, Patch>& patches);

// Writes mono 16-bit PCM as a WAV file, through a temporary file renamed into place; false on failure.
bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int rate);

} // namespace synth
