#pragma once

#include "Score.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace synth {

// Seconds the room rings on after the last note that a loop carries round into its start.
constexpr double ROOM_RING_SECONDS = 8.0;

// Renders one stem of a score: its parts arranged, played, placed on the stage, given their room, mixed,
// folded into a seamless loop (what rings past the end sounds again at the start) or, for a one-shot,
// cut where it falls silent. Interleaved stereo (left, right); the same score gives the same samples
// every time.
std::vector<std::int16_t> RenderStem(const Score& score, const Stem& stem,
                                     const std::map<std::string, Patch>& patches);

// Writes 16-bit PCM as a WAV file, through a temporary file renamed into place; false on failure.
bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int rate, int channels);

// Encodes interleaved stereo as Ogg Vorbis at a quality of -0.1..1, through a temporary file renamed
// into place; the stream's serial number comes from the name, so the same samples give the same bytes.
// False on failure.
bool WriteOgg(const std::string& path, const std::vector<std::int16_t>& samples, int rate, float quality,
              const std::string& name);

} // namespace synth
