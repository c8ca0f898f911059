// The powers of the analysis split as DIN 40110-1 names them, and the spectrum's levels in dB.
// The drive u = Uo + U1·sin (or cos) has a DC part and a fundamental only, so the active power is
// P = P0 + P1; the element is memoryless, so its fundamental current is in phase (or in
// opposition) with the drive and Q1 = 0: all of the reactive power Q is distortion power D.
#pragma once

#include <array>
#include <optional>

#include "fourier.h"

namespace lumira {

struct PowerSplit {
    Real p0;  // DC power Uo·I0, W
    Real p1;  // fundamental active power, W
    Real q1;  // fundamental reactive power (Grundschwingungsblindleistung), var
    Real d;   // distortion power (Verzerrungsblindleistung), var; equals Fourier::q_react
    std::optional<Real> lambda;    // power factor P/S; empty when S = 0
    std::optional<Real> cos_phi1;  // fundamental power factor; empty without U1 or I1
    std::optional<Real> thd_f;     // RMS of harmonics 2 … 4 relative to the fundamental; empty without I1
    // Each harmonic's RMS relative to the AC RMS (n = 1 … 4; [0] stays 0); all 0 without AC part.
    std::array<Real, 5> ac_share{};
};

// From a completed fourier_analysis_values of the same parameters and drive. Never overflows:
// every quotient is formed from values scaled by their largest magnitude.
PowerSplit power_split(const Params& p, int drive_item, const Fourier& f);

// Lowest level of the spectrum in dB relative to the fundamental.
inline constexpr long double spectrum_db_floor = -120.0L;

// The amplitude A[n] relative to A[1] in dB (20·log10 |A[n]| / A[1]), not below the floor;
// empty for a harmonic that is not there or when there is no fundamental.
std::array<std::optional<Real>, 5> spectrum_db(const Fourier& f);

}  // namespace lumira
