#include "sheets_command.h"

#include <charconv>
#include <optional>
#include <vector>

#include "analyse.h"
#include "exercise/sheets.h"
#include "exercise/scorm_package.h"
#include "exercise/sheet_files.h"
#include "language/texts.h"
#include "model/number_format.h"
#include "parameter_options.h"
#include "state_options.h"
#include "language/fault_text.h"
#include "own_directory.h"

namespace lumira::cli {

namespace {

std::string with_option(std::string_view text, std::string_view option)
{
    std::string t(text);
    if (const std::size_t at = t.find("%1"); at != std::string::npos) t.replace(at, 2, option);
    return t;
}

int refuse(std::ostream& err, const std::string& message)
{
    err << terminal_lines(message) << '\n';
    return exit_usage;
}

template <typename T>
std::optional<T> whole_number(std::string_view text)
{
    T v{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

std::optional<long double> number(std::string_view text)
{
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

}  // namespace

bool wants_drawing(const std::vector<std::string>& args)
{
    for (const std::string& a : args)
        for (const std::string_view option : {"--out", "--solutions", "--moodle"})
            if (a == option || (a.starts_with(option) && a.size() > option.size() && a[option.size()] == '='))
                return true;
    return false;
}

std::string with_sheet_defaults(std::string_view usage)
{
    using namespace exercise;
    const std::string defaults[] = {
        format_shortest(default_spread_percent),    std::to_string(default_digits),
        format_shortest(default_band_from_percent), format_shortest(default_band_to_percent),
        format_shortest(default_tolerance_percent),
    };
    std::string t(usage);
    for (std::size_t n = 0; n < std::size(defaults); ++n) {
        const std::string mark = "%" + std::to_string(n + 1);
        if (const std::size_t at = t.find(mark); at != std::string::npos) t.replace(at, mark.size(), defaults[n]);
    }
    return t;
}

int run_sheets(const std::vector<std::string>& args, std::ostream&, std::ostream& err, const SheetPdfMaker* pdf)
{
    using namespace exercise;
    std::optional<int> count;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> scenario_path, csv_path, moodle_path, base, sheets_path, solutions_path, scorm_path,
        page_zip;
    std::optional<DriveChoice> drive;
    CsvForm csv_form = CsvForm::spreadsheet;
    ScormVersion scorm_version = ScormVersion::v1_2;
    std::vector<std::pair<Field, std::string>> ranges;
    long double spread = exercise::default_spread_percent;
    int digits = exercise::default_digits;
    long double band_from = exercise::default_band_from_percent, band_to = exercise::default_band_to_percent;
    long double tolerance = exercise::default_tolerance_percent;
    std::vector<Question> questions = default_questions();

    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        if ((a == "--out" || a == "--solutions") && !pdf) return refuse(err, texts::cli_sheets_not_yet + a);
        if (k + 1 == args.size()) {
            err << texts::cli_missing_value << a << '\n' << texts::cli_help_hint << '\n';
            return exit_usage;
        }
        const std::string& v = args[k + 1];
        const std::string bad_value = with_option(texts::cli_sheets_bad_number, a) + v;
        if (const std::optional<Field> field = parameter_field(a)) {
            ranges.emplace_back(*field, v);
        } else if (a == "--count") {
            count = whole_number<int>(v);
            if (!count) return refuse(err, texts::exercise_bad_count + v);
        } else if (a == "--seed") {
            seed = whole_number<std::uint64_t>(v);
            if (!seed) return refuse(err, texts::cli_sheets_bad_seed + v);
        } else if (a == "--digits") {
            const std::optional<int> d = whole_number<int>(v);
            if (!d) return refuse(err, texts::exercise_bad_digits + v);
            digits = *d;
        } else if (a == "--spread") {
            const std::optional<long double> p = number(v);
            if (!p || *p < 0 || *p > 100) return refuse(err, bad_value);
            spread = *p;
        } else if (a == "--tolerance") {
            const std::optional<long double> p = number(v);
            if (!p || *p < 0 || *p > 100) return refuse(err, bad_value);
            tolerance = *p;
        } else if (a == "--distortion-band") {
            const std::size_t colon = v.find(':');
            const std::optional<long double> from = number(std::string_view(v).substr(0, colon));
            const std::optional<long double> to =
                colon == std::string::npos ? std::nullopt : number(std::string_view(v).substr(colon + 1));
            if (!from || !to) return refuse(err, texts::exercise_bad_band + v);
            band_from = *from;
            band_to = *to;
        } else if (a == "--drive") {
            if (v == "sin") drive = DriveChoice::sine;
            else if (v == "cos") drive = DriveChoice::cosine;
            else if (v == "mixed") drive = DriveChoice::mixed;
            else return refuse(err, texts::cli_sheets_bad_drive + v);
        } else if (a == "--questions") {
            std::string bad;
            std::optional<std::vector<Question>> q = parse_questions(v, bad);
            if (!q) return refuse(err, texts::cli_sheets_bad_questions + bad);
            questions = std::move(*q);
        } else if (a == "--scenario") {
            scenario_path = v;
        } else if (a == "--out") {
            sheets_path = v;
        } else if (a == "--solutions") {
            solutions_path = v;
        } else if (a == "--csv") {
            csv_path = v;
        } else if (a == "--csv-format") {
            if (v == "spreadsheet") csv_form = CsvForm::spreadsheet;
            else if (v == "machine") csv_form = CsvForm::machine;
            else return refuse(err, texts::cli_sheets_bad_csv_format + v);
        } else if (a == "--moodle") {
            moodle_path = v;
        } else if (a == "--base") {
            base = v;
        } else if (a == "--scorm") {
            scorm_path = v;
        } else if (a == "--page") {
            page_zip = v;
        } else if (a == "--scorm-version") {
            if (v == "1.2") scorm_version = ScormVersion::v1_2;
            else if (v == "2004") scorm_version = ScormVersion::v2004;
            else return refuse(err, texts::cli_sheets_bad_scorm_version + v);
        } else {
            err << texts::cli_unknown_option << a << '\n' << texts::cli_help_hint << '\n';
            return exit_usage;
        }
        ++k;
    }
    if (!count) return refuse(err, with_option(texts::cli_sheets_missing, "--count"));
    if (!seed) return refuse(err, with_option(texts::cli_sheets_missing, "--seed"));
    if (!csv_path && !moodle_path && !sheets_path && !solutions_path && !scorm_path)
        return refuse(err, std::string(texts::cli_sheets_no_output));

    try {
        // The base state: the defaults or a scenario file; every value ± spread around it.
        Scenario base_state;
        if (scenario_path) {
            if (const std::optional<StateFailure> failure = apply_state_steps({scenario_step(*scenario_path)}, base_state)) {
                err << failure->message << '\n';
                return failure->exit_code;
            }
        }
        SheetRequest request;
        request.count = *count;
        request.seed = *seed;
        request.base = base_state.model;
        request.base_drive = base_state.drive_item;
        request.ranges = std::move(ranges);
        request.spread_percent = spread;
        request.drive = drive;
        request.digits = digits;
        request.band_from_percent = band_from;
        request.band_to_percent = band_to;
        request.questions = std::move(questions);
        request.tolerance_percent = tolerance;
        request.link_base = base;
        request.csv_path = csv_path;
        request.csv_form = csv_form;
        request.moodle_path = moodle_path;
        request.sheets_path = sheets_path;
        request.solutions_path = solutions_path;
        request.scorm_path = scorm_path;
        request.scorm_version = scorm_version;
        request.page_zip = page_zip ? page_zip : scorm_path ? find_page_zip(own_directory()) : std::nullopt;

        // Every file is made before any is written.
        const SheetRun run = make_sheet_files(request, pdf);
        if (const SheetRefusal* refusal = std::get_if<SheetRefusal>(&run))
            return refuse(err, refusal->link_base ? option_message("--base", refusal->message) : refusal->message);
        if (const std::optional<std::string> failed = write_sheet_files(std::get<std::vector<SheetFile>>(run))) {
            err << *failed << '\n';
            return exit_not_written;
        }
    } catch (const Fault& e) {
        err << fault_report(e) << '\n';
        return exit_fault;
    }
    return exit_ok;
}

}  // namespace lumira::cli
