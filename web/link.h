// The page's state in its address (link.cpp), as far as the page's start needs it.
#pragma once

namespace lumira::web {

// Shows the state of the fragment read before the start (or its refusal and the defaults) as
// the first picture; false when none was read.
bool show_held_link();

}  // namespace lumira::web
