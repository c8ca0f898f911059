// The options that set the state (parameters, drive, display flags, a scenario file), kept in
// the order given and applied in that order: a later option overrides a single value, and a
// scenario file sets everything it holds. Shared by analyse, scenario and lumira-render. No Qt.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "model/entry_check.h"
#include "scenario/scenario.h"

namespace lumira::cli {

struct StateStep {
    enum class Kind { parameter, drive, flag, scenario };
    Kind kind = Kind::parameter;
    Field field = Field::u0;               // parameter
    std::string text;                      // parameter text, or the scenario file's path
    int drive_item = 0;                    // drive
    bool DisplayFlags::*flag = nullptr;    // flag
    bool flag_value = false;               // flag
};

inline constexpr int exit_refused = 2;     // a refused value or file
inline constexpr int exit_arithmetic = 3;  // a fraction's division faulted

// A refused step: the message for stderr ("\n" line breaks) and the exit code (2 refused,
// 3 a fraction's arithmetic fault).
struct StateFailure {
    std::string message;
    int exit_code;
};

StateStep parameter_step(Field field, std::string text);
StateStep drive_step(int drive_item);
StateStep scenario_step(std::string path);

// Whether `option` sets the state from the value after it: "--u0" … "--c4", "--drive",
// "--scenario".
bool takes_state_value(std::string_view option);

// The step of such an option with its value; nothing for a drive other than sin or cos (the
// caller reports it with bad_drive_message).
std::optional<StateStep> state_value_step(std::string_view option, const std::string& value);

// The step of a display flag option ("--inverted", "--mono", "--no-current",
// "--no-characteristic"); empty for any other word.
std::optional<StateStep> flag_step(std::string_view option);

// Applies the steps to `s` in order; the first refused one decides the message, which names
// its option ("--c4: …", "--scenario: …").
std::optional<StateFailure> apply_state_steps(const std::vector<StateStep>& steps, Scenario& s);

// The same for a command: a refused step's message, or the report of a fault of its
// arithmetic, written to `err`, and the exit code to end with; nothing where `s` holds the state.
std::optional<int> read_state(const std::vector<StateStep>& steps, Scenario& s, std::ostream& err);

// The message of `fault`, thrown by `compute` on the state the (accepted) `steps` give, with
// the options to blame before it: each parameter option whose value alone, on the state
// without the parameter options (the defaults or the last scenario file), makes `compute`
// fault ("--u1: Gleitkommaüberlauf."); when none does alone, the fewest of them that fault
// together ("--u1, --c4 zusammen: Gleitkommaüberlauf.").
std::string state_fault_message(const std::vector<StateStep>& steps, const Fault& fault,
                                const std::function<void(const Scenario&)>& compute);

}  // namespace lumira::cli
