// The page's handlers for exploring the distortion: the spectrum, the construction that
// follows the pointer, stepping a field, the examples, and the controls' names and tooltips.
// Every decision is the core's (Program, instant.h, control_texts.h); explore.js wires them.
#include <emscripten.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "program/examples.h"
#include "language/texts.h"
#include "page.h"
#include "program/control_places.h"
#include "program/control_texts.h"
#include "program/instant.h"
#include "program/shaping.h"
#include "program/spectrum_view.h"
#include "program/wheel_notches.h"
#include "sound.h"
#include "sound/tone.h"

using namespace lumira;
using namespace lumira::web;

namespace {

EM_JS(void, js_describe, (const char* id, const char* name, const char* tip), {
    const e = document.getElementById(UTF8ToString(id));
    if (!e) return;
    const name_ = UTF8ToString(name);
    if (name_) e.setAttribute('aria-label', name_);
    e.title = UTF8ToString(tip);
});
EM_JS(void, js_set_content, (const char* id, const char* text), {
    document.getElementById(UTF8ToString(id)).textContent = UTF8ToString(text);
});
// Whether the browser can play a tone at all (the Web Audio API).
EM_JS(int, js_can_play, (), {
    return (window.AudioContext || window.webkitAudioContext) ? 1 : 0;
});
// Called after every redraw: the DOM is touched only when the state changed.
EM_JS(void, js_pressed, (const char* id, int pressed, const char* tip), {
    const e = document.getElementById(UTF8ToString(id));
    const state = pressed ? 'true' : 'false';
    if (e.getAttribute('aria-pressed') !== state) e.setAttribute('aria-pressed', state);
    const title = UTF8ToString(tip);
    if (e.title !== title) e.title = title;
});

void describe(std::string_view id, std::string_view name, std::string_view tip)
{
    js_describe(std::string(id).c_str(), std::string(name).c_str(), std::string(tip).c_str());
}

// A JSON string of UTF-8 text: quotes, backslashes and control characters escaped.
void json_string(std::string& out, std::string_view s)
{
    out += '"';
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[(c >> 4) & 0xF];
            out += hex[c & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

// The samples of the last "Anhören", read by explore.js from the heap.
std::vector<float> tone_buffer;
SpectrumView spectrum_view;  // the panel's
std::array<WheelNotches, 7> wheels;  // one per field

}  // namespace

extern "C" {

// The instant under a point of the client area (CSS pixels of the picture): its offset 0 … 320
// into the period, or −1 off the u(t) and i(t) squares.
EMSCRIPTEN_KEEPALIVE int lumira_instant_at(int x, int y)
{
    const std::optional<int> offset = instant_offset_at(the_page().program().state().layout, x, y);
    return offset ? *offset : -1;
}

// The whole notches of the wheel over field f that `delta` (eighths of a degree) completes.
EMSCRIPTEN_KEEPALIVE int lumira_wheel_turn(int field, double delta)
{
    return field >= 0 && field < 7 ? wheels[static_cast<std::size_t>(field)].turn(delta) : 0;
}

// Field f was left: a part of a notch is forgotten.
EMSCRIPTEN_KEEPALIVE void lumira_wheel_left(int field)
{
    if (field >= 0 && field < 7) wheels[static_cast<std::size_t>(field)].reset();
}

// The offset one key step on (← −1, → +1; large with Shift).
EMSCRIPTEN_KEEPALIVE int lumira_instant_step(int offset, int direction, int large)
{
    return instant_step(offset, direction, large != 0);
}

// Draws the instant at `offset` onto the script's target (a transparent canvas over the
// picture, cleared by the script), its values within the part of the picture shown around
// i(t) (left, top, right, bottom): 1 drawn, 0 nothing to follow (the last redraw was not
// complete, or its scales fault).
EMSCRIPTEN_KEEPALIVE int lumira_draw_instant(int target, int offset, int left, int top, int right, int bottom)
{
    const Program& program = the_page().program();
    if (!program.picture_complete()) return 0;
    WebCanvas canvas(target);  // a fresh canvas each time: the same tools as the desktop's copy
    try {
        program.draw_instant(canvas, offset, {left, top, right, bottom});
    } catch (const Fault&) {
        return 0;
    }
    canvas.flush();
    return 1;
}

// The spectrum picture onto the script's target (spectrum_width × spectrum_height), its bars
// linear or (db ≠ 0) in dB: 1 drawn, 0 a fault (what was drawn before it is on the target; the
// script shows the last good picture).
EMSCRIPTEN_KEEPALIVE int lumira_draw_spectrum(int target, int db)
{
    WebCanvas canvas(target);
    try {
        the_page().program().draw_spectrum(canvas, db != 0);
    } catch (const Fault&) {
        spectrum_view.drawn(false);
        return 0;
    }
    canvas.flush();
    spectrum_view.drawn(true);
    return 1;
}

// The panel's follow state (program/spectrum_view.h): each event answers 1 when the panel draws
// now (`shown`: the panel is open).
EMSCRIPTEN_KEEPALIVE int lumira_spectrum_follow(int complete, int shown)
{
    return spectrum_view.picture_changed(complete != 0, shown != 0) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int lumira_spectrum_options(int shown) { return spectrum_view.options_changed(shown != 0) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int lumira_spectrum_owed() { return spectrum_view.opened() ? 1 : 0; }
// The picture shown is the last good one, greyed; the row below it rests.
EMSCRIPTEN_KEEPALIVE int lumira_spectrum_stale() { return spectrum_view.stale() ? 1 : 0; }

// "Anhören": the tone of the current state (the fundamental alone when asked) into the buffer
// lumira_tone_samples points at. Returns how many samples, 0 after a fault (nothing to hear).
EMSCRIPTEN_KEEPALIVE int lumira_tone(int fundamental)
{
    try {
        tone_buffer = page_tone(the_page().program().state(), fundamental != 0);
    } catch (const Fault&) {
        tone_buffer.clear();
    }
    return static_cast<int>(tone_buffer.size());
}

// The samples of the last lumira_tone, −1 … 1, at lumira_tone_rate per second.
EMSCRIPTEN_KEEPALIVE const float* lumira_tone_samples() { return tone_buffer.data(); }

EMSCRIPTEN_KEEPALIVE int lumira_tone_rate() { return tone_rate; }

// A field's text one step on (direction ±1, large with Shift), or "" when the step does nothing.
EMSCRIPTEN_KEEPALIVE const char* lumira_step_text(int field, const char* text, int direction, int large)
{
    static std::string result;
    const std::optional<std::string> stepped =
        Program::step_text(static_cast<Field>(field), text, direction, large != 0);
    result = stepped ? *stepped : std::string();
    return result.c_str();
}

// "Kennlinie formen" (F9): the handles on or off (1 on now); the handle under a client-area point
// within `radius` pixels (−1 none); the keyboard's handle; a drag of handle k begun, moved and
// ended by the pointer's rows from the press (a move 1: the model differs from the drag's start;
// the end 1: the drag is a step); a key step (1 taken); the handle's name and a step's notice.
EMSCRIPTEN_KEEPALIVE int lumira_shape_toggle()
{
    Program& program = the_page().program();
    program.toggle_shaping();
    return program.state().shaping.on ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int lumira_shape_on() { return the_page().program().state().shaping.on ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int lumira_shape_handle_at(int x, int y, int radius)
{
    const std::optional<int> k = shape_handle_at(the_page().program().state(), x, y, radius);
    return k ? *k : -1;
}
// Handle k's centre in client-area pixels (for the tests); −1 for none.
EMSCRIPTEN_KEEPALIVE int lumira_shape_handle_x(int k)
{
    const std::optional<ShapePixel> c = shape_handle_pixel(the_page().program().state(), k);
    return c ? c->x : -1;
}
EMSCRIPTEN_KEEPALIVE int lumira_shape_handle_y(int k)
{
    const std::optional<ShapePixel> c = shape_handle_pixel(the_page().program().state(), k);
    return c ? c->y : -1;
}
EMSCRIPTEN_KEEPALIVE void lumira_shape_focus(int k) { the_page().program().focus_shape_handle(k); }
EMSCRIPTEN_KEEPALIVE int lumira_shape_focused() { return the_page().program().state().shaping.focused; }
EMSCRIPTEN_KEEPALIVE void lumira_shape_begin(int k)
{
    if (k >= 0 && k < shape_handle_count) the_page().program().begin_shape_drag(k);
}
EMSCRIPTEN_KEEPALIVE int lumira_shape_drag(double rows) { return the_page().program().drag_shape(rows) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int lumira_shape_end(double rows) { return the_page().program().end_shape_drag(rows) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int lumira_shape_step(int k, int direction, int large)
{
    return the_page().program().step_shape(k, direction, large != 0) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE const char* lumira_shape_name(int k)
{
    static std::string name;
    const ProgramState& s = the_page().program().state();
    name = k >= 0 && k < shape_handle_count ? shape_handle_name(s, k) : std::string(texts::shape_handles_name);
    return name.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* lumira_shape_notice(int k)
{
    static std::string notice;
    try {
        notice = shape_notice(the_page().program().state(), k);
    } catch (const Fault&) {
        notice.clear();
    }
    return notice.c_str();
}

// The examples in the order of the menu, as a JSON array of {"name", "sentence"}, in the
// language chosen now.
EMSCRIPTEN_KEEPALIVE const char* lumira_examples_json()
{
    static std::string json;
    json = "[";
    for (const Example& e : examples()) {
        if (json.size() > 1) json += ',';
        json += "{\"name\":";
        json_string(json, e.name);
        json += ",\"sentence\":";
        json_string(json, e.sentence);
        json += '}';
    }
    json += ']';
    return json.c_str();
}

// Example i: its values through the entry check, its drive, the redraw. 1 taken, 0 not.
EMSCRIPTEN_KEEPALIVE int lumira_choose_example(int i)
{
    const auto list = examples();
    if (i < 0 || static_cast<std::size_t>(i) >= list.size()) return 0;
    return the_page().program().choose_example(list[static_cast<std::size_t>(i)]) ? 1 : 0;
}

// The accessible names and tooltips of every control, as the desktop gives them.
EMSCRIPTEN_KEEPALIVE void lumira_describe_controls()
{
    for (const ControlText& c : control_texts()) describe(c.object, c.name, c.tip);
    for (int item = 0; item < 2; ++item)
        describe(item == 0 ? "rb0" : "rb1", drive_item_name(item), texts::tip_drive);
    for (int f = 0; f < 7; ++f) {
        const Field field = static_cast<Field>(f);
        describe(field_object(field), field_name(field), field_tip(field));
    }
    // The spectrum's panel: its title is the desktop's window title.
    js_set_content("spectrum_title", std::string(texts::spectrum_title).c_str());
    describe("spectrum_close", texts::web_close, texts::web_close);
    // The row below it: the desktop's sound row and the dB switch of its context menu. Without
    // the Web Audio API the button is disabled by explore.js and says why, as the desktop does.
    js_set_content("spectrum_listen", std::string(texts::sound_listen).c_str());
    describe("spectrum_listen", "", js_can_play() ? texts::sound_listen_tip : texts::sound_no_device);
    js_set_content("spectrum_fundamental_text", std::string(texts::sound_fundamental).c_str());
    describe("spectrum_fundamental", "", texts::sound_fundamental_tip);
    js_set_content("spectrum_db_text", std::string(texts::spectrum_db_switch).c_str());
}

// B_sw, B_y and B_kl: pressed while their feature is on, the tooltip what a click does now.
EMSCRIPTEN_KEEPALIVE void lumira_describe_toggles()
{
    const DisplayFlags& flags = the_page().program().state().flags;
    for (Toggle t : {Toggle::mono, Toggle::current, Toggle::characteristic})
        js_pressed(std::string(toggle_object(t)).c_str(), toggle_on(t, flags) ? 1 : 0,
                   std::string(toggle_tip(t, flags)).c_str());
}

}
