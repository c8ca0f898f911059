// The picture in words, for screen readers: a short text for each part of the picture (the
// three squares and the panels) and the results announced after a redraw. Every value is
// written as the picture writes it. Toolkit-free; the page shows them (web/access.cpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "diagrams/state.h"

namespace lumira {

// One part of the picture: a stable key (the page's element ids follow it) and its text.
struct PicturePart {
    std::string_view key;
    std::string text;
};

// The parts in reading order: characteristic, voltage, current, values, coefficients,
// amplitudes, powers. Reads the state a complete redraw left (scales, u_eff, fourier); the
// samples of the time diagrams are computed again, as they were drawn.
std::vector<PicturePart> describe_picture(const ProgramState& state);

// Effektivwert, Gleichanteil, Klirrfaktor and the three powers, as one sentence.
std::string results_text(const ProgramState& state);

// Where a curve of one period, sampled as the time diagrams sample it (320 steps), first
// reaches its maximum: the sample 0 … 319.
int sample_of_current_maximum(const ProgramState& state);
int sample_of_voltage_maximum(const ProgramState& state);

}  // namespace lumira
