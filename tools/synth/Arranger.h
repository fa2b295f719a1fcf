#pragma once

#include "Random.h"
#include "Score.h"

#include <vector>

namespace synth {

// Turns a part's playing style and the score's chords into notes: walking and two-feel bass lines,
// piano comping (ballad, charleston, stabs, arpeggios, pads, clusters), and brush, ride and drive
// patterns for the drums. The part's written notes come first, the arranged ones after. Unknown
// styles throw ScoreError naming the score and the part.
std::vector<Note> Arrange(const Score& score, const Part& part, const Patch& patch, Random& random);

} // namespace synth
