// Shared helpers of the drawing tests: a state ready to draw and filters over the log.
#pragma once

#include <functional>
#include <vector>

#include "diagrams/colours.h"
#include "diagrams/layout.h"
#include "diagrams/recording_canvas.h"
#include "diagrams/state.h"

namespace lumira::test {

// Default state with the anchors and the normal colour scheme in force, as after set_layout.
inline ProgramState ready_state(const std::function<void(ProgramState&)>& change = {})
{
    ProgramState s;
    if (change) change(s);
    set_layout_anchors(s.layout);
    set_colours(s.flags, s.colours);
    return s;
}

// A state and the canvas log of what was drawn from it.
struct Drawn {
    ProgramState state;
    RecordingCanvas canvas;
};

inline std::vector<Op> select(const std::vector<Op>& ops, const std::function<bool(const Op&)>& pred)
{
    std::vector<Op> out;
    for (const Op& op : ops)
        if (pred(op)) out.push_back(op);
    return out;
}

// The text operation at (x, y), or nullptr.
inline const Op* text_at(const std::vector<Op>& ops, int x, int y)
{
    for (const Op& op : ops)
        if (op.kind == OpKind::text && op.x1 == x && op.y1 == y) return &op;
    return nullptr;
}

}  // namespace lumira::test
