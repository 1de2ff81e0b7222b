// Plays a score into samples.
#pragma once

#include <vector>

#include "content/sound/score.h"

namespace content {

inline constexpr int SAMPLE_RATE = 44100;

/// One channel, matched in loudness to every other sound and short of clipping. What rings on past the end of a loop
/// is folded into its start, so the seam cannot be heard.
std::vector<float> Synthesize(const Score& score);

}  // namespace content
