#include "scenario_command.h"

#include <optional>

#include "analyse.h"
#include "files/atomic_file.h"
#include "model/texts.h"
#include "parameter_options.h"
#include "state_options.h"

namespace lumira::cli {

namespace {

constexpr int exit_not_written = 1;

int usage_error(std::ostream& err, std::string_view text, std::string_view arg)
{
    err << text << arg << '\n' << texts::cli_help_hint << '\n';
    return exit_usage;
}

}  // namespace

int run_scenario(const std::vector<std::string>& args, std::ostream&, std::ostream& err)
{
    std::vector<StateStep> steps;
    std::optional<std::string> out_path;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        if (std::optional<StateStep> flag = flag_step(a)) {
            steps.push_back(*flag);
            continue;
        }
        if (!takes_state_value(a) && a != "--out")
            return usage_error(err, texts::cli_unknown_option, a);
        if (k + 1 == args.size()) return usage_error(err, texts::cli_missing_value, a);
        const std::string& value = args[++k];
        if (a == "--out") {
            out_path = value;
        } else if (std::optional<StateStep> step = state_value_step(a, value)) {
            steps.push_back(std::move(*step));
        } else {
            err << texts::cli_bad_drive << value << '\n';
            return exit_usage;
        }
    }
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

}  // namespace lumira::cli
