// A picture's display list put onto paper: the one mapping of printing and the PDF for paper,
// shared by the window and the page.
#pragma once

#include <vector>

#include "colours.h"
#include "recording_canvas.h"

namespace lumira {

// A display list with every colour put from the scheme `screen` into the paper scheme of ink.
std::vector<Op> on_paper(const std::vector<Op>& ops, const Colours& screen, PaperInk ink);

}  // namespace lumira
