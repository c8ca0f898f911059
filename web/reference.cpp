// The reference to compare with on the page: kept and removed by the core (Program::keep_reference,
// clear_reference), which redraws; reference.js gives the commands their keys and menu items.
#include <emscripten.h>

#include <string>
#include <string_view>

#include "language/texts.h"
#include "page.h"

using namespace lumira;
using namespace lumira::web;

namespace {

// The notice handed to the script, kept until the next call.
const char* notice(std::string_view text)
{
    static std::string kept;
    kept = text;
    return kept.c_str();
}

}  // namespace

extern "C" {

// "Als Vergleich festhalten": the current state kept as the reference; redraws. Returns the
// notice to say (the picture's results stay as they were), empty when a fault kept nothing.
EMSCRIPTEN_KEEPALIVE const char* lumira_keep_reference()
{
    Program& program = the_page().program();
    const int faults = program.faults();
    program.keep_reference();
    return notice(program.faults() == faults ? texts::reference_kept.str() : std::string_view());
}

// "Vergleich löschen": the reference removed and the picture drawn again; the notice to say, empty
// when there was none.
EMSCRIPTEN_KEEPALIVE const char* lumira_clear_reference()
{
    Program& program = the_page().program();
    if (!program.reference()) return "";
    program.clear_reference();
    return notice(texts::reference_cleared);
}

// Whether a reference is kept (1) or not (0).
EMSCRIPTEN_KEEPALIVE int lumira_has_reference() { return the_page().program().reference() ? 1 : 0; }

}
