#include "state_options.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <variant>

#include "model/fault.h"
#include "parameter_options.h"
#include "language/fault_text.h"
#include "language/entry_refusal.h"
#include "language/texts.h"

namespace lumira::cli {

StateStep parameter_step(Field field, std::string text)
{
    StateStep step;
    step.field = field;
    step.text = std::move(text);
    return step;
}

StateStep drive_step(int drive_item)
{
    StateStep step;
    step.kind = StateStep::Kind::drive;
    step.drive_item = drive_item;
    return step;
}

StateStep scenario_step(std::string path)
{
    StateStep step;
    step.kind = StateStep::Kind::scenario;
    step.text = std::move(path);
    return step;
}

bool takes_state_value(std::string_view option)
{
    return parameter_field(option) || option == "--drive" || option == "--scenario";
}

std::optional<StateStep> state_value_step(std::string_view option, const std::string& value)
{
    if (const std::optional<Field> field = parameter_field(option)) return parameter_step(*field, value);
    if (option == "--scenario") return scenario_step(value);
    if (const std::optional<int> item = drive_item_of(value)) return drive_step(*item);
    return std::nullopt;
}

std::optional<StateStep> flag_step(std::string_view option)
{
    const struct {
        std::string_view option;
        bool DisplayFlags::*flag;
        bool value;
    } flags[] = {
        {"--inverted", &DisplayFlags::inverted, true},
        {"--mono", &DisplayFlags::colour_mode, false},
        {"--no-current", &DisplayFlags::show_i_curve, false},
        {"--no-characteristic", &DisplayFlags::show_char_curve, false},
    };
    for (const auto& f : flags)
        if (option == f.option) {
            StateStep step;
            step.kind = StateStep::Kind::flag;
            step.flag = f.flag;
            step.flag_value = f.value;
            return step;
        }
    return std::nullopt;
}

std::optional<StateFailure> apply_state_steps(const std::vector<StateStep>& steps, Scenario& s)
{
    for (const StateStep& step : steps) {
        switch (step.kind) {
        case StateStep::Kind::parameter:
            try {
                const EntryResult r = check_entry(step.field, step.text);
                if (const auto* refused = std::get_if<Refused>(&r))
                    return StateFailure{option_message(parameter_option(step.field), refusal_message(*refused)), exit_refused};
                parameter_of(s.model, step.field) = std::get<Accepted>(r).value;
            } catch (const Fault& f) {
                return StateFailure{option_message(parameter_option(step.field), fault_report(f)), exit_arithmetic};
            }
            break;
        case StateStep::Kind::drive: s.drive_item = step.drive_item; break;
        case StateStep::Kind::flag: s.flags.*step.flag = step.flag_value; break;
        case StateStep::Kind::scenario: {
            const ScenarioRead r = read_scenario_file(step.text);
            if (const auto* refusal = std::get_if<ScenarioRefusal>(&r))
                return StateFailure{option_message("--scenario", scenario_refusal_message(step.text, *refusal)),
                                    refusal->fault ? exit_arithmetic : exit_refused};
            s = std::get<Scenario>(r);
            break;
        }
        }
    }
    return std::nullopt;
}

std::optional<int> read_state(const std::vector<StateStep>& steps, Scenario& s, std::ostream& err)
{
    try {
        if (const std::optional<StateFailure> failure = apply_state_steps(steps, s)) {
            err << failure->message << '\n';
            return failure->exit_code;
        }
    } catch (const Fault& e) {
        err << fault_report(e) << '\n';
        return exit_arithmetic;
    }
    return std::nullopt;
}

std::string state_fault_message(const std::vector<StateStep>& steps, const Fault& fault,
                                const std::function<void(const Scenario&)>& compute)
{
    // A scenario file sets every value: only the parameter options after the last one count.
    std::size_t first = 0;
    for (std::size_t k = 0; k < steps.size(); ++k)
        if (steps[k].kind == StateStep::Kind::scenario) first = k + 1;
    std::vector<StateStep> without;
    std::vector<Field> given;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        if (k < first || steps[k].kind != StateStep::Kind::parameter) without.push_back(steps[k]);
        else if (std::find(given.begin(), given.end(), steps[k].field) == given.end()) given.push_back(steps[k].field);
    }
    Scenario base, full;
    if (given.empty() || apply_state_steps(without, base) || apply_state_steps(steps, full)) return fault_report(fault);

    const auto faults = [&](const std::vector<Field>& fields) {
        Scenario trial = base;
        for (const Field field : fields) parameter_of(trial.model, field) = parameter_of(full.model, field);
        try {
            compute(trial);
        } catch (const Fault&) {
            return true;
        }
        return false;
    };
    const auto listed = [](const std::vector<Field>& fields) {
        std::string s;
        for (const Field field : fields) s += (s.empty() ? "" : ", ") + std::string(parameter_option(field));
        return s;
    };
    std::vector<Field> alone;
    for (const Field field : given)
        if (faults({field})) alone.push_back(field);
    if (!alone.empty()) return option_message(listed(alone), fault_report(fault));
    // The options that are needed for the fault: each one left out in turn, kept only when the
    // fault goes with it.
    std::vector<Field> needed = given;
    for (const Field field : given) {
        std::vector<Field> fewer;
        std::copy_if(needed.begin(), needed.end(), std::back_inserter(fewer), [field](Field f) { return f != field; });
        if (faults(fewer)) needed = std::move(fewer);
    }
    std::string together(texts::cli_options_together);
    together.replace(together.find("%1"), 2, listed(needed));
    return option_message(together, fault_report(fault));
}

}  // namespace lumira::cli
