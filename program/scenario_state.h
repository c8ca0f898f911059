// The part of a program state that a scenario holds, and the way back into a state. Header
// only; it lives with the core, which links both the scenario files and the state.
#pragma once

#include "diagrams/reference.h"
#include "diagrams/state.h"
#include "scenario/scenario.h"

namespace lumira {

inline Scenario scenario_of(const ProgramState& state)
{
    std::optional<ScenarioReference> reference;
    if (state.reference) reference = ScenarioReference{state.reference->model, state.reference->drive_item};
    return {state.model, state.drive_item, state.flags, reference};
}

// The reference's analysis is computed here: a fault of it propagates before anything changes.
inline void apply_scenario(const Scenario& scenario, ProgramState& state)
{
    std::optional<Reference> reference;
    if (scenario.reference) reference = make_reference(scenario.reference->model, scenario.reference->drive_item);
    state.model = scenario.model;
    state.drive_item = scenario.drive_item == 0 ? 0 : 1;  // any drive but the sine is the cosine
    state.flags = scenario.flags;
    state.reference = std::move(reference);
}

}  // namespace lumira
