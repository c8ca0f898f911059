#include <nlohmann/json.hpp>

#include "model/entry_check.h"
#include "model/number_format.h"
#include "language/texts.h"
#include "scenario.h"
#include "scenario_keys.h"

namespace lumira {

std::string scenario_not_saved_message(std::string_view path, std::string_view reason)
{
    std::string m(texts::scenario_not_saved_head);
    m += path;
    m += texts::scenario_not_saved_tail;
    m += "\r\r";
    m += reason;
    return m;
}

namespace {

nlohmann::ordered_json parameters_object(Params model)
{
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const ParameterKey& k : scenario_keys::parameters)
        parameters[std::string(k.name)] = format_shortest(parameter_of(model, k.field));
    return parameters;
}

std::string_view drive_word(int drive_item) { return is_sine_drive(drive_item) ? scenario_keys::sine : scenario_keys::cosine; }

}  // namespace

std::string scenario_text(const Scenario& s)
{
    // Ordered, so that the file reads in the order of the format's description.
    nlohmann::ordered_json parameters = parameters_object(s.model);

    nlohmann::ordered_json display = nlohmann::ordered_json::object();
    display[std::string(scenario_keys::inverted)] = s.flags.inverted;
    display[std::string(scenario_keys::colour)] = s.flags.colour_mode;
    display[std::string(scenario_keys::current)] = s.flags.show_i_curve;
    display[std::string(scenario_keys::characteristic)] = s.flags.show_char_curve;

    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j[std::string(scenario_keys::format)] = scenario_keys::format_name;
    j[std::string(scenario_keys::version)] = scenario_keys::current_version;
    j[std::string(scenario_keys::parameters_key)] = std::move(parameters);
    j[std::string(scenario_keys::drive)] = drive_word(s.drive_item);
    j[std::string(scenario_keys::display)] = std::move(display);
    // Last, so that a file without a reference is the file of a program that had none.
    if (s.reference) {
        nlohmann::ordered_json reference = nlohmann::ordered_json::object();
        reference[std::string(scenario_keys::parameters_key)] = parameters_object(s.reference->model);
        reference[std::string(scenario_keys::drive)] = drive_word(s.reference->drive_item);
        j[std::string(scenario_keys::reference)] = std::move(reference);
    }
    return j.dump(2) + "\n";
}

}  // namespace lumira
