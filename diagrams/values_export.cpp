#include "values_export.h"

#include <array>
#include <sstream>
#include <string_view>

#include "model/entry_check.h"
#include "model/fourier.h"
#include "model/number_format.h"
#include "model/printed_values.h"
#include "model/power_split.h"
#include "language/spreadsheet_csv.h"
#include "language/texts.h"
#include "time_diagrams.h"

namespace lumira {

namespace {

struct ParameterRow {
    std::string_view name;
    Field field;
    Text unit;
};

constexpr ParameterRow parameter_rows[] = {
    {"Uo", Field::u0, texts::label_volt}, {"U1", Field::u1, texts::label_volt}, {"C0", Field::c0, texts::unit_c0},
    {"C1", Field::c1, texts::unit_c1},    {"C2", Field::c2, texts::unit_c2},    {"C3", Field::c3, texts::unit_c3},
    {"C4", Field::c4, texts::unit_c4},
};

Real value_of(Params p, Field f) { return parameter_of(p, f); }

std::string_view drive_name(int drive_item) { return is_sine_drive(drive_item) ? "sin" : "cos"; }

struct Analysis {
    Real u_eff;
    Fourier f;
};

Analysis analyse(const Params& p, int drive_item)
{
    Analysis a{u_eff_of(p), {}};
    fourier_analysis_values(p, drive_item, a.u_eff, a.f);
    return a;
}

}  // namespace

std::string values_text(const Params& p, int drive_item)
{
    using namespace texts;
    const Analysis a = analyse(p, drive_item);
    const Fourier& f = a.f;
    std::ostringstream out;
    for (const ParameterRow& r : parameter_rows)
        out << r.name << '\t' << format_e5_typed(value_of(p, r.field)) << '\t' << r.unit << '\n';
    out << values_drive << '\t' << (is_sine_drive(drive_item) ? drive_sine : drive_cosine) << '\n';
    out << values_u_eff << '\t' << printed_drive_text(p, DriveValue::u_eff) << '\t' << label_volt << "\n\n";

    out << values_heading << '\n';
    out << rms_label << '\t' << printed_text(f, AnalysisValue::i_eff) << '\t' << unit_ampere.substr(1) << '\n';
    out << dc_label << '\t' << printed_text(f, AnalysisValue::dc) << '\t' << unit_ampere.substr(1) << '\n';
    out << distortion_label << '\t';
    if (f.dist_factor)
        out << right_aligned(printed_text(f, AnalysisValue::distortion_percent), 5) << '\t' << percent << '\n';
    else
        out << distortion_undefined << '\n';

    out << '\n' << fourier_heading << '\n' << values_column_n << '\t' << values_column_a << '\t' << values_column_b << '\n';
    for (int n = 0; n <= 4; ++n) {
        out << n << '\t' << printed_text(f, AnalysisValue::a, n);
        if (n > 0) out << '\t' << printed_text(f, AnalysisValue::b, n);
        out << '\n';
    }
    out << '\n' << values_column_n << '\t' << values_column_amp << '\t' << values_column_phi << '\n';
    for (int n = 0; n <= 4; ++n) {
        out << n << '\t' << printed_text(f, AnalysisValue::amp, n);
        if (n > 0) out << '\t' << right_aligned(printed_text(f, AnalysisValue::phi, n), 6);
        out << '\n';
    }

    out << '\n' << power_heading << '\n';
    out << apparent_label << '\t' << printed_text(f, AnalysisValue::s_app) << '\t' << apparent_unit.substr(1) << '\n';
    out << active_label << '\t' << printed_text(f, AnalysisValue::p_act) << '\t' << active_unit.substr(1) << '\n';
    out << reactive_label << '\t' << printed_text(f, AnalysisValue::q_react) << '\t' << reactive_unit.substr(1) << '\n';
    return out.str();
}

std::string samples_csv(const Params& p, int drive_item, int n, CsvForm form)
{
    const bool machine = form == CsvForm::machine;
    const std::string separator = csv_separator(form);
    auto number = [&](Real v) { return machine ? format_shortest(v) : spreadsheet_number(v); };
    std::ostringstream out;
    if (machine) {
        for (const ParameterRow& r : parameter_rows) out << r.name << '/' << r.unit << ',';
        out << "drive\n";
    } else {
        out << spreadsheet_bom;
        for (std::size_t i = 0; i < parameter_names.size(); ++i) out << csv_field(parameter_heading(i), separator) << separator;
        out << csv_field(texts::values_drive.str(), separator) << '\n';
    }
    for (const ParameterRow& r : parameter_rows) out << number(value_of(p, r.field)) << separator;
    out << drive_name(drive_item) << '\n';
    out << "t/T" << separator << "u/V" << separator << "i/A\n";
    const Real two_pi = Real(2.0L) * pi;
    for (int k = 0; k < n; ++k) {
        const Real t = Real(k) / Real(n - 1);
        // At the quarter periods (4k a multiple of n − 1) the drive's factor is exact, 0 or ±1:
        // a computed sin(π) is not 0 and made u(T/2) = 1.9999999999999999998 of a typed Uo = 2.
        const long long quarters = 4LL * k;
        const Real u = quarters % (n - 1) == 0
                           ? Real(quarter_drive_factor(drive_item, static_cast<int>(quarters / (n - 1) % 4))) * p.u1 + p.u0
                           : drive_voltage(p, drive_item, two_pi * t);
        out << number(t) << separator << number(u) << separator << number(i_of_u(p, u)) << '\n';
    }
    return out.str();
}

std::string analysis_json(const Params& p, int drive_item, std::string_view scenario, std::string (*number_text)(Real))
{
    const Analysis a = analyse(p, drive_item);
    const Fourier& f = a.f;
    std::ostringstream out;
    auto array = [&](const char* key, const std::array<Real, 5>& v) {
        out << "  \"" << key << "\": [";
        for (int k = 0; k < 5; ++k) out << (k ? ", " : "") << number_text(v[k]);
        out << "],\n";
    };
    auto number = [&](const char* key, Real v, bool last = false) {
        out << "  \"" << key << "\": " << number_text(v) << (last ? "\n" : ",\n");
    };
    out << "{\n";
    array("a", f.a_n);
    array("b", f.b_n);
    array("amp", f.amp_n);
    array("phi", f.phi_n);
    number("i_eff", f.i_eff);
    number("dc", f.a_n[0]);
    if (f.dist_factor)
        number("dist_factor", *f.dist_factor);
    else
        out << "  \"dist_factor\": null,\n";
    number("u_eff", a.u_eff);
    number("s", f.s_app);
    number("p", f.p_act);
    number("q", f.q_react);
    number("u_min", u_min_of(p));
    number("u_max", u_max_of(p));
    // The power split after DIN 40110-1, after the keys that were there before it.
    const PowerSplit split = power_split(p, drive_item, f);
    auto optional = [&](const char* key, const std::optional<Real>& v, bool last = false) {
        if (v)
            number(key, *v, last);
        else
            out << "  \"" << key << "\": null" << (last ? "\n" : ",\n");
    };
    number("p0", split.p0);
    number("p1", split.p1);
    number("q1", split.q1);
    number("d", split.d);
    optional("lambda", split.lambda);
    optional("cos_phi1", split.cos_phi1);
    optional("thd_f", split.thd_f);
    out << "  \"ac_share\": [";
    for (int k = 0; k < 5; ++k) out << (k ? ", " : "") << number_text(split.ac_share[k]);
    out << (scenario.empty() ? "]\n" : "],\n");
    if (!scenario.empty()) {
        // The file's object, indented one level deeper, without its final line break.
        if (scenario.back() == '\n') scenario.remove_suffix(1);
        out << "  \"scenario\": ";
        for (char c : scenario) {
            out << c;
            if (c == '\n') out << "  ";
        }
        out << '\n';
    }
    out << "}\n";
    return out.str();
}

}  // namespace lumira
