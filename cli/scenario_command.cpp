#include "scenario_command.h"

#include <optional>

#include "analyse.h"
#include "files/atomic_file.h"
#include "language/texts.h"
#include "parameter_options.h"
#include "scenario/link_fragment.h"
#include "state_options.h"

namespace lumira::cli {

namespace {


int usage_error(std::ostream& err, std::string_view text, std::string_view arg)
{
    err << text << arg << '\n' << texts::cli_help_hint << '\n';
    return exit_usage;
}

// The state options and the command's own option with a value (--out, --base); the exit code
// when the arguments are refused.
std::optional<int> read_args(const std::vector<std::string>& args, std::string_view own, std::vector<StateStep>& steps,
                             std::optional<std::string>& own_value, std::ostream& err)
{
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        if (std::optional<StateStep> flag = flag_step(a)) {
            steps.push_back(*flag);
            continue;
        }
        if (!takes_state_value(a) && a != own) return usage_error(err, texts::cli_unknown_option, a);
        if (k + 1 == args.size()) return usage_error(err, texts::cli_missing_value, a);
        const std::string& value = args[++k];
        if (a == own) {
            own_value = value;
        } else if (std::optional<StateStep> step = state_value_step(a, value)) {
            steps.push_back(std::move(*step));
        } else {
            err << bad_drive_message(value) << '\n';
            return exit_usage;
        }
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
    if (const std::optional<StateFailure> failure = apply_state_steps(steps, s)) {
        err << failure->message << '\n';
        return failure->exit_code;
    }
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
    if (const std::optional<StateFailure> failure = apply_state_steps(steps, s)) {
        err << failure->message << '\n';
        return failure->exit_code;
    }
    // A base with a fragment of its own gets this one instead.
    const std::string address = base ? base->substr(0, base->find('#')) : std::string();
    out << address << link_fragment(s) << '\n';
    return exit_ok;
}

}  // namespace lumira::cli
