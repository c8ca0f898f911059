// The colour schemes: normal (black window), inverted (white window) and black on white; and
// the schemes for paper (printing and the PDF for paper), never shown in the window.
#pragma once

#include "state.h"

namespace lumira {

// Writes the nine slots (the reference's dimmed colour among them), the window colour and the
// window font colour from the two colour flags; shows the colour-mode button in the inverted
// scheme, hides it in the normal one and leaves it alone in black on white.
void set_colours(const DisplayFlags& flags, Colours& c);

// The ink of a page: the paper scheme in colour (white page, black texts and axes, the curves
// and panels in dark saturated colours that stay readable on white) or mono (everything black
// on white, for a black-and-white printer).
enum class PaperInk { colour, mono };

// Writes the nine slots, the window colour and the window font colour of the paper scheme;
// the colour-mode button is the window's and stays as it is.
void set_paper_colours(PaperInk ink, Colours& c);

// The colour on paper of a colour the picture was drawn with in the scheme `screen`: the
// window colour becomes paper's window colour, a slot's colour that slot's colour in `paper`
// (the first slot of that colour: slots that share a colour in a screen scheme share one on
// paper as well), and any other colour stays.
Colour paper_colour(Colour drawn, const Colours& screen, const Colours& paper);

}  // namespace lumira
