// The picture in words, for screen readers: a short text for each part of the picture (the
// three squares and the panels), the spectrum's parts, and the results announced after a
// redraw. Every value is written as the picture writes it. Toolkit-free; the page shows them
// (web/access.cpp), the window through its accessible objects (window/form/picture_access.cpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "diagrams/spectrum.h"
#include "diagrams/state.h"
#include "diagrams/sweep_picture.h"

namespace lumira {

// One part of the picture: a stable key (the page's element ids follow it) and its text.
struct PicturePart {
    std::string_view key;
    std::string text;
};

// The parts in reading order: characteristic, voltage, current, values, coefficients,
// amplitudes, powers, and with a reference kept the reference against the current state. Reads the state a complete redraw left (scales, u_eff, fourier); the
// samples of the time diagrams are computed again, as they were drawn.
std::vector<PicturePart> describe_picture(const ProgramState& state);

// The spectrum picture's parts in reading order: amplitudes (or levels in dB, as `options` shows
// them) with their phases, the distortion factor, the powers after DIN 40110-1, and with a
// reference kept its bars. Computed afresh
// from the model and drive as the spectrum is drawn; a fault propagates. In the teaching mode
// one part says that the results are hidden.
std::vector<PicturePart> describe_spectrum(const ProgramState& state, const SpectrumOptions& options = {});

// The sweep's picture in parts: the parameter and its range, each result's smallest and largest
// value and where (its gaps counted), the current state's values at the mark (or that it lies
// outside), and the reference's where one is marked. Every value as the picture prints it.
std::vector<PicturePart> describe_sweep(const ProgramState& state, const Sweep& sweep, const SweepMark& mark,
                                        const SweepMark* reference = nullptr);

// The parts' texts as one text, a line each.
std::string joined_parts(const std::vector<PicturePart>& parts);

// What a live region says after a picture: the results of every complete picture but the
// first (which is described, not announced), never the same text twice in a row. A refusal or
// a fault offers nothing (its box speaks). A shell waits for quiet between the offer and the
// saying: a text offered and replaced before it was said is never said.
class ResultsAnnouncer {
public:
    // The results a picture offers to say, or empty.
    std::string offered(const ProgramState& state, bool complete);
    // Whether the region says this offered text now; false for the text it said last.
    bool say(const std::string& text);

private:
    bool started_ = false;
    std::string said_;
};

// Effektivwert, Gleichanteil, Klirrfaktor and the three powers, as one sentence.
std::string results_text(const ProgramState& state);

// Where a curve of one period, sampled as the time diagrams sample it (320 steps), first
// reaches its maximum: the sample 0 … 319.
int sample_of_current_maximum(const ProgramState& state);
int sample_of_voltage_maximum(const ProgramState& state);

}  // namespace lumira
