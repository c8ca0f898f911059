#include "render_options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "files/file_extension.h"
#include "model/entry_check.h"
#include "language/fault_text.h"
#include "language/texts.h"
#include "command_options.h"
#include "parameter_options.h"
#include "program/png_scales.h"
#include "program/scenario_state.h"
#include "state_options.h"

namespace lumira::render {

namespace {

Failure usage_failure(std::string_view text, std::string_view arg)
{
    return {std::string(text) + std::string(arg) + "\n" + std::string(help_hint()), exit_usage};
}

// A number min_png_scale … max_png_scale, nothing else in the text.
std::optional<double> scale_of(const std::string& text)
{
    double v = 0.0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !(v >= min_png_scale && v <= max_png_scale))
        return std::nullopt;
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
    bool help = false;
    using Refusal = std::optional<std::string>;
    const auto wants_help = [&help](const std::string&) { help = true; return Refusal(); };
    const std::vector<cli::CommandOption> own = {
        {"--help", false, wants_help, true},
        {"-h", false, wants_help, true},
        {"--construction", false, [&r](const std::string&) { r.construction = true; return Refusal(); }},
        {"--out", true, [&r, &have_out](const std::string& value) { r.out = value; have_out = true; return Refusal(); }},
        {"--scale", true, [&r](const std::string& value) -> Refusal {
             const std::optional<double> scale = scale_of(value);
             if (!scale) return with_png_scale_range(texts::render_bad_scale) + value;
             r.scale = *scale;
             return std::nullopt;
         }},
        {"--view", true, [&r](const std::string& value) -> Refusal {
             if (value != "main" && value != "spectrum") return usage_failure(texts::render_bad_view, value).message;
             r.view = value == "main" ? View::main : View::spectrum;
             return std::nullopt;
         }},
    };
    if (const Refusal refused = cli::read_command_options(args, own, {.help_hint = help_hint()}, steps))
        return Failure{*refused, exit_usage};
    if (help) return Help{};
    if (!have_out || r.out.empty())
        return Failure{std::string(texts::render_missing_out) + "\n" + std::string(help_hint()), exit_usage};
    const std::optional<FileType> type = file_type_of(r.out);
    if (!type) return Failure{std::string(texts::render_bad_type) + r.out, exit_usage};
    r.type = *type;

    // A fraction's division can fault (5/0); that is an arithmetic fault (exit 3), not a refusal.
    Scenario s = scenario_of(r.state);
    if (const std::optional<cli::StateFailure> failure = cli::apply_state_steps(steps, s))
        return Failure{failure->message, failure->exit_code};
    try {
        apply_scenario(s, r.state);
    } catch (const Fault& fault) {  // the analysis of the file's reference to compare with
        return Failure{cli::option_message("--scenario", fault_report(fault)), exit_fault};
    }
    r.steps = std::move(steps);
    return r;
}

}  // namespace lumira::render
