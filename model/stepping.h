// Up/Down and the mouse wheel in an entry field: the value steps like a spin box.
//
// The step is one unit of the second significant digit of the value as the field shows it
// (2.0 → 2.1, 1.28E-005 → 1.38E-005, −2.0 → −1.9), ten units with Shift. Toward zero, a step
// that would leave the decade takes the unit of the decade below (1.0 → 0.99, 10 → 9.9), so
// that Down undoes Up. From 0 the value goes to ±1 in the decade of the field's start value
// (Uo: 1 V, C0: 0.001 A, C2: 1E-005 A/V²; with Shift ten times that). The result has five
// significant digits, as the field shows it, and passes the field's check like a typed text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "entry_check.h"

namespace lumira {

// The field text after one step up (direction > 0) or down (direction < 0), large with Shift:
// a blank and the value in the number format. Empty when the step does nothing: the text now
// in the field is refused (or its fraction faults), or the stepped value leaves the range.
std::optional<std::string> step_entry(Field field, std::string_view text, int direction, bool large);

}  // namespace lumira
