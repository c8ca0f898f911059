// Closed-form Fourier analysis of the current i(t) = i(u0 + u1·sin) or i(u0 + u1·cos).
#pragma once

#include <array>
#include <optional>

#include "params.h"

namespace lumira {

struct Fourier {
    std::array<Real, 5> a_n{};    // cosine coefficients, A; a_n[0] is the DC part (the mean)
    std::array<Real, 5> b_n{};    // sine coefficients, A; b_n[0] stays +0
    std::array<Real, 5> amp_n{};  // amplitudes, A; amp_n[0] = a_n[0] keeps its sign
    std::array<Real, 5> phi_n{};  // phases referred to the sine, degrees; phi_n[0] = 0
    Real i_eff;                   // RMS value of i(t), A
    // Distortion factor 0 … 1; empty when the current has no AC part (c1 … c4 all zero).
    std::optional<Real> dist_factor;
    Real s_app;    // apparent power, VA
    Real p_act;    // active power, W
    Real q_react;  // total reactive power, var
    Real sigma2;   // Σ2 over the harmonics 2 … 4, kept for the reactive power
    // The inputs fourier_series computed from: the printed texts (model/printed_values.h) round
    // the exact values of these. Empty in an analysis written by hand.
    std::optional<Params> source;
    int source_drive = 0;
};

// Steps up to the amplitudes and phases (the panels print these before the powers).
// Writes into `out` as it goes, so a fault leaves what was computed before it.
void fourier_series(const Params& p, int drive_item, Fourier& out);

// The three powers, each computed just before the panel row that shows it.
Real apparent_power(Real u_eff, const Fourier& f);
Real active_power(const Params& p, int drive_item, const Fourier& f);
Real reactive_power(const Params& p, const Fourier& f);

// The whole analysis in one call (series and powers).
void fourier_analysis_values(const Params& p, int drive_item, Real u_eff, Fourier& out);

}  // namespace lumira
