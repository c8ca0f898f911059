// The checks a scenario file and a link (link_fragment.h) share, so that a value is judged the
// same wherever a state is read from.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/entry_check.h"
#include "scenario.h"

namespace lumira {

inline ScenarioRefusal refusal(std::string_view key, std::string_view reason, bool fault = false)
{
    return {std::string(key), std::string(reason), fault};
}

// The text of a parameter through its field's entry check, exactly as if it had been typed:
// stored into `model`, or one refusal naming `key` with the entry's message (a fraction's
// fault with the general error report, marked as a fault).
std::optional<ScenarioRefusal> read_parameter_text(std::string_view key, Field field, std::string_view text, Params& model);

// "sin" → 0, "cos" → 1, anything else nothing.
std::optional<int> drive_item_of_word(std::string_view word);

}  // namespace lumira
