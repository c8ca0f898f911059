// The spectrum and harmonics of the current, drawn on a canvas of its own: the amplitudes
// A[0] … A[4] as bars with their values (or levels in dB) and phases, the powers split after
// DIN 40110-1 beside them, the distortion factor with its definition, and each harmonic over one period with their sum drawn over i(t).
#pragma once

#include <array>

#include "canvas.h"
#include "model/fourier.h"
#include "state.h"

namespace lumira {

// Size of the spectrum picture in pixels.
inline constexpr int spectrum_width = 700;
inline constexpr int spectrum_height = 600;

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
// (the slots as set_colours leaves them), with the series computed afresh. Every coordinate
// lies in spectrum_width × spectrum_height. A fault of the arithmetic propagates; what was
// drawn before it stays.
void draw_spectrum(Canvas& canvas, const ProgramState& state, const SpectrumOptions& options = {});

}  // namespace lumira
