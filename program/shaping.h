// "Kennlinie formen": five handles on the characteristic i(u) at the ends, the quarters and
// the middle of the drive's range; a polynomial of degree 4 is fixed by five points, so moving
// one handle while the other four stay gives C0 … C4. Toolkit-free: the solve, the rounding of
// the new coefficients to what the fields show, their check, the hit test, the key steps and
// the notice; both shells call it through Program.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>

#include "diagrams/shape_handles.h"
#include "diagrams/state.h"
#include "model/entry_check.h"

namespace lumira {

// Grab radii around a handle's centre, in client pixels: a mouse needs little, a finger 44 CSS
// px across (the page's views scale their radius to it).
inline constexpr int shape_grab_radius_mouse = 11;
inline constexpr int shape_grab_radius_touch = 22;

// The handle nearest to (x, y) within `radius` pixels, or nothing (also while the handles are
// off or the curve is hidden).
std::optional<int> shape_handle_at(const ProgramState& state, int x, int y, int radius);

// One key step of the current's grid (16 pixels; Shift: ten) under the state's scales, A.
Real shape_key_step(const ProgramState& state, bool large);

// The coefficients whose curve passes through (u_k, i) and through the other four handles as
// they are now: the exact solve of the 5 × 5 Vandermonde system in rationals (from the typed
// values of the state), each coefficient then rounded half away from zero to five significant
// digits, which is what a field shows (" 1.2340E-003"), and read through the fields' check.
// So the state is always what the fields show and every printed result stays the exact
// rounding of typed inputs.
struct ShapedModel {
    Params model;
    std::array<std::string, 5> texts;  // C0 … C4 as the fields show them, without the blank
};
// A coefficient the fields would refuse (beyond ±1E+010): which one and its text.
struct ShapeRefusal {
    Field field;
    std::string text;
};
using ShapeResult = std::variant<ShapedModel, ShapeRefusal>;
ShapeResult shaped_model(const Params& p, int k, Real i);

// The words of a refusal: one message, the coefficient, its value and the fields' range.
std::string shape_refusal_message(const ShapeRefusal& refusal);

// What a screen reader hears of a handle: its number, voltage and current ("Griff 3 von 5:
// u = 2.0000E+000 V, i = 1.9000E-002 A").
std::string shape_handle_name(const ProgramState& state, int k);

// The notice after a key step: the handle's name, then the results as they are now.
std::string shape_notice(const ProgramState& state, int k);

}  // namespace lumira
