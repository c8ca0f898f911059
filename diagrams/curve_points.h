// The pixel points of the curves (the characteristic, u(t) and i(t), the spectrum's) in double,
// for the browser page: there every long double operation is a binary128 routine in software, and
// these points were a third of a step's arithmetic. A point is taken from double only where an
// error bound shows that it lies within one pixel of the checked extended arithmetic's, and
// nothing of it could fault there; anywhere else the whole curve is left to the checked path,
// which draws it and raises its faults as before. The desktop draws every curve checked.
#pragma once

#include <array>
#include <optional>

#include "sample_phases.h"
#include "model/fourier.h"
#include "state.h"

#ifndef LUMIRA_CURVES_IN_DOUBLE
#define LUMIRA_CURVES_IN_DOUBLE 0
#endif

namespace lumira {

// Whether the drawing procedures take the curves' points from here (the page's build).
inline constexpr bool curves_in_double = LUMIRA_CURVES_IN_DOUBLE != 0;

// 321 points, m = 0 … 320: the characteristic's column and row of u_lo + m/320 · (u_hi − u_lo);
// the time diagrams' column of u(t) (x) and row of i(t) (y) of sample m.
struct CurvePoints {
    std::array<int, period_samples + 1> x{}, y{};
};

// The spectrum's curves over one period: the rows of the harmonics n = 0 … 4, their sum (5)
// and i(t) (6) at sample l, and the row of zero, in a plot `height` pixels high above `bottom`.
struct SpectrumRows {
    std::array<std::array<int, period_samples + 1>, 7> curves{};
    int zero = 0;
};

// nullopt where double cannot promise the pixel within one of the checked value's.
std::optional<CurvePoints> characteristic_points(const Params& p, const Scales& s, const Layout& l);
std::optional<CurvePoints> time_curve_points(const Params& p, int drive_item, const Scales& s, const Layout& l);
std::optional<SpectrumRows> spectrum_rows(const Params& p, int drive_item, const Fourier& f, int bottom, int height);

}  // namespace lumira
