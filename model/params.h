// The circuit model: the seven parameters of the element and its drive.
#pragma once

#include "real.h"

namespace lumira {

// The drive choice is the selected item of the sine/cosine radio group: 0 sine, any other cosine.
inline bool is_sine_drive(int drive_item) { return drive_item == 0; }

// The drive's sine or cosine at the quarter period q·T/4 (q = 0 … 3), where it is exact:
// 0, ±1. Elsewhere it is irrational, and a computed sin(π) is not 0.
inline int quarter_drive_factor(int drive_item, int q)
{
    static constexpr int sine[] = {0, 1, 0, -1}, cosine[] = {1, 0, -1, 0};
    return is_sine_drive(drive_item) ? sine[q] : cosine[q];
}

struct Params {
    Real u0 = 2.0L;       // DC part Uo of the drive, V, −1e10 … 1e10
    Real u1 = 5.0L;       // amplitude U1 of the drive, V, |u1| ≥ 1e-10, may be negative
    Real c0 = 0.001L;     // A
    Real c1 = 0.001L;     // A/V
    Real c2 = 8e-5L;      // A/V²
    Real c3 = 3.2e-5L;    // A/V³
    Real c4 = 1.28e-5L;   // A/V⁴
};

// The characteristic i(u) in A, by Horner's scheme: (((c4·u + c3)·u + c2)·u + c1)·u + c0.
inline Real i_of_u(const Params& p, Real u)
{
    Real r = p.c4 * u;
    r = (r + p.c3) * u;
    r = (r + p.c2) * u;
    r = (r + p.c1) * u;
    return r + p.c0;
}

// Voltage k of the n + 1 evenly spaced over the drive range, u_min … u_max (the scan for the
// current's extremes).
inline Real scan_voltage(const Params& p, int k, int n)
{
    const Real u_min = p.u0 - abs(p.u1), span = (p.u0 + abs(p.u1)) - u_min;
    return Real(k) / Real(n) * span + u_min;
}

// RMS value of the drive voltage in V: sqrt(u0·u0 + (u1·u1)·0.5).
inline Real u_eff_of(const Params& p) { return sqrt(p.u0 * p.u0 + (p.u1 * p.u1) * 0.5L); }

// Lowest and highest drive voltage in V.
inline Real u_min_of(const Params& p) { return p.u0 - abs(p.u1); }
inline Real u_max_of(const Params& p) { return p.u0 + abs(p.u1); }

}  // namespace lumira
