#include "analyse.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "command_options.h"
#include "model/entry_check.h"
#include "parameter_options.h"
#include "model/fourier.h"
#include "model/number_format.h"
#include "language/texts.h"
#include "state_options.h"
#include "diagrams/recording_canvas.h"
#include "diagrams/result_table.h"
#include "diagrams/values_export.h"
#include "scenario/scenario.h"
#include "language/fault_text.h"

namespace lumira::cli {

namespace {

struct Results {
    Real u_eff, u_min, u_max;
    Fourier f;
};

// A text followed by blanks up to `width` characters (code points, not bytes).
std::string pad(std::string_view text, std::size_t width)
{
    std::string s(text);
    const auto length = static_cast<std::size_t>(code_points(s));
    if (length < width) s.append(width - length, ' ');
    return s;
}

// The rows of one place of the results table.
std::vector<const ResultRow*> rows_at(ResultPlace place)
{
    std::vector<const ResultRow*> rows;
    for (const ResultRow& row : result_rows())
        if (row.place == place) rows.push_back(&row);
    return rows;
}

// A block of labelled values, the values in one column: at `width`, the German labels' column,
// or two blanks after the widest label of the language shown where that is further right.
void print_values(const AnalysisResults& r, ResultPlace place, std::size_t width, std::ostream& out)
{
    const std::vector<const ResultRow*> rows = rows_at(place);
    for (const ResultRow* row : rows) width = std::max(width, static_cast<std::size_t>(code_points(row->label)) + 2);
    for (const ResultRow* row : rows) out << pad(row->label, width) << result_panel_text(*row, r) << '\n';
}

// Table columns as in the window: row number, first value under "a [ n ]", second under "b [ n ]".
void print_table(const AnalysisResults& r, ResultPlace place, std::ostream& out)
{
    const std::vector<const ResultRow*> columns = rows_at(place);
    for (int n = 0; n < 5; ++n) {
        out << format_row(n) << "     ";
        for (std::size_t k = 0; k < columns.size(); ++k) {
            if (n < columns[k]->first_harmonic) continue;
            const bool more = k + 1 < columns.size() && n >= columns[k + 1]->first_harmonic;
            const std::string text = result_number(*columns[k], r, n);
            out << (more ? pad(text, 20) : text);
        }
        out << '\n';
    }
}

void print_panels(const Results& res, std::ostream& out)
{
    using namespace texts;
    const Fourier& f = res.f;
    const AnalysisResults r{*f.source, f.source_drive, res.u_eff, f};
    const std::string rule(44, '-');

    out << voltage_heading << result_number(result_row(ResultKey::u_eff), r) << voltage_heading_end << "\n\n";

    out << values_heading << '\n' << rule << '\n';
    print_values(r, ResultPlace::values, 16, out);
    out << '\n';

    out << fourier_heading << "\n\n" << fourier_table_header << '\n' << rule << '\n';
    print_table(r, ResultPlace::coefficients, out);
    out << '\n' << amplitude_table_header << '\n' << rule << '\n';
    print_table(r, ResultPlace::amplitudes, out);
    out << '\n';

    out << power_heading << '\n' << rule << '\n';
    print_values(r, ResultPlace::powers, 22, out);
}

}  // namespace

int run_analyse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // Options are collected first and checked in the order given, so that the first bad one is reported.
    std::vector<StateStep> steps;
    bool json = false;
    const std::vector<CommandOption> own = {
        {"--json", false, [&json](const std::string&) { json = true; return std::optional<std::string>(); }},
    };
    if (const std::optional<std::string> refused =
            read_command_options(args, own, {.display_flags = false, .help_hint = texts::cli_help_hint}, steps)) {
        err << *refused << '\n';
        return exit_usage;
    }

    // Everything is computed before anything is printed: a fault leaves stdout empty.
    const auto analysed = [json](const Scenario& s) {
        const Params& p = s.model;
        // The state analysed, written from the model as saving writes it, so that it can be opened.
        if (json) return analysis_json(p, s.drive_item, scenario_text(s), format_round_trip);
        Results r;
        r.u_eff = u_eff_of(p);
        r.u_min = u_min_of(p);
        r.u_max = u_max_of(p);
        fourier_analysis_values(p, s.drive_item, r.u_eff, r.f);
        std::ostringstream text;
        print_panels(r, text);
        return text.str();
    };
    Scenario s;
    if (const std::optional<int> refused = read_state(steps, s, err)) return *refused;
    try {
        out << analysed(s);
    } catch (const Fault& e) {
        err << state_fault_message(steps, e, analysed) << "\n";
        return exit_fault;
    }
    return exit_ok;
}

}  // namespace lumira::cli
