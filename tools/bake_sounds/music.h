// Renders a score into one loop of stereo samples. Everything that rings past
// the loop's end (releases, echoes, cymbal tails) is folded back onto its
// start, so the last sample leads straight into the first when it repeats.
#pragma once

#include "dsp.h"
#include "score.h"

namespace bake {

// Exact length of one pass through the score's song, in frames.
size_t loopFrames(const Score& score);

// The whole song as one seamless loop of loopFrames(score) frames.
Stereo renderScore(const Score& score);

}  // namespace bake
