#include "render_options.h"

#include <string_view>
#include <utility>

#include "model/entry_check.h"
#include "model/texts.h"
#include "parameter_options.h"
#include "state_options.h"

namespace lumira::render {

namespace {

Failure usage_failure(std::string_view text, std::string_view arg)
{
    return {std::string(text) + std::string(arg) + "\n" + std::string(texts::render_help_hint), exit_usage};
}

}  // namespace

Parsed parse_render_options(const std::vector<std::string>& args)
{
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

        const std::optional<Field> option = cli::parameter_field(a);
        if (!option && a != "--drive" && a != "--out" && a != "--scenario") return usage_failure(texts::cli_unknown_option, a);
        if (k + 1 == args.size()) return usage_failure(texts::cli_missing_value, a);
        const std::string& value = args[++k];
        if (option) {
            steps.push_back(cli::parameter_step(*option, value));
        } else if (a == "--scenario") {
            steps.push_back(cli::scenario_step(value));
        } else if (a == "--out") {
            r.out = value;
            have_out = true;
        } else if (const std::optional<int> item = cli::drive_item_of(value)) {
            steps.push_back(cli::drive_step(*item));
        } else {
            return Failure{std::string(texts::cli_bad_drive) + value, exit_usage};
        }
    }
    if (!have_out || r.out.empty())
        return Failure{std::string(texts::render_missing_out) + "\n" + std::string(texts::render_help_hint), exit_usage};

    // A fraction's division can fault (5/0); that is an arithmetic fault (exit 3), not a refusal.
    Scenario s = scenario_of(r.state);
    if (const std::optional<cli::StateFailure> failure = cli::apply_state_steps(steps, s))
        return Failure{failure->message, failure->exit_code};
    apply_scenario(s, r.state);
    return r;
}

}  // namespace lumira::render
