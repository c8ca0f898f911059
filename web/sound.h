// The page's "Anhören": the desktop's tone (sound/tone.h) as the Float32 samples the Web Audio
// API plays. No emscripten here, so the Node probe computes exactly what the page plays.
#pragma once

#include <vector>

#include "diagrams/state.h"

namespace lumira::web {

// The tone of `state`'s model and drive (the fundamental alone when asked), −1 … 1 as floats,
// tone_length of them at tone_rate. A fault of the analysis propagates.
std::vector<float> page_tone(const ProgramState& state, bool fundamental);

}  // namespace lumira::web
