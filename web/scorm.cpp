// The page as a SCO of a learning platform (the sheets' SCORM package): the learner's variant,
// its state opened and held, the texts of the platform mode. scorm.js talks to the platform.
#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <string>

#include "exercise/learner_variant.h"
#include "language/filled.h"
#include "language/texts.h"
#include "page.h"
#include "scenario/link_fragment.h"

using namespace lumira;
using namespace lumira::web;

extern "C" {

// The variant (1 … count) of the learner id (cmi.core.student_id).
EMSCRIPTEN_KEEPALIVE int lumira_scorm_variant(const char* learner_id, int count)
{
    return exercise::learner_variant(learner_id, count);
}

// Opens a variant's state (its link fragment, exercise=1 with it): 1, or 0 with the refusal's box.
EMSCRIPTEN_KEEPALIVE int lumira_scorm_open(const char* fragment)
{
    return the_page().program().open_link(parse_link(fragment), LinkOpening::while_open) ? 1 : 0;
}

// Whether the values and the drive shown are the variant's (its fragment): the display toggles
// are the learner's own.
EMSCRIPTEN_KEEPALIVE int lumira_scorm_holds(const char* fragment)
{
    const ScenarioRead read = parse_link(fragment).state;
    const Scenario* s = std::get_if<Scenario>(&read);
    if (!s) return 0;
    const ProgramState& now = the_page().program().state();
    const Params& a = now.model;
    const Params& b = s->model;
    const bool same = identical(a.u0, b.u0) && identical(a.u1, b.u1) && identical(a.c0, b.c0) && identical(a.c1, b.c1) &&
                      identical(a.c2, b.c2) && identical(a.c3, b.c3) && identical(a.c4, b.c4);
    return same && now.drive_item == s->drive_item ? 1 : 0;
}

// The platform mode's texts in the language shown: {"variant": "Aufgabe 7", "no_platform",
// "lost", "refused"} with the variant's number and the platform's error filled in.
EMSCRIPTEN_KEEPALIVE const char* lumira_scorm_texts(int k, const char* error)
{
    static std::string out;
    out = nlohmann::json{{"variant", filled(texts::scorm_variant, {std::to_string(k)})},
                         {"no_platform", texts::scorm_no_platform.str()},
                         {"lost", texts::scorm_lost.str()},
                         {"refused", filled(texts::scorm_refused, {std::string(error)})}}
              .dump();
    return out.c_str();
}

}
