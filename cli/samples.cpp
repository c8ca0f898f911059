#include "samples.h"

#include <charconv>
#include <optional>
#include <utility>

#include "analyse.h"
#include "command_options.h"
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
    const std::vector<CommandOption> own = {
        {"--n", true, [&n](const std::string& value) -> std::optional<std::string> {
             const std::optional<int> count = sample_count(value);
             if (!count) return std::string(texts::cli_bad_sample_count) + value;
             n = *count;
             return std::nullopt;
         }},
    };
    if (const std::optional<std::string> refused =
            read_command_options(args, own, {.display_flags = false, .help_hint = texts::cli_help_hint}, steps)) {
        err << *refused << '\n';
        return exit_usage;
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
