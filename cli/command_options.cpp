/*
 * One pass over the arguments sends each word to the command's own options or turns it into a
 * state step appended to `steps`, in the order given. An own option wins over a state value option
 * of the same name. The first refusal ends the pass, and the steps appended before it stay in
 * `steps`.
 */
#include "command_options.h"

#include <utility>

#include "language/texts.h"
#include "parameter_options.h"

namespace lumira::cli {

std::optional<std::string> read_command_options(const std::vector<std::string>& args,
                                                const std::vector<CommandOption>& own,
                                                const StateOptionRules& rules, std::vector<StateStep>& steps)
{
    const auto usage = [&rules](std::string_view text, std::string_view arg) {
        return std::string(text) + std::string(arg) + "\n" + std::string(rules.help_hint);
    };
    const auto own_option = [&own](std::string_view a) -> const CommandOption* {
        for (const CommandOption& o : own)
            if (a == o.name) return &o;
        return nullptr;
    };
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        const CommandOption* option = own_option(a);
        if (option && !option->takes_value) {
            if (std::optional<std::string> refused = option->take({})) return refused;
            // Leaving here means later words are not even checked: after "--help" an unknown
            // option is no error.
            if (option->ends_reading) return std::nullopt;
            continue;
        }
        if (rules.display_flags)
            if (std::optional<StateStep> flag = flag_step(a)) {
                steps.push_back(*flag);
                continue;
            }
        if (!option && !takes_state_value(a)) return usage(texts::cli_unknown_option, a);
        // Only the end of the arguments counts as a missing value; the next word is taken whatever
        // it looks like, so "--out --json" makes "--json" the value of "--out".
        if (k + 1 == args.size()) return usage(texts::cli_missing_value, a);
        const std::string& value = args[++k];
        if (option) {
            if (std::optional<std::string> refused = option->take(value)) return refused;
        } else if (std::optional<StateStep> step = state_value_step(a, value)) {
            steps.push_back(std::move(*step));
        } else {
            return rules.bad_drive(value);
        }
    }
    return std::nullopt;
}

}  // namespace lumira::cli
