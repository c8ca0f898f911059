// The spectrum and harmonics of the current, drawn on a canvas of its own: the amplitudes
// A[0] … A[4] as bars with their values (or levels in dB) and phases, the powers split after
// DIN 40110-1 beside them, the distortion factor with its definition, and each harmonic over one period with their sum drawn over i(t).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "canvas.h"
#include "model/fourier.h"
#include "state.h"

namespace lumira {

// Size of the spectrum picture in pixels: the default and the smallest the layout allows.
inline constexpr int spectrum_width = 700;
inline constexpr int spectrum_height = 600;

// The picture's size in logical pixels (texts at 11 px).
struct SpectrumSize {
    int width = spectrum_width;
    int height = spectrum_height;
    friend bool operator==(const SpectrumSize&, const SpectrumSize&) = default;
};

// The places of the picture's parts for a size. The power block keeps the top right corner and
// the texts their size; the bars spread over the width left of it and grow with a third of the
// extra height, the harmonics' plot takes the rest of both. A size below the default is laid
// out as the default (the window does not get smaller).
struct SpectrumLayout {
    int width = spectrum_width, height = spectrum_height;
    int bar_left = 40, bar_pitch = 110, bar_width = 40, bar_base = 190, bar_height = 140;
    int labels_left = 600;  // "A [ n ] / A" and "Phi [ n ] / °", where the baseline ends
    int power_left = 530, power_top = 8;
    int distortion_y = 250, curves_heading_y = 272;
    int plot_left = 40, plot_top = 300, plot_bottom = 540, plot_width = 640;  // one period
    int legend_y = 572;
    friend bool operator==(const SpectrumLayout&, const SpectrumLayout&) = default;
};

SpectrumLayout spectrum_layout(SpectrumSize size);

// Harmonic n of the current at phase φ = w1·t (rad), A: a[0] for n = 0, otherwise
// a[n]·cos(n·φ) + b[n]·sin(n·φ).
Real harmonic(const Fourier& f, int n, Real phase);

// The colours of the DC part and the harmonics 1 … 4 in the scheme of the display flags
// (black on white: all black, the harmonics then drawn dotted).
std::array<Colour, 5> harmonic_colours(const DisplayFlags& flags);

// How the spectrum is shown: the bars linear relative to the largest amplitude (the default) or
// in dB relative to the fundamental, floored at spectrum_db_floor.
struct SpectrumOptions {
    bool db = false;
};

// Draws the whole spectrum picture for the model, drive, flags and colour slots of `state`
// (the slots as set_colours leaves them), with the series computed afresh, laid out for size.
// Every coordinate lies in the size (at least the default). A fault of the arithmetic
// propagates; what was drawn before it stays.
void draw_spectrum(Canvas& canvas, const ProgramState& state, const SpectrumOptions& options = {},
                   SpectrumSize size = {});

// The line of the distortion factor and the rows of the power block after DIN 40110-1, as the
// picture prints them (values padded to their columns), from a completed analysis `f` of the
// state's model and drive; the picture in words reads them too.
std::string spectrum_distortion_row(const ProgramState& state, const Fourier& f);
std::vector<std::string> power_split_rows(const ProgramState& state, const Fourier& f);

}  // namespace lumira
