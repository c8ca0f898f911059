#include "page.h"

#include "link.h"

#include <emscripten.h>

#include <string>
#include <variant>

#include "language/catalogue.h"
#include "language/texts.h"
#include "program/entry_focus.h"
#include "program/held_input.h"

namespace lumira::web {

namespace {

// The DOM side of the page script (page.js, Module.lumiraDom).
EM_JS(void, js_box, (int icon, const char* title, const char* text), {
    Module.lumiraDom.box(icon, UTF8ToString(title), UTF8ToString(text));
});
EM_JS(void, js_set_text, (const char* id, const char* text), {
    Module.lumiraDom.setText(UTF8ToString(id), UTF8ToString(text));
});
EM_JS(void, js_set_label, (const char* id, const char* text), {
    Module.lumiraDom.setLabel(UTF8ToString(id), UTF8ToString(text));
});
EM_JS(void, js_set_field, (int field, const char* text), {
    Module.lumiraDom.setField(field, UTF8ToString(text));
});
EM_JS(void, js_check_drive, (int item), {
    Module.lumiraDom.checkDrive(item);
});
EM_JS(void, js_picture_changed, (int complete), {
    Module.lumiraDom.pictureChanged(complete != 0);
});
EM_JS(void, js_apply_colours, (int window, int font, int b_sw_visible), {
    Module.lumiraDom.applyColours(window, font, b_sw_visible != 0);
});

void set_text(const char* id, std::string_view text) { js_set_text(id, std::string(text).c_str()); }
void set_label(const char* id, std::string_view text) { js_set_label(id, std::string(text).c_str()); }

// The input held during the construction, each event as the page script's JSON of it.
HeldInput<std::string>& held_input()
{
    static HeldInput<std::string> held;
    return held;
}

}  // namespace

Page::Page() : program_(static_cast<Shell&>(*this), picture_) {}

void Page::show_box(BoxIcon icon, std::string_view title, std::string_view text)
{
    // A fault may come before the redraw reached the fields (the first picture's voltage
    // heading): those never written show the state's values, so that none is left empty and
    // the next check of one reads a number, not an empty text.
    if (program_.faults() != faults_seen_) {
        faults_seen_ = program_.faults();
        for (int f = 0; f < field_count; ++f)
            if (!(fields_written_ & (1u << f))) set_field_text(static_cast<Field>(f), program_.field_text(static_cast<Field>(f)));
    }
    // Every error box is titled in the language shown: the desktop's general report carries its
    // program file's name, which a page has not.
    if (title == std::string_view(texts::application_title)) title = texts::box_error_title;
    std::string lines(text);
    for (char& c : lines)
        if (c == '\r') c = '\n';
    js_box(static_cast<int>(icon), std::string(title).c_str(), lines.c_str());
}

void Page::set_field_text(Field field, std::string_view text)
{
    fields_written_ |= 1u << static_cast<int>(field);
    js_set_field(static_cast<int>(field), std::string(text).c_str());
}

void Page::set_drive_text(int item, std::string_view text) { set_text(item == 0 ? "item0" : "item1", text); }

void Page::check_drive(int item) { js_check_drive(item == 0 ? 0 : 1); }

void Page::apply_colours(const Colours& c)
{
    js_apply_colours(static_cast<int>(c.window), static_cast<int>(c.window_font), c.b_sw_visible);
}

// The browser shows the canvas when the script returns to it; flushing sends what is drawn.
void Page::show_picture_now() { canvas_.flush(); }

void Page::show_picture_later() { canvas_.flush(); }

void Page::picture_changed(bool complete) { js_picture_changed(complete ? 1 : 0); }

void Page::set_captions()
{
    set_text("title", texts::caption);
    set_text("page_title", texts::caption);  // the page's one heading, for screen readers
    set_text("Bende", texts::button_quit);
    set_text("B_invertieren", texts::button_invert);
    set_text("B_linien", texts::button_construction);
    set_text("ok", texts::box_ok);
    set_label("picture", texts::web_picture);  // the controls are named by explore.cpp, as on the desktop
    set_text("ended_text", texts::web_ended);
    set_text("restart", texts::web_restart);
    set_text("hold_stop", texts::web_stop);
}

void Page::start()
{
    started_ = true;
    set_captions();
    // No start-up notes: the page fits itself to any screen, and the notes name a desktop's
    // display settings. A state in the address is the first picture, not one after the defaults.
    if (!show_held_link()) program_.start();
}

bool Page::switch_language(std::string_view code)
{
    if (!started_) return set_language(code);
    if (!program_.switch_language(code)) return false;
    set_captions();
    return true;
}

void Page::construction_begin()
{
    construction_ = program_.construction();
    construction_next_ = 0;
}

int Page::construction_step()
{
    if (const std::optional<int> ms = play_construction(construction_, construction_next_, picture_)) {
        canvas_.flush();
        return *ms;
    }
    canvas_.flush();
    if (construction_.fault) {
        program_.report_fault(*construction_.fault);
        construction_.fault.reset();
    }
    return -1;
}

Page& the_page()
{
    static Page page;
    return page;
}

}  // namespace lumira::web

using namespace lumira;
using namespace lumira::web;

// The handlers the page script calls.
extern "C" {

EMSCRIPTEN_KEEPALIVE void lumira_start() { the_page().start(); }
EMSCRIPTEN_KEEPALIVE void lumira_x_click(int item) { the_page().program().select_drive(item); }
EMSCRIPTEN_KEEPALIVE void lumira_toggle(int which) { the_page().program().toggle(static_cast<Toggle>(which)); }
EMSCRIPTEN_KEEPALIVE int lumira_check_input(int field, const char* text)
{
    Program& program = the_page().program();
    EntryOutcome outcome = EntryOutcome::fault;  // a fault of the redraw after an accepted value
    program.handle([&] { outcome = program.check_input(static_cast<Field>(field), text); });
    return static_cast<int>(outcome);
}
EMSCRIPTEN_KEEPALIVE void lumira_construction_begin() { the_page().construction_begin(); }
EMSCRIPTEN_KEEPALIVE int lumira_construction_step() { return the_page().construction_step(); }

// The fields' focus rules (program/entry_focus.h): 1 or 0, or a step through the tab order.
EMSCRIPTEN_KEEPALIVE int lumira_focus_checks(int other_window, int by_page, int busy)
{
    using entry_focus::Leaving;
    const Leaving how = other_window ? Leaving::other_window : by_page ? Leaving::by_shell : Leaving::by_user;
    return entry_focus::checks(how, busy != 0) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int lumira_focus_after_enter() { return entry_focus::tab_step(entry_focus::after_enter()); }
EMSCRIPTEN_KEEPALIVE int lumira_focus_back_after_check(int outcome)
{
    return entry_focus::after_check(static_cast<EntryOutcome>(outcome)) == entry_focus::Move::into_field ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int lumira_focus_click_steps(int busy, int field_has_focus)
{
    return entry_focus::click_steps(busy != 0, field_has_focus != 0) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int lumira_focus_after_click_step(int focus_in_field, int box_came)
{
    return entry_focus::tab_step(entry_focus::after_click_step(focus_in_field != 0, box_came != 0));
}

// The input held during the construction (program/held_input.h).
EMSCRIPTEN_KEEPALIVE void lumira_held_begin() { held_input().begin(); }
EMSCRIPTEN_KEEPALIVE int lumira_held_hold(const char* event) { return held_input().hold(event) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void lumira_held_stop() { held_input().stop(); }
EMSCRIPTEN_KEEPALIVE void lumira_held_end() { held_input().end(); }
EMSCRIPTEN_KEEPALIVE int lumira_held_waiting() { return static_cast<int>(held_input().waiting()); }
// The next event to replay now, "" for none.
EMSCRIPTEN_KEEPALIVE const char* lumira_held_next(int box_up)
{
    static std::string event;
    event = held_input().next(box_up != 0).value_or(std::string());
    return event.c_str();
}
// The full picture once more, for the benchmark of the page.
EMSCRIPTEN_KEEPALIVE void lumira_redraw()
{
    Program& program = the_page().program();
    program.select_drive(program.state().drive_item);
}

}
