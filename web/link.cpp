// The page's state in its address: the fragment read at start and on a hashchange (the same
// reader and checks as a scenario file, then Program::open_link), and written after every change.
// The options (embed, lang, exercise) of the last fragment read are kept and written back with the state;
// lang follows the language shown.
#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "language/catalogue.h"
#include "link.h"
#include "page.h"
#include "program/scenario_state.h"
#include "scenario/link_fragment.h"

namespace lumira::web {

namespace {

struct LinkState {
    std::string pending;  // the fragment read, not yet shown
    bool has_pending = false;
    bool refused = false;  // the last link read was refused: the address must follow the state shown
    LinkOptions options;
};

LinkState& link()
{
    static LinkState state;
    return state;
}

std::string& text()
{
    static std::string s;
    return s;
}

// Shows the state read last (a variant drawn, an exercise in the teaching mode; the address then
// holds the state shown): taken (true) or refused with its box (false), leaving the defaults at
// start and the state shown when the page runs; nothing when none waits.
std::optional<bool> open_held(LinkOpening when)
{
    LinkState& l = link();
    if (!l.has_pending) return std::nullopt;
    l.has_pending = false;
    // Read again: its refusal is worded in the language shown now, which the link's own lang=
    // (known only once it was read) may have chosen.
    l.refused = !the_page().program().open_link(parse_link(l.pending), when);
    return !l.refused;
}

}  // namespace

bool show_held_link() { return open_held(LinkOpening::at_start).has_value(); }

}  // namespace lumira::web

using namespace lumira;
using namespace lumira::web;

extern "C" {

// The fragment's bytes (the script passes at most the limit and one byte more, in the buffer
// of lumira_buffer): read and held until lumira_link_apply; returns the options as JSON
// {"embed", "lang"}, which hold from now on.
EMSCRIPTEN_KEEPALIVE const char* lumira_link_read(const char* bytes, int length)
{
    LinkState& l = link();
    l.pending.assign(bytes, static_cast<std::size_t>(length > 0 ? length : 0));
    l.has_pending = true;
    l.options = parse_link(l.pending).options;
    text() = nlohmann::json{{"embed", l.options.embed}, {"lang", l.options.lang}}.dump();
    return text().c_str();
}

// Shows the state read last while the page runs (a hashchange): taken (1), or refused with the
// one box and nothing changed (0).
EMSCRIPTEN_KEEPALIVE int lumira_link_apply() { return open_held(LinkOpening::while_open).value_or(true) ? 1 : 0; }

// The fragment of the state shown now, with the options of the last one read. lang names the
// language shown when it is not German, or when the link read named one: a German page's link
// stays as it was, and one that chose German against a remembered choice keeps saying so.
EMSCRIPTEN_KEEPALIVE const char* lumira_link_fragment()
{
    LinkOptions options = link().options;
    const std::string_view shown = current_language();
    if (shown != german_code || !options.lang.empty()) options.lang = shown;
    text() = link_fragment(scenario_of(the_page().program().state()), options);
    return text().c_str();
}

// Whether the last link shown was refused (at start too), so that the address is cleaned.
EMSCRIPTEN_KEEPALIVE int lumira_link_refused() { return link().refused ? 1 : 0; }

// The limit of a fragment, so that the script reads no more of a long one.
EMSCRIPTEN_KEEPALIVE int lumira_link_size_limit() { return static_cast<int>(link_size_limit); }

}
