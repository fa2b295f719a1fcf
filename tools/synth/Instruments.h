#pragma once

#include "Random.h"
#include "Score.h"

#include <vector>

namespace synth {

// Plays one note of a patch into out (mono, at rate), adding to what is there. start and length are in
// seconds; the sound rings on after length as the model lets it (a piano's damper, a cymbal's decay),
// and whatever would fall past the end of out is dropped.
void PlayNote(const Patch& patch, const Note& note, double start, double length, std::vector<float>& out,
              int rate, Random& random);

// The room: a small reverb of comb and all-pass filters over a whole buffer, returning the wet signal.
// spread lengthens every delay by that many samples (at 44.1 kHz), for the other ear.
std::vector<float> Reverberate(const std::vector<float>& in, int rate, float room, int spread);

} // namespace synth
