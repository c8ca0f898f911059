// The characteristic from measured points: the least-squares polynomial i(u) of degree 1 … 4,
// its coefficients C0 … C4 as the entry fields take them, and how well it fits.
//
// The method: u is centred and scaled to t = (u − m)/h ∈ [−1, 1] (m the middle, h the half
// width of the measured range) and i to i/s (s the largest |i|), so that the columns of the
// design matrix 1, t, …, tⁿ are all of order one. A Householder QR in long double over blocks
// of rows (the small R then solved with column pivoting) solves that problem; the coefficients for t then give those for u by the exact
// binomial expansion of ((u − m)/h)^k. The condition reported is the 2-norm condition of the
// scaled design matrix (the ratio of its largest to its smallest singular value, JacobiSVD of R):
// it says how much the scaled problem amplifies errors in i. Above max_fit_condition the
// coefficients are refused as meaningless: with long double (64-bit mantissa, about 1e-19)
// that still leaves some seven digits, while evenly spread points give at most a few hundred.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "measured_points.h"
#include "model/params.h"

namespace lumira {

inline constexpr int min_fit_degree = 1;
inline constexpr int max_fit_degree = 4;
inline constexpr int default_fit_degree = 4;
inline constexpr long double max_fit_condition = 1e12L;
// A fit is poor when R² is below min_good_r_squared or its largest |residual| exceeds
// max_good_residual_share of the largest |i|: at either, the curve misses the points where a
// reader of the window would look (an exponential of a diode gives R² = 0.86 and 22 %).
inline constexpr long double min_good_r_squared = 0.99L;
inline constexpr long double max_good_residual_share = 0.05L;

struct PolynomialFit {
    int degree = default_fit_degree;
    // C0 … C4 in A/Vᵏ, those above the degree zero. Each is the value of its 21-digit text
    // (format_round_trip) as the entry field reads it, so that what is shown is what is set.
    std::array<Real, 5> c{};
    Real r_squared;        // 1 − Σ residual² / Σ (i − mean i)²; 1 when every i is the same
    std::vector<Real> residuals;  // measured i − fitted i, in A, in the order of the points
    std::size_t largest = 0;      // the point with the largest |residual|
    Real condition;        // 2-norm condition of the scaled design matrix
    Real residual_share;   // the largest |residual| over the largest |i|; 0 when every i is 0
    bool poor = false;     // R² < min_good_r_squared or residual_share > max_good_residual_share
};

// Why the points give no characteristic, German.
struct FitRefusal {
    std::string reason;
    friend bool operator==(const FitRefusal&, const FitRefusal&) = default;
};

using FitOutcome = std::variant<PolynomialFit, FitRefusal>;

// Fits a polynomial of `degree` (min_fit_degree … max_fit_degree) to `points`. Refused: fewer
// than degree + 1 distinct u; a condition above max_fit_condition; a coefficient that the
// entry field would refuse (beyond ±1e10) or whose computation overflows.
FitOutcome fit_polynomial(const std::vector<MeasuredPoint>& points, int degree = default_fit_degree);

// The fitted characteristic as parameters: `base` with C0 … C4 replaced.
Params with_fitted_coefficients(Params base, const PolynomialFit& fit);

// The verdict on a fit, one German sentence for the dialog and lumira-cli fit: good, with the
// criterion, or poor, with R², the share and why a polynomial cannot follow an exponential.
std::string fit_verdict(const PolynomialFit& fit);

// The drive that covers the measured range of u, as the texts typed into Uo and U1: the middle
// and half the width, decimals with the fewest places that still cover 99.9 % of the range,
// so that Uo ± U1 stays within the smallest and the largest measured u. Nothing when the
// range is too narrow for U1 (below 1e-10 V) or the points are empty.
struct MeasuredDrive {
    std::string u0, u1;
    friend bool operator==(const MeasuredDrive&, const MeasuredDrive&) = default;
};
std::optional<MeasuredDrive> drive_for_measured_range(const std::vector<MeasuredPoint>& points);

// The fitted curve at n ≥ 2 evenly spaced u from the smallest to the largest measured u, for
// drawing it over the points.
std::vector<MeasuredPoint> fitted_curve(const std::vector<MeasuredPoint>& points, const PolynomialFit& fit, int n);

}  // namespace lumira
