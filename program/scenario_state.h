// The part of a program state that a scenario holds, and the way back into a state. Header
// only; it lives with the core, which links both the scenario files and the state.
#pragma once

#include "diagrams/state.h"
#include "scenario/scenario.h"

namespace lumira {

inline Scenario scenario_of(const ProgramState& state) { return {state.model, state.drive_item, state.flags}; }

inline void apply_scenario(const Scenario& scenario, ProgramState& state)
{
    state.model = scenario.model;
    state.drive_item = scenario.drive_item == 0 ? 0 : 1;  // any drive but the sine is the cosine
    state.flags = scenario.flags;
}

}  // namespace lumira
