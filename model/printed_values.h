// The printed texts of the analysis: every number the exact value of the typed inputs
// (typed_value) rounded half away from zero at the printed digits, on the desktop and the page
// alike. The computed values stay as they are; only where one lies within its error bound of a
// rounding boundary does the exact value decide (model/decimal_rounding.h).
#pragma once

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

// The drive's RMS value, lowest and highest voltage.
enum class DriveValue { u_eff, u_min, u_max };
std::string printed_drive_text(const Params& p, DriveValue what);

}  // namespace lumira
