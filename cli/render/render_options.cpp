#include "render_options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "files/file_extension.h"
#include "model/entry_check.h"
#include "language/texts.h"
#include "parameter_options.h"
#include "program/scenario_state.h"
#include "state_options.h"

namespace lumira::render {

namespace {

Failure usage_failure(std::string_view text, std::string_view arg)
{
    return {std::string(text) + std::string(arg) + "\n" + std::string(help_hint()), exit_usage};
}

// A number 1 … 4, nothing else in the text.
std::optional<double> scale_of(const std::string& text)
{
    double v = 0.0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !(v >= 1.0 && v <= 4.0)) return std::nullopt;
    return v;
}

}  // namespace

std::string_view help_hint()
{
    const char* caller = std::getenv(caller_variable);
    return caller && std::string_view(caller) == "lumira-cli" ? texts::render_help_hint_cli : texts::render_help_hint;
}

std::optional<FileType> file_type_of(std::string_view path)
{
    const std::string ext = lower_extension(path);
    if (ext == "png") return FileType::png;
    if (ext == "svg") return FileType::svg;
    if (ext == "pdf") return FileType::pdf;
    return std::nullopt;
}

Parsed parse_render_options(const std::vector<std::string>& given)
{
    const std::vector<std::string> args = cli::split_option_values(given);
    Request r;
    std::vector<cli::StateStep> steps;
    bool have_out = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        if (a == "--help" || a == "-h") return Help{};
        if (std::optional<cli::StateStep> flag = cli::flag_step(a)) {
            steps.push_back(*flag);
            continue;
        }
        if (a == "--construction") { r.construction = true; continue; }

        if (!cli::takes_state_value(a) && a != "--out" && a != "--scale" && a != "--view")
            return usage_failure(texts::cli_unknown_option, a);
        if (k + 1 == args.size()) return usage_failure(texts::cli_missing_value, a);
        const std::string& value = args[++k];
        if (a == "--out") {
            r.out = value;
            have_out = true;
        } else if (a == "--scale") {
            const std::optional<double> scale = scale_of(value);
            if (!scale) return Failure{std::string(texts::render_bad_scale) + value, exit_usage};
            r.scale = *scale;
        } else if (a == "--view") {
            if (value != "main" && value != "spectrum") return usage_failure(texts::render_bad_view, value);
            r.view = value == "main" ? View::main : View::spectrum;
        } else if (std::optional<cli::StateStep> step = cli::state_value_step(a, value)) {
            steps.push_back(std::move(*step));
        } else {
            return Failure{cli::bad_drive_message(value), exit_usage};
        }
    }
    if (!have_out || r.out.empty())
        return Failure{std::string(texts::render_missing_out) + "\n" + std::string(help_hint()), exit_usage};
    const std::optional<FileType> type = file_type_of(r.out);
    if (!type) return Failure{std::string(texts::render_bad_type) + r.out, exit_usage};
    r.type = *type;

    // A fraction's division can fault (5/0); that is an arithmetic fault (exit 3), not a refusal.
    Scenario s = scenario_of(r.state);
    if (const std::optional<cli::StateFailure> failure = cli::apply_state_steps(steps, s))
        return Failure{failure->message, failure->exit_code};
    apply_scenario(s, r.state);
    r.steps = std::move(steps);
    return r;
}

}  // namespace lumira::render
