#include "samples.h"

#include <charconv>
#include <optional>
#include <utility>

#include "analyse.h"
#include "diagrams/values_export.h"
#include "language/texts.h"
#include "parameter_options.h"
#include "state_options.h"
#include "language/fault_text.h"

namespace lumira::cli {

namespace {

// A whole number 2 … max_sample_count, nothing else in the text.
std::optional<int> sample_count(const std::string& text)
{
    int n = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), n);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || n < 2 || n > max_sample_count) return std::nullopt;
    return n;
}

}  // namespace

int run_samples(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::vector<StateStep> steps;
    int n = default_sample_count;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        if (!takes_state_value(a) && a != "--n") {
            err << texts::cli_unknown_option << a << '\n' << texts::cli_help_hint << '\n';
            return exit_usage;
        }
        if (k + 1 == args.size()) {
            err << texts::cli_missing_value << a << '\n' << texts::cli_help_hint << '\n';
            return exit_usage;
        }
        const std::string& value = args[++k];
        if (a == "--n") {
            const std::optional<int> count = sample_count(value);
            if (!count) {
                err << texts::cli_bad_sample_count << value << '\n';
                return exit_usage;
            }
            n = *count;
        } else if (std::optional<StateStep> step = state_value_step(a, value)) {
            steps.push_back(std::move(*step));
        } else {
            err << bad_drive_message(value) << '\n';
            return exit_usage;
        }
    }
    const auto sampled = [n](const Scenario& s) { return samples_csv(s.model, s.drive_item, n); };
    Scenario state;
    try {
        if (const std::optional<StateFailure> failure = apply_state_steps(steps, state)) {
            err << failure->message << '\n';
            return failure->exit_code;
        }
    } catch (const Fault& e) {
        err << fault_report(e) << "\n";
        return exit_fault;
    }
    try {
        out << sampled(state);  // computed whole before it is written
    } catch (const Fault& e) {
        err << state_fault_message(steps, e, sampled) << "\n";
        return exit_fault;
    }
    return exit_ok;
}

}  // namespace lumira::cli
