// The reference to compare with on the page: kept and removed by the core (Program::keep_reference,
// clear_reference), which redraws; reference.js gives the commands their keys and menu items.
#include <emscripten.h>

#include "page.h"

using namespace lumira;
using namespace lumira::web;

extern "C" {

// "Als Vergleich festhalten": the current state kept as the reference; redraws.
EMSCRIPTEN_KEEPALIVE void lumira_keep_reference() { the_page().program().keep_reference(); }

// "Vergleich löschen": the reference removed; redraws when there was one.
EMSCRIPTEN_KEEPALIVE void lumira_clear_reference() { the_page().program().clear_reference(); }

// Whether a reference is kept (1) or not (0).
EMSCRIPTEN_KEEPALIVE int lumira_has_reference() { return the_page().program().reference() ? 1 : 0; }

}
