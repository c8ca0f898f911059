#include "values_export.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "diagrams/text_builder.h"
#include "model/entry_check.h"
#include "model/fourier.h"
#include "model/number_format.h"
#include "model/printed_values.h"
#include "model/power_split.h"
#include "language/spreadsheet_csv.h"
#include "language/texts.h"
#include "result_table.h"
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

// A whole analysis with its power split, for the reference beside the current state. Held in
// place: the results refer to its members.
struct Analysed {
    Params p;
    int drive_item;
    Analysis a;
    std::optional<PowerSplit> split;
    Analysed(const Params& params, int drive) : p(params), drive_item(drive), a(analyse(params, drive))
    {
        split = power_split(p, drive_item, a.f);
    }
    Analysed(const Analysed&) = delete;
    AnalysisResults results() const { return {p, drive_item, a.u_eff, a.f, &*split}; }
};

// A difference current − reference, where both are defined.
std::optional<Real> difference_of(const std::optional<Real>& current, const std::optional<Real>& reference)
{
    if (!current || !reference) return std::nullopt;
    return *current - *reference;
}

// The reference's block of the values text: the parameters, the drive and the panels' rows, each
// current, reference, difference and unit.
void compared_values_text(TextBuilder& out, const Params& p, int drive_item, const ComparedState& reference)
{
    using namespace texts;
    const Analysed now(p, drive_item), then(reference.model, reference.drive_item);
    const AnalysisResults r = now.results(), q = then.results();
    const auto e5 = [](Real v) {
        std::string s = format_e5(v);
        return s.substr(s.find_first_not_of(' '));
    };
    out << '\n' << values_reference_heading << '\n';
    out << values_reference_columns << '\n';
    for (const ParameterRow& row : parameter_rows) {
        const Real a = value_of(p, row.field), b = value_of(reference.model, row.field);
        out << row.name << "\t\t" << format_e5_typed(a) << '\t' << format_e5_typed(b) << '\t' << e5(a - b) << '\t' << row.unit
            << '\n';
    }
    const auto drive = [](int item) { return is_sine_drive(item) ? drive_sine : drive_cosine; };
    out << values_drive << "\t\t" << drive(drive_item) << '\t' << drive(reference.drive_item) << '\n';
    const auto line = [&](const ResultRow& row, int n, bool harmonic) {
        out << row.label << '\t';
        if (harmonic) out << n;
        for (const AnalysisResults* x : {&r, &q}) out << '\t' << (is_defined(row, *x, n) ? row.text(*x, n) : std::string(row.undefined));
        out << '\t';
        if (const std::optional<Real> d = result_difference(row, r, q, n)) out << e5(*d);
        std::string_view unit = row.unit;
        if (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
        if (!harmonic) out << '\t' << unit;
        out << '\n';
    };
    line(result_row(ResultKey::u_eff), 0, false);
    for (ResultPlace place : {ResultPlace::values, ResultPlace::coefficients, ResultPlace::amplitudes, ResultPlace::powers})
        for (const ResultRow& row : result_rows()) {
            if (row.place != place) continue;
            if (!has_harmonics(row))
                line(row, 0, false);
            else
                for (int n = row.first_harmonic; n <= 4; ++n) line(row, n, true);
        }
}

// The members of one object of results under their JSON keys, each value from `value`, at the
// indent of `indent`; a harmonic's row an array of its five values.
template <class Value>
void json_members(TextBuilder& out, std::string_view indent, Value value, std::string (*number_text)(Real))
{
    const auto text = [&](const std::optional<Real>& v) { return v ? number_text(*v) : std::string("null"); };
    bool first = true;
    for (const ResultRow& row : result_rows()) {
        if (row.json_key.empty()) continue;
        out << (first ? "" : ",\n") << indent << '"' << row.json_key << "\": ";
        first = false;
        if (has_harmonics(row)) {
            out << '[';
            for (int k = 0; k < 5; ++k) out << (k ? ", " : "") << text(value(row, k));
            out << ']';
        } else {
            out << text(value(row, 0));
        }
    }
    out << '\n';
}

}  // namespace

std::string values_text(const Params& p, int drive_item, const std::optional<ComparedState>& reference)
{
    using namespace texts;
    const Analysis a = analyse(p, drive_item);
    const Fourier& f = a.f;
    TextBuilder out;
    for (const ParameterRow& r : parameter_rows)
        out << r.name << '\t' << format_e5_typed(value_of(p, r.field)) << '\t' << r.unit << '\n';
    out << values_drive << '\t' << (is_sine_drive(drive_item) ? drive_sine : drive_cosine) << '\n';
    out << values_u_eff << '\t' << printed_drive_text(p, DriveValue::u_eff) << '\t' << label_volt << "\n\n";

    const AnalysisResults r{p, drive_item, a.u_eff, f};
    // A labelled value: its number and unit in columns of their own.
    const auto values = [&](ResultPlace place) {
        for (const ResultRow& row : result_rows()) {
            if (row.place != place) continue;
            out << row.label << '\t';
            if (!is_defined(row, r)) {
                out << row.undefined << '\n';
                continue;
            }
            std::string_view unit = row.unit;
            if (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
            out << result_number(row, r) << '\t' << unit << '\n';
        }
    };
    // A table: the column n, then a column for each row of the place.
    const auto table = [&](ResultPlace place) {
        out << values_column_n;
        for (const ResultRow& row : result_rows())
            if (row.place == place) out << '\t' << row.label;
        out << '\n';
        for (int n = 0; n <= 4; ++n) {
            out << n;
            for (const ResultRow& row : result_rows())
                if (row.place == place && n >= row.first_harmonic) out << '\t' << result_number(row, r, n);
            out << '\n';
        }
    };

    out << values_heading << '\n';
    values(ResultPlace::values);
    out << '\n' << fourier_heading << '\n';
    table(ResultPlace::coefficients);
    out << '\n';
    table(ResultPlace::amplitudes);
    out << '\n' << power_heading << '\n';
    values(ResultPlace::powers);
    if (reference) compared_values_text(out, p, drive_item, *reference);
    return out.str();
}

std::string samples_csv(const Params& p, int drive_item, int n, CsvForm form, const std::optional<ComparedState>& reference)
{
    const bool machine = form == CsvForm::machine;
    const std::string separator = csv_separator(form);
    auto number = [&](Real v) { return machine ? format_shortest(v) : spreadsheet_number(v); };
    TextBuilder out;
    // The headings of the parameters and the drive: the state's, then with a reference its own
    // after a prefix.
    const auto headings = [&](std::string_view prefix) {
        if (machine) {
            for (const ParameterRow& r : parameter_rows) out << prefix << r.name << '/' << r.unit << ',';
            out << prefix << "drive";
        } else {
            const std::string words = prefix.empty() ? std::string() : std::string(texts::values_reference_prefix);
            for (std::size_t i = 0; i < parameter_names.size(); ++i)
                out << csv_field(words + parameter_heading(i), separator) << separator;
            out << csv_field(words + std::string(texts::values_drive), separator);
        }
    };
    if (!machine) out << spreadsheet_bom;
    headings({});
    if (reference) {
        out << separator;
        headings("ref_");
    }
    out << '\n';
    const auto parameters = [&](const Params& q, int drive) {
        for (const ParameterRow& r : parameter_rows) out << number(value_of(q, r.field)) << separator;
        out << drive_name(drive);
    };
    parameters(p, drive_item);
    if (reference) {
        out << separator;
        parameters(reference->model, reference->drive_item);
    }
    out << '\n';
    out << "t/T" << separator << "u/V" << separator << "i/A";
    if (reference) out << separator << "u_ref/V" << separator << "i_ref/A" << separator << "i-i_ref/A";
    out << '\n';
    const Real two_pi = Real(2.0L) * pi;
    for (int k = 0; k < n; ++k) {
        const Real t = Real(k) / Real(n - 1);
        // At the quarter periods (4k a multiple of n − 1) the drive's factor is exact, 0 or ±1:
        // a computed sin(π) is not 0 and made u(T/2) = 1.9999999999999999998 of a typed Uo = 2.
        const long long quarters = 4LL * k;
        const auto voltage = [&](const Params& q, int drive) {
            return quarters % (n - 1) == 0
                       ? Real(quarter_drive_factor(drive, static_cast<int>(quarters / (n - 1) % 4))) * q.u1 + q.u0
                       : drive_voltage(q, drive, two_pi * t);
        };
        const Real u = voltage(p, drive_item), i = i_of_u(p, u);
        out << number(t) << separator << number(u) << separator << number(i);
        if (reference) {
            const Real u_ref = voltage(reference->model, reference->drive_item), i_ref = i_of_u(reference->model, u_ref);
            out << separator << number(u_ref) << separator << number(i_ref) << separator << number(i - i_ref);
        }
        out << '\n';
    }
    return out.str();
}

std::string analysis_json(const Params& p, int drive_item, std::string_view scenario, std::string (*number_text)(Real),
                          const std::optional<ComparedState>& reference)
{
    const Analysis a = analyse(p, drive_item);
    const Fourier& f = a.f;
    TextBuilder out;
    AnalysisResults r{p, drive_item, a.u_eff, f};
    // The power split is computed where its rows begin, after the values before them.
    std::optional<PowerSplit> split;
    const std::span<const ResultRow> rows = result_rows();
    const ResultRow* last = nullptr;
    for (const ResultRow& row : rows)
        if (!row.json_key.empty()) last = &row;
    out << "{\n";
    for (const ResultRow& row : rows) {
        if (row.json_key.empty()) continue;
        if (row.place == ResultPlace::power_split && !split) {
            split = power_split(p, drive_item, f);
            r.split = &*split;
        }
        out << "  \"" << row.json_key << "\": ";
        if (has_harmonics(row)) {
            out << '[';
            for (int k = 0; k < 5; ++k) out << (k ? ", " : "") << number_text(*row.value(r, k));
            out << ']';
        } else if (const std::optional<Real> v = row.value(r, 0)) {
            out << number_text(*v);
        } else {
            out << "null";
        }
        out << (&row == last && scenario.empty() && !reference ? "\n" : ",\n");
    }
    if (reference) {
        const Analysed now(p, drive_item), then(reference->model, reference->drive_item);
        const AnalysisResults current = now.results(), kept = then.results();
        out << "  \"reference\": {\n";
        json_members(out, "    ", [&](const ResultRow& row, int k) { return row.value(kept, k); }, number_text);
        out << "  },\n  \"difference\": {\n";
        json_members(
            out, "    ", [&](const ResultRow& row, int k) { return difference_of(row.value(current, k), row.value(kept, k)); },
            number_text);
        out << (scenario.empty() ? "  }\n" : "  },\n");
    }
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
