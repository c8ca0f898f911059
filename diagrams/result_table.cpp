/*
 * Holds one row for each printed result and builds the strings the views show from it. A row
 * carries small functions that read its value and text from an AnalysisResults; the formatters at
 * the end ask the value function whether there is a result, then call the text function and add
 * alignment, unit and symbol, each building on the one before. The store functions are the
 * exception to this reading: they write a power into the analysis they are given. Rows of the
 * power split read r.split, so the caller must set it before using them.
 */
#include "result_table.h"

#include <array>

#include "language/texts.h"
#include "model/number_format.h"
#include "model/printed_values.h"

namespace lumira {

namespace {

// The rows' values and texts, named for what they read.
template <AnalysisValue what>
std::string row_analysis_text(const AnalysisResults& r, int n)
{
    // Shared texts are used when the caller supplies them; otherwise this one text is printed
    // afresh from the analysis. Shared texts must therefore belong to the same r.f.
    return r.texts ? r.texts->text(what, n) : printed_text(r.f, what, n);
}

template <SplitValue what>
std::string row_split_text(const AnalysisResults& r, int n)
{
    // Both branches dereference r.split, so it must be set even when shared texts are present.
    return r.texts ? r.texts->split_text(*r.split, what, n) : printed_split_text(r.f, *r.split, what, n);
}

template <DriveValue what>
std::string row_drive_text(const AnalysisResults& r, int)
{
    // Printed from the parameters alone: r.u_eff plays no part in the text, and the harmonic
    // number is ignored.
    return printed_drive_text(r.p, what);
}

// In the harmonic rows n goes straight through as the index, so the caller must keep it within 0 …
// 4.
std::optional<Real> row_a_value(const AnalysisResults& r, int n) { return r.f.a_n[n]; }
std::optional<Real> row_b_value(const AnalysisResults& r, int n) { return r.f.b_n[n]; }
std::optional<Real> row_amp_value(const AnalysisResults& r, int n) { return r.f.amp_n[n]; }
std::optional<Real> row_phi_value(const AnalysisResults& r, int n) { return r.f.phi_n[n]; }
// Each call runs spectrum_db for the whole analysis and keeps one element, so a loop over n
// repeats that work.
std::optional<Real> row_level_value(const AnalysisResults& r, int n) { return spectrum_db(r.f)[n]; }
std::optional<Real> row_i_eff_value(const AnalysisResults& r, int) { return r.f.i_eff; }
// The DC component is the coefficient a_0 as stored, the same number that row a gives for n = 0.
std::optional<Real> row_dc_value(const AnalysisResults& r, int) { return r.f.a_n[0]; }
std::optional<Real> row_distortion_value(const AnalysisResults& r, int) { return r.f.dist_factor; }
std::optional<Real> row_u_eff_value(const AnalysisResults& r, int) { return r.u_eff; }
std::optional<Real> row_s_value(const AnalysisResults& r, int) { return r.f.s_app; }
std::optional<Real> row_p_value(const AnalysisResults& r, int) { return r.f.p_act; }
std::optional<Real> row_q_value(const AnalysisResults& r, int) { return r.f.q_react; }
std::optional<Real> row_u_min_value(const AnalysisResults& r, int) { return u_min_of(r.p); }
std::optional<Real> row_u_max_value(const AnalysisResults& r, int) { return u_max_of(r.p); }
// From here to row_ac_share_value the functions dereference r.split without a check, so even
// asking is_defined about these rows needs a split.
std::optional<Real> row_p0_value(const AnalysisResults& r, int) { return r.split->p0; }
std::optional<Real> row_p1_value(const AnalysisResults& r, int) { return r.split->p1; }
std::optional<Real> row_q1_value(const AnalysisResults& r, int) { return r.split->q1; }
std::optional<Real> row_d_value(const AnalysisResults& r, int) { return r.split->d; }
std::optional<Real> row_lambda_value(const AnalysisResults& r, int) { return r.split->lambda; }
std::optional<Real> row_cos_phi1_value(const AnalysisResults& r, int) { return r.split->cos_phi1; }
std::optional<Real> row_thd_f_value(const AnalysisResults& r, int) { return r.split->thd_f; }
std::optional<Real> row_ac_share_value(const AnalysisResults& r, int n) { return r.split->ac_share[n]; }

// The store functions fill one field of f each. Called in table order (s_app, p_act, q_react),
// each receives an analysis that already holds the powers of the rows before it.
void row_store_apparent(const Params&, int, Real u_eff, Fourier& f) { f.s_app = apparent_power(u_eff, f); }
void row_store_active(const Params& p, int drive_item, Real, Fourier& f) { f.p_act = active_power(p, drive_item, f); }
void row_store_reactive(const Params& p, int, Real, Fourier& f) { f.q_react = reactive_power(p, f); }

// The table; built in a function, so that its aliases stay in it.
constexpr auto make_result_table()
{
    constexpr Text none{};
    using enum ResultKey;
    using P = ResultPlace;
    using V = AnalysisValue;
    using S = SplitValue;
    using D = DriveValue;
    // key, label, label_end, symbol, unit, undefined, width, first harmonic, value, text, JSON key,
    // place, store.
    return std::array{
        ResultRow{a, texts::values_column_a, none, none, none, none, 0, 0, row_a_value, row_analysis_text<V::a>, "a", P::coefficients, nullptr},
        ResultRow{b, texts::values_column_b, none, none, none, none, 0, 1, row_b_value, row_analysis_text<V::b>, "b", P::coefficients, nullptr},
        ResultRow{amp, texts::values_column_amp, none, none, none, none, 0, 0, row_amp_value, row_analysis_text<V::amp>, "amp", P::amplitudes, nullptr},
        ResultRow{phi, texts::values_column_phi, none, none, none, none, 6, 1, row_phi_value, row_analysis_text<V::phi>, "phi", P::amplitudes, nullptr},
        ResultRow{level_db, texts::spectrum_db_label, none, none, none, texts::spectrum_no_phase, 6, 0, row_level_value,
                  row_analysis_text<V::level_db>, "", P::spectrum_bars, nullptr},
        ResultRow{i_eff, texts::rms_label, none, none, texts::unit_ampere, none, 0, single_value, row_i_eff_value,
                  row_analysis_text<V::i_eff>, "i_eff", P::values, nullptr},
        ResultRow{dc, texts::dc_label, none, none, texts::unit_ampere, none, 0, single_value, row_dc_value, row_analysis_text<V::dc>,
                  "dc", P::values, nullptr},
        ResultRow{distortion, texts::distortion_label, none, none, texts::percent, texts::distortion_undefined, 5, single_value,
                  row_distortion_value, row_analysis_text<V::distortion_percent>, "dist_factor", P::values, nullptr},
        ResultRow{u_eff, texts::values_u_eff, none, none, texts::label_volt, none, 0, single_value, row_u_eff_value,
                  row_drive_text<D::u_eff>, "u_eff", P::none, nullptr},
        ResultRow{s_app, texts::apparent_label, none, texts::apparent_prefix, texts::apparent_unit, none, 0, single_value, row_s_value,
                  row_analysis_text<V::s_app>, "s", P::powers, row_store_apparent},
        ResultRow{p_act, texts::active_label, none, texts::active_prefix, texts::active_unit, none, 0, single_value, row_p_value,
                  row_analysis_text<V::p_act>, "p", P::powers, row_store_active},
        ResultRow{q_react, texts::reactive_label, none, texts::reactive_prefix, texts::reactive_unit, none, 0, single_value,
                  row_q_value, row_analysis_text<V::q_react>, "q", P::powers, row_store_reactive},
        ResultRow{u_min, none, none, none, texts::label_volt, none, 0, single_value, row_u_min_value, row_drive_text<D::u_min>, "u_min",
                  P::none, nullptr},
        ResultRow{u_max, none, none, none, texts::label_volt, none, 0, single_value, row_u_max_value, row_drive_text<D::u_max>, "u_max",
                  P::none, nullptr},
        ResultRow{p0, texts::power_p0, none, none, texts::active_unit, none, 0, single_value, row_p0_value, row_split_text<S::p0>, "p0",
                  P::power_split, nullptr},
        ResultRow{p1, texts::power_p1, none, none, texts::active_unit, none, 0, single_value, row_p1_value, row_split_text<S::p1>, "p1",
                  P::power_split, nullptr},
        ResultRow{q1, texts::power_q1, none, none, texts::reactive_unit, none, 0, single_value, row_q1_value, row_split_text<S::q1>, "q1",
                  P::power_split, nullptr},
        ResultRow{d, texts::power_d, none, none, texts::reactive_unit, none, 0, single_value, row_d_value, row_split_text<S::d>, "d",
                  P::power_split, nullptr},
        ResultRow{lambda, texts::power_lambda, none, none, none, texts::power_undefined, 0, single_value, row_lambda_value,
                  row_split_text<S::lambda>, "lambda", P::power_split, nullptr},
        ResultRow{cos_phi1, texts::power_cos_phi1, none, none, none, texts::power_undefined, 0, single_value, row_cos_phi1_value,
                  row_split_text<S::cos_phi1>, "cos_phi1", P::power_split, nullptr},
        ResultRow{thd_f, texts::power_thd_f, none, none, texts::percent, texts::power_undefined, 5, single_value, row_thd_f_value,
                  row_split_text<S::thd_f_percent>, "thd_f", P::power_split, nullptr},
        ResultRow{ac_share, texts::power_share_prefix, texts::power_share_suffix, none, texts::percent, none, 5, 1,
                  row_ac_share_value, row_split_text<S::ac_share_percent>, "ac_share", P::power_split, nullptr},
    };
}

// Being constexpr, the table is complete at compile time, which lets the static_assert below
// inspect it. Its length follows from the number of rows listed.
constexpr auto result_table_rows = make_result_table();

// The rows stand in the order of their keys, so that a key finds its row by its number.
constexpr bool keys_in_order()
{
    // Compares each position with the key's number: row a must stand at 0, i_eff at 5, ac_share at
    // 21. Inserting a key in the enum without its row at the same place breaks the match from
    // there on.
    for (std::size_t k = 0; k < result_table_rows.size(); ++k)
        if (result_table_rows[k].key != static_cast<ResultKey>(k)) return false;
    return true;
}
// A misplaced row stops the build here instead of making result_row return another result's row.
static_assert(keys_in_order());

}  // namespace

// The span refers to the static table, so it stays valid for the whole run and callers need not
// copy the rows.
std::span<const ResultRow> result_rows() { return result_table_rows; }

// The key's number is the index, with no search. at() throws std::out_of_range for a number beyond
// the last row.
const ResultRow& result_row(ResultKey key) { return result_table_rows.at(static_cast<std::size_t>(key)); }

// A first_harmonic of 0 also counts as harmonics, as in rows a, amp and level_db; the marker for a
// single value is -1.
bool has_harmonics(const ResultRow& row) { return row.first_harmonic != single_value; }

// This evaluates the row's value function and discards the number, so it costs as much as reading
// the value.
bool is_defined(const ResultRow& row, const AnalysisResults& r, int n) { return row.value(r, n).has_value(); }

std::string result_label(const ResultRow& row, int n)
{
    // Without a label_end the label stands alone and n is ignored, even in harmonic rows such as a
    // or phi. Of the rows above, only ac_share has one: for n = 3 its label is the prefix, then 3,
    // then the suffix.
    if (row.label_end.empty()) return std::string(row.label);
    return row.label + format_int(n) + row.label_end;
}

std::string result_number(const ResultRow& row, const AnalysisResults& r, int n)
{
    // The text function is called without checking that the value is defined; result_value makes
    // that check first, and direct callers must do so themselves.
    const std::string text = row.text(r, n);
    // In a row of width 6, such as phi, a text of four characters gets two blanks in front; rows
    // of width 0 keep the text as printed.
    return row.width > 0 ? right_aligned(text, static_cast<std::size_t>(row.width)) : text;
}

std::string result_value(const ResultRow& row, const AnalysisResults& r, int n)
{
    // Tested before any text is made, because the text functions expect a defined value. The
    // undefined text is returned without alignment or unit.
    if (!is_defined(row, r, n)) return std::string(row.undefined);
    return result_number(row, r, n) + row.unit;
}

std::string result_panel_text(const ResultRow& row, const AnalysisResults& r, int n)
{
    // The symbol is written even when the value is undefined, in front of the undefined text. Rows
    // with no symbol give the same string as result_value.
    return row.symbol + result_value(row, r, n);
}

std::optional<Real> result_difference(const ResultRow& row, const AnalysisResults& a, const AnalysisResults& b, int n)
{
    // Both sides are read at the same n. For rows of the power split, a and b each need their own
    // split.
    const std::optional<Real> x = row.value(a, n), y = row.value(b, n);
    if (!x || !y) return std::nullopt;
    // Subtracts the unrounded values, so the result can differ in the last digit from the
    // difference of the two printed numbers.
    const Real d = *x - *y;
    // Rows with the percent unit hold ratios, so their difference is scaled to match the print:
    // 0.25 against 0.20 gives 0.05 and returns 5. The unit text alone decides this, so a new row
    // with that unit must also return a ratio from its value function.
    return row.unit == std::string_view(texts::percent) ? d * 100.0L : d;
}

}  // namespace lumira
