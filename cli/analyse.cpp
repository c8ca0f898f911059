#include "analyse.h"

#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include "command_options.h"
#include "model/entry_check.h"
#include "parameter_options.h"
#include "model/fourier.h"
#include "model/number_format.h"
#include "model/printed_values.h"
#include "language/texts.h"
#include "state_options.h"
#include "diagrams/values_export.h"
#include "scenario/scenario.h"
#include "language/fault_text.h"

namespace lumira::cli {

namespace {

struct Results {
    Real u_eff, u_min, u_max;
    Fourier f;
};

// Column of the values in the "Kennwerte" and power blocks.
std::string pad(std::string_view label, std::size_t width)
{
    std::string s(label);
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

void print_panels(const Results& r, std::ostream& out)
{
    using namespace texts;
    const Fourier& f = r.f;
    const std::string rule(44, '-');

    out << voltage_heading << printed_drive_text(*r.f.source, DriveValue::u_eff) << voltage_heading_end << "\n\n";

    out << values_heading << '\n' << rule << '\n';
    out << pad(rms_label, 16) << printed_text(f, AnalysisValue::i_eff) << unit_ampere << '\n';
    out << pad(dc_label, 16) << printed_text(f, AnalysisValue::dc) << unit_ampere << '\n';
    out << pad(distortion_label, 16);
    if (f.dist_factor)
        out << right_aligned(printed_text(f, AnalysisValue::distortion_percent), 5) << percent << '\n';
    else
        out << distortion_undefined << '\n';
    out << '\n';

    // Table columns as in the window: row number, first value under "a [ n ]", second under "b [ n ]".
    out << fourier_heading << "\n\n" << fourier_table_header << '\n' << rule << '\n';
    for (int n = 0; n < 5; ++n) {
        out << format_row(n) << "     ";
        if (n > 0)
            out << pad(printed_text(f, AnalysisValue::a, n), 20) << printed_text(f, AnalysisValue::b, n);
        else
            out << printed_text(f, AnalysisValue::a, n);
        out << '\n';
    }
    out << '\n' << amplitude_table_header << '\n' << rule << '\n';
    for (int n = 0; n < 5; ++n) {
        out << format_row(n) << "     ";
        if (n > 0)
            out << pad(printed_text(f, AnalysisValue::amp, n), 20) << right_aligned(printed_text(f, AnalysisValue::phi, n), 6);
        else
            out << printed_text(f, AnalysisValue::amp, n);
        out << '\n';
    }
    out << '\n';

    out << power_heading << '\n' << rule << '\n';
    out << pad(apparent_label, 22) << apparent_prefix << printed_text(f, AnalysisValue::s_app) << apparent_unit << '\n';
    out << pad(active_label, 22) << active_prefix << printed_text(f, AnalysisValue::p_act) << active_unit << '\n';
    out << pad(reactive_label, 22) << reactive_prefix << printed_text(f, AnalysisValue::q_react) << reactive_unit << '\n';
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
    try {
        if (const std::optional<StateFailure> failure = apply_state_steps(steps, s)) {
            err << failure->message << '\n';
            return failure->exit_code;
        }
    } catch (const Fault& e) {
        err << fault_report(e) << "\n";
        return exit_fault;
    }
    try {
        out << analysed(s);
    } catch (const Fault& e) {
        err << state_fault_message(steps, e, analysed) << "\n";
        return exit_fault;
    }
    return exit_ok;
}

}  // namespace lumira::cli
