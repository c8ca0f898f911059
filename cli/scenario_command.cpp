#include "scenario_command.h"

#include <optional>

#include "analyse.h"
#include "command_options.h"
#include "files/atomic_file.h"
#include "language/texts.h"
#include "parameter_options.h"
#include "scenario/link_fragment.h"
#include "state_options.h"

namespace lumira::cli {

namespace {

// The state options and the command's own option with a value (--out, --base); the exit code
// when the arguments are refused.
std::optional<int> read_args(const std::vector<std::string>& args, std::string_view own, std::vector<StateStep>& steps,
                             std::optional<std::string>& own_value, std::ostream& err)
{
    const std::vector<CommandOption> options = {
        {own, true, [&own_value](const std::string& value) { own_value = value; return std::optional<std::string>(); }},
    };
    if (const std::optional<std::string> refused =
            read_command_options(args, options, {.help_hint = texts::cli_help_hint}, steps)) {
        err << *refused << '\n';
        return exit_usage;
    }
    return std::nullopt;
}

}  // namespace

int run_scenario(const std::vector<std::string>& args, std::ostream&, std::ostream& err)
{
    std::vector<StateStep> steps;
    std::optional<std::string> out_path;
    if (const std::optional<int> refused = read_args(args, "--out", steps, out_path, err)) return *refused;
    if (!out_path || out_path->empty()) {
        err << texts::cli_scenario_missing_out << '\n' << texts::cli_help_hint << '\n';
        return exit_usage;
    }

    Scenario s;
    if (const std::optional<int> refused = read_state(steps, s, err)) return *refused;
    if (const std::optional<WriteFailure> failure = write_file_atomically(*out_path, scenario_text(s))) {
        err << terminal_lines(scenario_not_saved_message(*out_path, failure->reason())) << '\n';
        return exit_not_written;
    }
    return exit_ok;
}

int run_link(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::vector<StateStep> steps;
    std::optional<std::string> base;
    if (const std::optional<int> refused = read_args(args, "--base", steps, base, err)) return *refused;
    if (base && !is_link_base(*base)) {
        err << option_message("--base", link_base_refusal(*base)) << '\n';
        return exit_usage;
    }
    Scenario s;
    if (const std::optional<int> refused = read_state(steps, s, err)) return *refused;
    // A base with a fragment of its own gets this one instead.
    const std::string address = base ? base->substr(0, base->find('#')) : std::string();
    out << address << link_fragment(s) << '\n';
    return exit_ok;
}

}  // namespace lumira::cli
