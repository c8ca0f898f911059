// The printed texts of the analysis: every number the exact value of the typed inputs
// (typed_value) rounded half away from zero at the printed digits, on the desktop and the page
// alike. The computed values stay as they are; only where one lies within its error bound of a
// rounding boundary does the exact value decide (model/decimal_rounding.h).
#pragma once

#include <array>
#include <string>

#include "fourier.h"
#include "power_split.h"

namespace lumira {

// The values of a Fourier; the e5 ones as format_e5 prints them, the others (phase in degrees,
// percent, dB level) with two decimals and no padding (right_aligned adds it).
enum class AnalysisValue { a, b, amp, phi, i_eff, dc, distortion_percent, s_app, p_act, q_react, level_db };
// A Fourier without its source (written by hand) prints its computed values' own digits.
std::string printed_text(const Fourier& f, AnalysisValue what, int n = 0);

// The power split's values (power_split of the same analysis).
enum class SplitValue { p0, p1, q1, d, lambda, cos_phi1, thd_f_percent, ac_share_percent };
std::string printed_split_text(const Fourier& f, const PowerSplit& s, SplitValue what, int n = 0);

// The texts of one analysis that prints several of its values: what each text needs (the check
// of its inputs, where its exact coefficients lie) found once, for a sweep's thousands of states.
// printed_text and printed_split_text make one for a single text.
namespace detail {
// Where an exact value lies for sure, and where the exact coefficients of an analysis lie
// (model/printed_values.cpp computes them).
struct PrintedInterval {
    long double lo, hi;
};
struct PrintedEnclosures {
    std::array<PrintedInterval, 5> a, b;
    PrintedInterval f1;
    std::array<PrintedInterval, 5> h;  // a[n]² + b[n]², formed once for the texts that read them
};
}  // namespace detail

class AnalysisTexts {
public:
    explicit AnalysisTexts(const Fourier& f);
    std::string text(AnalysisValue what, int n = 0) const;
    std::string split_text(const PowerSplit& s, SplitValue what, int n = 0) const;

private:
    const Fourier& f_;
    bool exact_;  // the printed values round the exact ones (else the computed values' digits)
    detail::PrintedEnclosures enclosed_{};
};

// The drive's RMS value, lowest and highest voltage.
enum class DriveValue { u_eff, u_min, u_max };
std::string printed_drive_text(const Params& p, DriveValue what);

// A current of the characteristic's scan for its extremes (i min, i max): i(u) at u =
// scan_voltage(p, k, n), a rational of the typed inputs; `computed` the scan's value.
std::string printed_scan_current(const Params& p, int k, int n, Real computed);

// The following construction's values at instant `offset` of 320: t/T with two decimals, u(t)
// and i(t) in five digits; `computed` the drawing's value of u or i (unused for t).
enum class InstantValue { t, u, i };
std::string printed_instant_text(const Params& p, int drive_item, int offset, InstantValue what, Real computed);

}  // namespace lumira
