// The page's language: switching it at run time (every text the page shows follows at once),
// the languages it offers, and the language it starts in (the order is the core's, as the
// window's: language/language_choice.h).
#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "language/catalogue.h"
#include "language/language_choice.h"
#include "page.h"
#include "program/command_list.h"

using namespace lumira;
using namespace lumira::web;

extern "C" {

// Switches to `code` and shows every text of the core in it: 1, or 0 (nothing changes) for a
// code the page does not know. The script then rebuilds what it made from the core's texts.
EMSCRIPTEN_KEEPALIVE int lumira_set_language(const char* code) { return the_page().switch_language(code) ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE const char* lumira_language()
{
    static std::string code;
    code = current_language();
    return code.c_str();
}

// [{"code", "name", "current"}], German first; each name in its own language.
EMSCRIPTEN_KEEPALIVE const char* lumira_languages_json()
{
    static std::string json;
    json = languages_json();
    return json.c_str();
}

// The language the page starts in (starting_language): the link's lang= (empty: none), else the
// remembered choice, else the first known of the browser's preferences (navigator.languages as a
// JSON array of strings, most wanted first); German when none does or the list is unreadable.
EMSCRIPTEN_KEEPALIVE const char* lumira_starting_language(const char* chosen, const char* remembered,
                                                          const char* preferences_json)
{
    static std::string code;
    std::vector<std::string> preferences;
    const nlohmann::json list = nlohmann::json::parse(preferences_json, nullptr, false);
    if (list.is_array())
        for (const nlohmann::json& p : list)
            if (p.is_string()) preferences.push_back(p.get<std::string>());
    code = starting_language(chosen, remembered, preferences);
    return code.c_str();
}

}
