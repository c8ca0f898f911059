// The fields' focus rules, as both shells follow them: when leaving a field checks it, and where
// the focus goes after Enter, after a check and after a click into the field it is in.
#pragma once

#include "program.h"

namespace lumira::entry_focus {

// Why a field loses the focus.
enum class Leaving {
    by_user,       // Tab, Enter, a click or a tap on another control
    other_window,  // another window, application or browser tab took it: the field keeps its text
    popup,         // a context menu over the field
    by_shell,      // the shell moved it itself (putting it back after a refusal, giving it back)
};

// Where the focus goes next, from the field: on, back, into the field again, or it stays.
enum class Move { stay, next, previous, into_field };

// Leaving a field checks its text only when the user left it while nothing else holds the
// input: a running check, a box, the construction. `busy` says that one of them does.
constexpr bool checks(Leaving how, bool busy) { return how == Leaving::by_user && !busy; }

// Enter moves on to the next control; leaving the field then checks it.
constexpr Move after_enter() { return Move::next; }

// A refusal, or a fault of a fraction's division, puts the focus back into the field with its
// text kept and the whole of it selected.
constexpr Move after_check(EntryOutcome outcome)
{
    return outcome == EntryOutcome::accepted ? Move::stay : Move::into_field;
}

// A click into the field that has the focus leaves it and comes back: it steps on (a check),
// unless a check runs, a box is up or the focus is elsewhere already ...
constexpr bool click_steps(bool busy, bool field_has_focus) { return !busy && field_has_focus; }

// ... and then back, unless the check put the focus into the field again (stepping back would
// check it twice) or a box came up (the click ends there, wherever the box left the focus).
constexpr Move after_click_step(bool focus_in_field, bool box_came)
{
    return focus_in_field || box_came ? Move::stay : Move::previous;
}

// The step through the tab order that a move is: +1, -1, or 0 for none.
constexpr int tab_step(Move m) { return m == Move::next ? 1 : m == Move::previous ? -1 : 0; }

}  // namespace lumira::entry_focus
