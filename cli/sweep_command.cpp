/*
 * Varies one parameter over a range and gives the results as CSV, JSON, a picture or, with none of
 * these asked for, a text summary. The options are read and the range checked before the state is
 * applied. The CSV rows are made from the checked range, in threads when there are many points,
 * while the picture and the summary use a computed Sweep. The outputs are held as strings until
 * all are complete, then go out in the order CSV, picture, JSON or summary.
 */
#include "sweep_command.h"

#include <algorithm>
#include <optional>
#include <thread>

#include "analyse.h"
#include "command_options.h"
#include "diagrams/colours.h"
#include "diagrams/reference.h"
#include "diagrams/svg_canvas.h"
#include "diagrams/sweep.h"
#include "diagrams/sweep_picture.h"
#include "files/atomic_file.h"
#include "files/file_extension.h"
#include "language/fault_text.h"
#include "language/filled.h"
#include "language/texts.h"
#include "model/number_format.h"
#include "state_options.h"

namespace lumira::cli {

namespace {

// The CSV's rows, shared among up to four threads in blocks of points; each block's text is
// the same whichever thread writes it, so the file is too.
std::string sweep_rows_in_threads(const CheckedSweepRange& range, const std::vector<SweepResult>& results, const Scenario& s,
                                  CsvForm form)
{
    const long long points = range.range.points;
    // hardware_concurrency may return 0 when the number is unknown; max turns that into 1, while
    // 16 cores are cut to 4.
    const unsigned cores = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    // Under 20000 points there is a single block, so no thread is started.
    const long long blocks = points < 20000 ? 1 : static_cast<long long>(cores);
    std::vector<std::string> parts(static_cast<std::size_t>(blocks));
    const auto block = [&](long long b) {
        // Each block ends where the next begins, so no point is missed or doubled: 20001 points in
        // 4 blocks split at 5000, 10000 and 15000, and the last block takes 5001. Each thread
        // writes only its own element of parts, which is not resized meanwhile, so no lock is
        // needed.
        parts[static_cast<std::size_t>(b)] =
            sweep_csv_rows(range, results, s.model, s.drive_item, form, points * b / blocks, points * (b + 1) / blocks);
    };
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread does block 0 itself.
    for (long long b = 1; b < blocks; ++b) threads.emplace_back(block, b);
    block(0);
    // The threads use this function's variables by reference, so they must end before the parts
    // are put together and the function returns.
    for (std::thread& t : threads) t.join();
    std::string out;
    std::size_t size = 0;
    for (const std::string& p : parts) size += p.size();
    out.reserve(size);
    for (const std::string& p : parts) out += p;
    return out;
}

// Each result's smallest and largest value and where, a line each, in the words of the picture's description.
std::string sweep_summary(const Sweep& sweep, const Scenario& s)
{
    const bool split = sweep_needs_split(sweep.results);
    const auto where = [&](long long point) {
        return std::string(sweep_parameter_name(sweep.range.range.over)) + " = " + sweep.points[std::size_t(point)].text + " " +
               std::string(sweep_parameter_unit(sweep.range.range.over));
    };
    std::string out;
    for (std::size_t j = 0; j < sweep.results.size(); ++j) {
        const SweepResult& r = sweep.results[j];
        const std::string name = sweep_result_name(r), unit = sweep_result_unit(r);
        // A negative point marks a result without an extreme; going on would use it as an index
        // into the points.
        if (sweep.minimum[j].point < 0) {
            out += filled(texts::sweep_describe_none, {name}) + "\n";
            continue;
        }
        // Analyses the extreme's point again to get its value as text, on the state the sweep
        // gives for that point.
        const auto value = [&](long long point) {
            const PointAnalysis a = analyse_point(sweep_point_state(sweep, s.model, point), s.drive_item, split);
            return sweep_text(r, a) + (unit.empty() ? "" : " " + unit);
        };
        out += filled(texts::sweep_describe_extremes, {name, value(sweep.minimum[j].point), where(sweep.minimum[j].point),
                                                        value(sweep.maximum[j].point), where(sweep.maximum[j].point)}) +
               "\n";
    }
    return out;
}

// The picture by the extension: SVG here, PNG and PDF by the maker; nothing where it failed.
std::optional<std::string> sweep_picture(const Sweep& sweep, const Scenario& s, const std::string& extension, SweepPictureMaker maker)
{
    ProgramState state;
    state.model = s.model;
    state.drive_item = s.drive_item;
    state.flags = s.flags;
    // Receives the flags copied just above, so it has to come after that assignment.
    set_colours(state.flags, state.colours);
    // A reference whose analysis faults is not marked; the sweep itself stands.
    if (s.reference) try {
            state.reference = make_reference(s.reference->model, s.reference->drive_item);
        } catch (const Fault&) {
        }
    const SweepMark mark = sweep_mark(sweep, s.model, s.drive_item);
    // Without a maker the formats other than SVG give nothing, which run_sweep reports as not
    // written.
    if (extension != "svg") return maker ? maker(state, sweep, mark, extension) : std::nullopt;
    const SweepLayout L = sweep_layout({}, static_cast<int>(sweep.results.size()));
    SvgCanvas svg(L.width, L.height);
    svg.set_title(texts::sweep_title);
    const std::optional<SweepMark> reference = reference_sweep_mark(sweep, state);
    // The reference is optional: a null pointer is passed when there is no mark for it.
    draw_sweep(svg, state, sweep, mark, {}, reference ? &*reference : nullptr);
    return svg.str();
}

}  // namespace

// The first --out that has a path decides. substr(6) skips the six characters of "--out="; an
// --out as the last word has no path and is passed over.
bool sweep_wants_drawing(const std::vector<std::string>& args)
{
    for (std::size_t k = 0; k < args.size(); ++k) {
        std::string path;
        if (args[k] == "--out" && k + 1 < args.size()) path = args[k + 1];
        else if (args[k].starts_with("--out=")) path = args[k].substr(6);
        else continue;
        const std::string ext = lower_extension(path);
        return ext == "png" || ext == "pdf";
    }
    return false;
}

int run_sweep(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, SweepPictureMaker maker)
{
    std::vector<StateStep> steps;
    std::optional<Field> over;
    // Kept as text while the options are read; the range and the number of points are checked
    // together afterwards.
    std::optional<std::string> from, to, csv_path, out_path, points_text;
    std::vector<SweepResult> results = default_sweep_results();
    bool json = false;
    CsvForm form = CsvForm::machine;
    // The handlers' result for an accepted value; a string in its place is the refusal message.
    const auto none = [] { return std::optional<std::string>(); };
    const std::vector<CommandOption> own = {
        {"--over", true,
         [&](const std::string& v) -> std::optional<std::string> {
             over = sweep_parameter_of_id(v);
             if (!over) return option_message("--over", std::string(texts::cli_sweep_bad_over) + v);
             return std::nullopt;
         }},
        {"--from", true, [&](const std::string& v) { from = v; return none(); }},
        {"--to", true, [&](const std::string& v) { to = v; return none(); }},
        {"--n", true, [&](const std::string& v) { points_text = v; return none(); }},
        {"--results", true,
         [&](const std::string& v) -> std::optional<std::string> {
             const std::optional<std::vector<SweepResult>> list = sweep_results_of_list(v);
             if (!list) return option_message("--results", std::string(texts::cli_sweep_bad_results) + v);
             results = *list;
             return std::nullopt;
         }},
        {"--csv", true, [&](const std::string& v) { csv_path = v; return none(); }},
        {"--csv-format", true,
         [&](const std::string& v) -> std::optional<std::string> {
             if (v == "machine") form = CsvForm::machine;
             else if (v == "spreadsheet") form = CsvForm::spreadsheet;
             else return option_message("--csv-format", std::string(texts::cli_sheets_bad_csv_format) + v);
             return std::nullopt;
         }},
        {"--json", false, [&](const std::string&) { json = true; return none(); }},
        {"--out", true,
         [&](const std::string& v) -> std::optional<std::string> {
             const std::string ext = lower_extension(v);
             // Refused while the options are read, so out_path, once set, has one of the three
             // extensions that sweep_picture chooses by.
             if (ext != "svg" && ext != "png" && ext != "pdf") return option_message("--out", std::string(texts::cli_sweep_bad_out) + v);
             out_path = v;
             return std::nullopt;
         }},
    };
    if (const std::optional<std::string> refused =
            read_command_options(args, own, {.display_flags = true, .help_hint = texts::cli_help_hint}, steps)) {
        err << *refused << '\n';
        return exit_usage;
    }
    if (!over || !from || !to || !points_text) {
        err << texts::cli_sweep_missing << '\n' << texts::cli_help_hint << '\n';
        return exit_usage;
    }
    // The number of points: digits only, 2 … max_sweep_points.
    int points = 0;
    // Nine digits give at most 999999999, which fits a 32-bit int, so stoi cannot overflow. Any
    // other text, such as "+5" or "1e3", becomes -1, which lies below the smallest number allowed
    // and is left to the range check to refuse.
    if (points_text->empty() || points_text->size() > 9 || points_text->find_first_not_of("0123456789") != std::string::npos) {
        points = -1;
    } else {
        points = std::stoi(*points_text);
    }
    const auto checked = check_sweep_range({*over, *from, *to, points});
    if (const auto* refusal = std::get_if<SweepRangeRefusal>(&checked)) {
        // The refusal's part says which input was at fault: 0 the start, 1 the end, otherwise the
        // number of points.
        const char* option = refusal->part == 0 ? "--from" : refusal->part == 1 ? "--to" : "--n";
        err << option_message(option, refusal->message) << '\n';
        return refusal->part == 2 ? exit_usage : exit_refused;
    }
    const CheckedSweepRange& range = std::get<CheckedSweepRange>(checked);

    Scenario s;
    if (const std::optional<int> refused = read_state(steps, s, err)) return *refused;

    // Every output is made before any is written: a fault writes nothing.
    std::string csv, json_text, picture, summary;
    try {
        if (csv_path) csv = sweep_csv_head(range, results, s.model, s.drive_item, form) + sweep_rows_in_threads(range, results, s, form);
        if (json) json_text = sweep_json(range, results, s.model, s.drive_item);
        // The sweep is computed only for a picture or the summary; CSV and JSON alone do without
        // it.
        if (out_path || (!csv_path && !json)) {
            const Sweep sweep = compute_sweep(range, results, s.model, s.drive_item);
            if (out_path) {
                std::optional<std::string> drawn = sweep_picture(sweep, s, lower_extension(*out_path), maker);
                // A picture that could not be made ends the command here, before the CSV is
                // written.
                if (!drawn) {
                    err << filled(texts::cli_sweep_not_written, {*out_path}) << '\n';
                    return exit_not_written;
                }
                picture = std::move(*drawn);
            }
            // The summary is made only when no other output was asked for; otherwise it stays
            // empty.
            if (!csv_path && !json && !out_path) summary = sweep_summary(sweep, s);
        }
    } catch (const Fault& e) {
        err << fault_report(e) << '\n';
        return exit_fault;
    }
    const auto write = [&](const std::string& path, const std::string& bytes) {
        if (const std::optional<WriteFailure> failure = write_file_atomically(path, bytes)) {
            err << filled(texts::cli_sweep_not_written, {path}) << failure->reason() << '\n';
            return false;
        }
        return true;
    };
    if (csv_path) {
        // "-" sends the CSV to `out` instead of a file; with --json as well, the JSON follows it
        // there.
        if (*csv_path == "-")
            out << csv;
        else if (!write(*csv_path, csv))
            return exit_not_written;
    }
    if (out_path && !write(*out_path, picture)) return exit_not_written;
    // Texts that were not asked for are empty and print nothing. A file that could not be written
    // has ended the command before this, so no JSON appears then.
    out << json_text << summary;
    return exit_ok;
}

}  // namespace lumira::cli
