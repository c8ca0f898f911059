// A link that names a variant (variant=S:K): the link's state is the base, and the page shows
// variant K of seed S drawn around it as `lumira-cli sheets --seed S` would, with the defaults:
// every value within ± default_spread_percent, the base's drive, default_digits, the default band.
#pragma once

#include "scenario/link_fragment.h"

namespace lumira::exercise {

// The state to show for a link read: the variant's when it names one (its display flags the
// link's), the refusal of a variant that cannot be drawn under the key "variant", else the
// state as read.
ScenarioRead state_of_link(const LinkRead& read);

}  // namespace lumira::exercise
