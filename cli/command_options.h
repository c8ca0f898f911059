// The one option loop of the commands that set a state (analyse, samples, sound, scenario,
// link, lumira-render): the state options in the order given, beside each command's own
// options. No Qt.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parameter_options.h"
#include "state_options.h"

namespace lumira::cli {

// One option of a command beside the state options: a word alone ("--json") or a word with
// the value after it ("--out t.wav"). `take` keeps the value (empty for a word alone); a
// message it returns refuses the command with that message.
struct CommandOption {
    std::string_view name;
    bool takes_value = false;
    std::function<std::optional<std::string>(const std::string& value)> take;
    bool ends_reading = false;  // the options after it are not read ("--help")
};

// What a command accepts beside its own options.
struct StateOptionRules {
    bool display_flags = true;  // "--inverted", "--mono", "--no-current", "--no-characteristic"
    std::string_view help_hint;  // after an unknown option or a missing value
    // The refusal of a drive other than sin or cos.
    std::function<std::string(std::string_view value)> bad_drive = [](std::string_view v) { return bad_drive_message(v); };
};

// Reads `args` (split by split_option_values) into `steps` and the own options' `take`; the
// message of the first refused option (exit code exit_usage), or nothing.
std::optional<std::string> read_command_options(const std::vector<std::string>& args,
                                                const std::vector<CommandOption>& own,
                                                const StateOptionRules& rules, std::vector<StateStep>& steps);

}  // namespace lumira::cli
