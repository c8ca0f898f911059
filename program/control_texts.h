// The names and tooltips of the controls, the same on every shell: what a screen reader calls
// each control, and what its tooltip says. The three small toggles say what a click does now.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "diagrams/state.h"
#include "language/text.h"
#include "model/entry_check.h"
#include "program.h"

namespace lumira {

// A control by its object name (the widget's on the desktop, the element's id on the page).
struct ControlText {
    std::string_view object;
    Text name;  // accessible name
    Text tip;   // tooltip; for a toggle the one of the start state (toggle_tip)
};

// The buttons and the radio group: Bende, B_invertieren, B_linien, B_sw, B_y, B_kl, rg_x.
std::span<const ControlText> control_texts();

// The accessible name of radio item 0 (sine) or 1 (cosine); both items have the group's tip.
std::string_view drive_item_name(int item);

// The accessible name of an entry field, and its tooltip (the name, the unit, how to enter).
std::string_view field_name(Field field);
std::string field_tip(Field field);

// The object name of the button of a toggle (B_invertieren, B_sw, B_y, B_kl).
std::string_view toggle_object(Toggle which);
// Whether a toggle's feature is on: B_sw colour, B_y the current curve, B_kl the characteristic
// (B_invertieren: the inverted picture).
bool toggle_on(Toggle which, const DisplayFlags& flags);
// The tooltip of B_sw, B_y and B_kl in this state: what a click does now ("Kennlinie i ( u )
// ausblenden"); B_invertieren keeps its one tip.
std::string_view toggle_tip(Toggle which, const DisplayFlags& flags);

}  // namespace lumira
