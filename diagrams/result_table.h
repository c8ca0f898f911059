// The printed results of an analysis, listed once: every view that shows them (the panels, the
// spectrum window, lumira-cli analyse, the values text and JSON, the picture in words, the
// page's core probe) walks this table and takes from a row what it shows. A row's number text
// is the exact rounding of model/printed_values.h; each view keeps its own layout around it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "language/text.h"
#include "model/fourier.h"
#include "model/params.h"
#include "model/power_split.h"
#include "model/printed_values.h"

namespace lumira {

// Every printed result, in the table's order (a new one stands where its row does).
enum class ResultKey {
    a, b, amp, phi, level_db, i_eff, dc, distortion, u_eff, s_app, p_act, q_react, u_min, u_max,
    p0, p1, q1, d, lambda, cos_phi1, thd_f, ac_share,
};

// Where a row stands in the picture: a block of the panels (a column of its table, in the
// table's order), the spectrum window's bars or its power split, or nowhere.
enum class ResultPlace { none, values, coefficients, amplitudes, powers, spectrum_bars, power_split };

// What the rows read: one analysis of a parameter set. `split` only for the rows of the power
// split (the views that show none of them leave it out and never compute it).
struct AnalysisResults {
    const Params& p;
    int drive_item;
    Real u_eff;
    const Fourier& f;
    const PowerSplit* split = nullptr;
    // The texts of `f` shared by the rows printed from one analysis (nullptr: each row makes its own).
    const AnalysisTexts* texts = nullptr;
};

// One value per row, or for rows of harmonics one for each n = 0 … 4 (printed from
// first_harmonic on; the JSON holds all five).
inline constexpr int single_value = -1;

struct ResultRow {
    ResultKey key;
    // The label before the value (a table's column heading for harmonics); for a harmonic with
    // a label_end, the label is followed by n and label_end.
    Text label;
    Text label_end;
    // What the panels write between the label's column and the number ("S  =  ").
    Text symbol;
    // Written after the number as the panels write it (a leading blank, where there is one,
    // separates it from the number; the values text's column leaves it out).
    Text unit;
    // Written in place of number and unit where the value is undefined.
    Text undefined;
    // The columns right-align the number to this many characters (0: as printed).
    int width;
    int first_harmonic;
    // The value (nullopt where undefined) and its printed text (only called where defined).
    std::optional<Real> (*value)(const AnalysisResults&, int n);
    std::string (*text)(const AnalysisResults&, int n);
    // The JSON's key; empty where the JSON leaves the row out.
    std::string_view json_key;
    ResultPlace place;
    // For the panels' powers: computes the value into the analysis just before its row is
    // drawn (a fault in it leaves the rows before it drawn); nullptr where the series has it.
    void (*store)(const Params& p, int drive_item, Real u_eff, Fourier& f);
};

// The rows, in the JSON's order.
std::span<const ResultRow> result_rows();
const ResultRow& result_row(ResultKey key);

bool has_harmonics(const ResultRow& row);
bool is_defined(const ResultRow& row, const AnalysisResults& r, int n = 0);
// The label, with n where the row's label takes it.
std::string result_label(const ResultRow& row, int n = 0);
// The number right-aligned to the row's width; only where defined.
std::string result_number(const ResultRow& row, const AnalysisResults& r, int n = 0);
// The number and its unit, or the row's undefined text.
std::string result_value(const ResultRow& row, const AnalysisResults& r, int n = 0);
// The value as the panels write it after the label: the symbol, the number, the unit.
std::string result_panel_text(const ResultRow& row, const AnalysisResults& r, int n = 0);
// The difference a − b in the unit the row prints (a percentage in percent), where both are
// defined: the current state against the reference kept to compare with.
std::optional<Real> result_difference(const ResultRow& row, const AnalysisResults& a, const AnalysisResults& b, int n = 0);

}  // namespace lumira
