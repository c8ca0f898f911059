// A result against a parameter ("Verlauf …", lumira-cli sweep): the points of a range of Uo, U1 or
// a coefficient, each a state typed as a field would be, and the results of the table
// (diagrams/result_table.h) at each of them. Toolkit-free; the window, the page and lumira-cli
// show what this computes.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "language/spreadsheet_csv.h"
#include "model/entry_check.h"
#include "model/fourier.h"
#include "model/params.h"
#include "model/power_split.h"
#include "result_table.h"

namespace lumira {

// Points of a view by default, and the most lumira-cli computes.
inline constexpr int default_sweep_points = 1001;
inline constexpr int max_sweep_points = 10'000'000;

// One result of the view: a row of the table, its harmonic n (single_value for a row without),
// and its scale: linear, or logarithmic (an amplitude in dB relative to A[1] as the spectrum
// shows it, any other result in decades of its value, where it is positive).
struct SweepResult {
    ResultKey key = ResultKey::distortion;
    int n = single_value;
    bool log = false;
    friend bool operator==(const SweepResult&, const SweepResult&) = default;
};

// The results a view offers: every row the JSON holds, each harmonic its own, in the table's order.
std::vector<SweepResult> offered_sweep_results();
// The Klirrfaktor and A[1] … A[4].
std::vector<SweepResult> default_sweep_results();

// A result's name for scripts ("dist_factor", "amp1": the JSON key and n) and its reading back.
std::string sweep_result_id(const SweepResult& r);
std::optional<SweepResult> sweep_result_of_id(std::string_view id);
// "--results" as a comma-separated list of ids, a ":log" after one for its logarithmic scale
// ("dist_factor,amp2:log"); nothing when one of them is unknown.
std::optional<std::vector<SweepResult>> sweep_results_of_list(std::string_view list);

// The result's name and unit in the language shown ("Klirrfaktor", "%"; "A [ 2 ]", "dB").
std::string sweep_result_name(const SweepResult& r);
std::string sweep_result_unit(const SweepResult& r);

// The parameter's name for scripts ("u0" … "c4") and as the fields name it ("Uo", "C3").
std::string_view sweep_parameter_id(Field f);
std::optional<Field> sweep_parameter_of_id(std::string_view id);
std::string_view sweep_parameter_name(Field f);
std::string_view sweep_parameter_unit(Field f);

// What a sweep runs over: the parameter, both ends as typed and the number of points (≥ 2).
struct SweepRange {
    Field over = Field::u0;
    std::string from, to;
    int points = default_sweep_points;
};

// The range around the state's value: Uo −2·|U1| … +2·|U1|, U1 0 … twice its value, a
// coefficient −2 … +2 times its value, or 0 … 1E-4 where it is 0; the ends as decimals.
SweepRange default_sweep_range(Field over, const Params& p, int points = default_sweep_points);

// The checked ends: each read as its field reads a typed text, `points` 2 … max_sweep_points.
struct CheckedSweepRange {
    SweepRange range;
    Real from, to;
};
// Why a range was refused: which end (0 from, 1 to, 2 the number of points) and the message
// ("\r" line breaks; the entry's own for an end).
struct SweepRangeRefusal {
    int part;
    std::string message;
};
std::variant<CheckedSweepRange, SweepRangeRefusal> check_sweep_range(const SweepRange& range);

// The k-th point's parameter as a decimal text: from + k·(to − from)/(points − 1) computed
// exactly from the ends' decimals, written exactly where it has at most 20 significant digits,
// else rounded half away from zero at 20 (the fields keep 18 on the desktop).
class SweepSteps {
public:
    explicit SweepSteps(const CheckedSweepRange& range);
    std::string text(long long k) const;
    long long size() const { return points_; }

    struct Impl;

private:
    long long points_;
    std::shared_ptr<const Impl> impl_;
};

// One point: the parameter's text, its value as the field read it (nothing where the field
// refuses the text), and each result's value in the view's scale (nothing: a gap, where the
// result is undefined, not positive on a log scale, or the point's analysis faults).
struct SweepPoint {
    std::string text;
    std::optional<Real> parameter;
    std::vector<std::optional<Real>> values;
};

// The state of a point and its analysis: what every row of the table reads.
struct PointAnalysis {
    Params p;
    int drive_item = 0;
    Real u_eff = 0.0L;
    Fourier f;
    std::optional<PowerSplit> split;
    AnalysisResults results() const { return {p, drive_item, u_eff, f, split ? &*split : nullptr}; }
};
// Whether the results need the power split.
bool sweep_needs_split(const std::vector<SweepResult>& results);
// The analysis of `p` (split where asked); a fault propagates.
PointAnalysis analyse_point(const Params& p, int drive_item, bool split);
// The result's value in its scale (dB for a logarithmic amplitude, the value itself else), or nothing.
std::optional<Real> sweep_value(const SweepResult& r, const AnalysisResults& a);
inline std::optional<Real> sweep_value(const SweepResult& r, const PointAnalysis& a) { return sweep_value(r, a.results()); }
// The printed text of that value, exactly rounded as the panels and lumira-cli analyse print it
// (its digits only, no padding); only where sweep_value has one.
std::string sweep_text(const SweepResult& r, const AnalysisResults& a);
inline std::string sweep_text(const SweepResult& r, const PointAnalysis& a) { return sweep_text(r, a.results()); }

// The whole sweep of a view: every point, and each result's smallest and largest value with
// the point where it is first reached.
struct SweepExtreme {
    long long point = -1;  // -1: the result has no value in the range
    Real value = 0.0L;
};
struct Sweep {
    CheckedSweepRange range;
    std::vector<SweepResult> results;
    std::vector<SweepPoint> points;
    std::vector<SweepExtreme> minimum, maximum;
};
Sweep compute_sweep(const CheckedSweepRange& range, const std::vector<SweepResult>& results, const Params& p, int drive_item);

// The state of point `point` of a sweep of `p`: the parameter set to the point's value.
Params sweep_point_state(const Sweep& s, const Params& p, long long point);

// The points as CSV: a header with the state's parameters and drive (the swept one as the
// state has it), a row of their values, then the column row (parameter and results with their
// units) and a row for each point; a gap is an empty field. In the machine form every number
// is as lumira-cli analyse prints it (the parameter its exact decimal); for a spreadsheet in the
// notation of the language chosen. Computed point by point, so that a million stay cheap; the
// rows first … end − 1 alone let callers share the points among threads.
std::string sweep_csv(const CheckedSweepRange& range, const std::vector<SweepResult>& results, const Params& p,
                      int drive_item, CsvForm form);
std::string sweep_csv_head(const CheckedSweepRange& range, const std::vector<SweepResult>& results, const Params& p,
                           int drive_item, CsvForm form);
std::string sweep_csv_rows(const CheckedSweepRange& range, const std::vector<SweepResult>& results, const Params& p,
                           int drive_item, CsvForm form, long long first, long long end);

// The points as one JSON object: the parameter, the ends, the results (id, name, unit, scale),
// the state (its scenario text's members), and "points": [{"x": "…", "values": [number or
// null, …]}, …], each number the printed text.
std::string sweep_json(const CheckedSweepRange& range, const std::vector<SweepResult>& results, const Params& p,
                       int drive_item);

}  // namespace lumira
