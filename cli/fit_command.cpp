#include "fit_command.h"

#include <optional>
#include <string_view>

#include "analyse.h"
#include "files/atomic_file.h"
#include "fit/polynomial_fit.h"
#include "model/number_format.h"
#include "language/texts.h"
#include "parameter_options.h"
#include "scenario/scenario.h"

namespace lumira::cli {

namespace {

struct FitArgs {
    std::string file;
    int degree = default_fit_degree;
    bool json = false;
    std::optional<std::string> scenario_out;
};

int fit_usage_error(std::ostream& err, std::string_view text, std::string_view arg)
{
    err << text << arg << '\n' << texts::cli_help_hint << '\n';
    return exit_usage;
}

std::string placed(std::string_view text, std::string_view a, std::string_view b = {})
{
    std::string t(text);
    if (const std::size_t at = t.find("%1"); at != std::string::npos) t.replace(at, 2, a);
    if (const std::size_t at = t.find("%2"); at != std::string::npos) t.replace(at, 2, b);
    return t;
}

std::optional<int> read_fit_args(const std::vector<std::string>& args, FitArgs& fa, std::ostream& err)
{
    bool have_file = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        if (a == "--json") {
            fa.json = true;
            continue;
        }
        if (a == "--degree" || a == "--scenario-out") {
            if (k + 1 == args.size()) return fit_usage_error(err, texts::cli_missing_value, a);
            const std::string& value = args[++k];
            if (a == "--scenario-out") {
                fa.scenario_out = value;
            } else if (value.size() == 1 && value[0] >= '0' + min_fit_degree && value[0] <= '0' + max_fit_degree) {
                fa.degree = value[0] - '0';
            } else {
                err << texts::cli_fit_bad_degree << value << '\n';
                return exit_usage;
            }
            continue;
        }
        if (a.size() > 1 && a.front() == '-') return fit_usage_error(err, texts::cli_unknown_option, a);
        if (have_file) return fit_usage_error(err, texts::cli_fit_second_file, a);
        fa.file = a;
        have_file = true;
    }
    if (!have_file || fa.file.empty()) {
        err << texts::cli_fit_missing_file << '\n' << texts::cli_help_hint << '\n';
        return exit_usage;
    }
    return std::nullopt;
}

void print_fit_text(const PolynomialFit& fit, const std::vector<MeasuredPoint>& points, std::ostream& out)
{
    for (std::size_t j = 0; j < fit.c.size(); ++j) out << 'C' << j << " = " << format_round_trip(fit.c[j]) << '\n';
    out << texts::fit_out_degree << fit.degree << '\n';
    out << texts::fit_out_points << points.size() << '\n';
    out << texts::fit_out_r_squared << format_round_trip(fit.r_squared) << '\n';
    // The point's u as the shortest text that reads back: a typed 0,7000 is "0.7", not the
    // 21 digits of the nearest long double.
    out << placed(texts::fit_out_largest, format_round_trip(fit.residuals[fit.largest]),
                  format_shortest(points[fit.largest].u))
        << '\n';
    out << texts::fit_out_condition << format_round_trip(fit.condition) << '\n';
    out << fit_verdict(fit) << '\n';
}

// Keys and numbers are the same in every language; the coefficients are the entry texts.
void print_fit_json(const PolynomialFit& fit, const std::vector<MeasuredPoint>& points, std::ostream& out)
{
    out << "{\n";
    for (std::size_t j = 0; j < fit.c.size(); ++j) out << "  \"c" << j << "\": " << format_round_trip(fit.c[j]) << ",\n";
    out << "  \"degree\": " << fit.degree << ",\n";
    out << "  \"points\": " << points.size() << ",\n";
    out << "  \"r_squared\": " << format_round_trip(fit.r_squared) << ",\n";
    out << "  \"largest_residual\": " << format_round_trip(fit.residuals[fit.largest]) << ",\n";
    out << "  \"largest_residual_u\": " << format_round_trip(points[fit.largest].u) << ",\n";
    out << "  \"condition\": " << format_round_trip(fit.condition) << ",\n";
    out << "  \"residual_share\": " << format_round_trip(fit.residual_share) << ",\n";
    out << "  \"poor\": " << (fit.poor ? "true" : "false") << ",\n";
    out << "  \"residuals\": [";
    for (std::size_t k = 0; k < fit.residuals.size(); ++k) out << (k ? ", " : "") << format_round_trip(fit.residuals[k]);
    out << "]\n}\n";
}

}  // namespace

int run_fit(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    FitArgs fa;
    if (const std::optional<int> refused = read_fit_args(args, fa, err)) return *refused;

    const bool from_stdin = fa.file == "-";
    const PointsRead read = from_stdin ? read_points_stream(in) : read_points_file(fa.file);
    if (const auto* refusal = std::get_if<PointsRefusal>(&read)) {
        const std::string source = from_stdin ? std::string(texts::cli_fit_standard_input) : fa.file;
        err << placed(texts::cli_fit_not_read, source) << points_refusal_message(*refusal) << '\n';
        return exit_usage;
    }
    const std::vector<MeasuredPoint>& points = std::get<std::vector<MeasuredPoint>>(read);

    const FitOutcome outcome = fit_polynomial(points, fa.degree);
    if (const auto* refusal = std::get_if<FitRefusal>(&outcome)) {
        err << texts::cli_fit_not_fitted << refusal->reason << '\n';
        return exit_usage;
    }
    const PolynomialFit& fit = std::get<PolynomialFit>(outcome);
    if (fa.json)
        print_fit_json(fit, points, out);
    else
        print_fit_text(fit, points, out);

    if (fa.scenario_out) {
        Scenario s;
        s.model = with_fitted_coefficients(s.model, fit);
        if (const std::optional<WriteFailure> failure = write_file_atomically(*fa.scenario_out, scenario_text(s))) {
            err << terminal_lines(scenario_not_saved_message(*fa.scenario_out, failure->reason())) << '\n';
            return exit_not_written;
        }
    }
    return exit_ok;
}

}  // namespace lumira::cli
