#include "page.h"

#include <emscripten.h>

#include <string>
#include <variant>

#include "diagrams/characteristic.h"
#include "diagrams/colours.h"
#include "diagrams/construction.h"
#include "diagrams/layout.h"
#include "diagrams/panels.h"
#include "diagrams/redraw_texts.h"
#include "diagrams/time_diagrams.h"
#include "model/number_format.h"
#include "model/texts.h"
#include "program/startup.h"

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
EM_JS(void, js_apply_colours, (int window, int font, int b_sw_visible), {
    Module.lumiraDom.applyColours(window, font, b_sw_visible != 0);
});

void set_text(const char* id, std::string_view text) { js_set_text(id, std::string(text).c_str()); }
void set_label(const char* id, std::string_view text) { js_set_label(id, std::string(text).c_str()); }

// A field shows its value with one blank in front.
void set_field(Field f, Real v) { js_set_field(static_cast<int>(f), (" " + format_e5(v)).c_str()); }

}  // namespace

void show_box(BoxIcon icon, std::string_view title, std::string_view text)
{
    std::string lines(text);
    for (char& c : lines)
        if (c == '\r') c = '\n';
    js_box(static_cast<int>(icon), std::string(title).c_str(), lines.c_str());
}

void Page::start(int window_width, int window_height)
{
    set_text("title", texts::caption);
    set_text("Bende", texts::button_quit);
    set_text("B_invertieren", texts::button_invert);
    set_text("B_linien", texts::button_construction);
    set_text("ok", texts::box_ok);
    set_label("rg_x", texts::web_drive_group);
    set_label("B_sw", texts::web_button_mono);
    set_label("B_y", texts::web_button_current);
    set_label("B_kl", texts::web_button_characteristic);
    set_label("picture", texts::web_picture);
    const std::string_view field_names[] = {texts::web_field_u0, texts::web_field_u1, texts::web_field_c0,
                                            texts::web_field_c1, texts::web_field_c2, texts::web_field_c3,
                                            texts::web_field_c4};
    const char* field_ids[] = {"E_u0", "E_u1", "E_c0", "E_c1", "E_c2", "E_c3", "E_c4"};
    for (int i = 0; i < 7; ++i) set_label(field_ids[i], field_names[i]);

    // The page adapts to the screen's resolution, so only the size is looked at.
    for (std::string_view note : startup_notes({window_width, window_height, 96}))
        show_box(BoxIcon::information, texts::box_info_title, note);
    state_.drive_item = 0;
    handle([this] { redraw_all(); });
}

void Page::redraw_all()
{
    clear_canvas(canvas_, state_.colours);
    set_layout();
    set_text("item0", texts::drive_sine);
    set_text("item1", texts::drive_cosine);
    draw_voltage_heading(canvas_, state_);
    set_field(Field::u0, state_.model.u0);
    set_field(Field::u1, state_.model.u1);
    draw_characteristic_heading(canvas_, state_);
    for (Field f : {Field::c0, Field::c1, Field::c2, Field::c3, Field::c4}) set_field(f, parameter_of(state_.model, f));
    draw_characteristic(canvas_, state_);
    draw_time_diagrams(canvas_, state_);
    fourier_analysis(canvas_, state_);
}

void Page::set_layout()
{
    set_layout_anchors(state_.layout);
    set_colours(state_.flags, state_.colours);
    const Colours& c = state_.colours;
    js_apply_colours(static_cast<int>(c.window), static_cast<int>(c.window_font), c.b_sw_visible);
    repaint_window(canvas_, c);
}

void Page::x_click(int item)
{
    state_.drive_item = item;
    handle([this] { redraw_all(); });
}

void Page::toggle(Toggle which)
{
    handle([&] {
        DisplayFlags& f = state_.flags;
        switch (which) {
        case Toggle::invert: f.inverted = !f.inverted; break;
        case Toggle::mono: f.colour_mode = !f.colour_mode; break;
        case Toggle::current: f.show_i_curve = !f.show_i_curve; break;
        case Toggle::characteristic: f.show_char_curve = !f.show_char_curve; break;
        }
        if (which == Toggle::invert || which == Toggle::mono) set_colours(state_.flags, state_.colours);
        redraw_all();
    });
}

CheckOutcome Page::check_input(Field field, std::string_view text)
{
    CheckOutcome outcome = CheckOutcome::fault;
    handle([&] {
        clear_canvas(canvas_, state_.colours);
        const EntryResult result = check_entry(field, text);  // a fraction may throw a Fault
        if (const auto* refused = std::get_if<Refused>(&result)) {
            canvas_.flush();
            show_box(BoxIcon::error, texts::box_error_title, refused->message);
            outcome = CheckOutcome::refused;
            return;
        }
        parameter_of(state_.model, field) = std::get<Accepted>(result).value;
        redraw_all();
        outcome = CheckOutcome::accepted;
    });
    return outcome;
}

void Page::report_fault(const Fault& fault)
{
    canvas_.flush();  // what was drawn before the fault stays and is seen under the box
    show_box(BoxIcon::error, texts::application_title, std::string(fault.what()) + ".");
}

void Page::construction_begin()
{
    // The log starts from the state the picture left on the canvas (the markers use its brush).
    construction_ = RecordingCanvas();
    const CanvasState& s = canvas_.state();
    construction_.set_pen_colour(s.pen_colour);
    construction_.set_pen_width(s.pen_width);
    construction_.set_pen_style(s.pen_style);
    construction_.set_brush_colour(s.brush_colour);
    construction_.set_brush_style(s.brush_style);
    construction_.set_font_colour(s.font_colour);
    construction_.MoveTo(s.x, s.y);
    construction_.clear_log();
    construction_next_ = 0;
    construction_fault_.reset();
    try {
        run_construction(construction_, state_, [this](int ms) { construction_.record_pause(ms); });
    } catch (const Fault& fault) {
        construction_fault_ = fault;
    }
}

int Page::construction_step()
{
    const std::vector<Op>& ops = construction_.ops();
    while (construction_next_ < ops.size()) {
        const Op& op = ops[construction_next_++];
        if (op.kind == OpKind::pause) {
            canvas_.flush();
            return op.x1;
        }
        canvas_.set_pen_colour(op.state.pen_colour);
        canvas_.set_pen_width(op.state.pen_width);
        canvas_.set_pen_style(op.state.pen_style);
        canvas_.set_brush_colour(op.state.brush_colour);
        canvas_.set_brush_style(op.state.brush_style);
        canvas_.set_font_colour(op.state.font_colour);
        switch (op.kind) {
        case OpKind::move: canvas_.MoveTo(op.x1, op.y1); break;
        case OpKind::line: canvas_.LineTo(op.x2, op.y2); break;
        case OpKind::ellipse: canvas_.Ellipse(op.x1, op.y1, op.x2, op.y2); break;
        case OpKind::rectangle: canvas_.Rectangle(op.x1, op.y1, op.x2, op.y2); break;
        case OpKind::text: canvas_.TextOut(op.x1, op.y1, op.text); break;
        default: break;  // the construction draws no background or labels
        }
    }
    canvas_.flush();
    const CanvasState& end = construction_.state();  // pen solid, col_mark, width 1
    canvas_.set_pen_colour(end.pen_colour);
    canvas_.set_pen_width(end.pen_width);
    canvas_.set_pen_style(end.pen_style);
    if (construction_fault_) {
        report_fault(*construction_fault_);
        construction_fault_.reset();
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

EMSCRIPTEN_KEEPALIVE void lumira_start(int window_width, int window_height)
{
    the_page().start(window_width, window_height);
}
EMSCRIPTEN_KEEPALIVE void lumira_x_click(int item) { the_page().x_click(item); }
EMSCRIPTEN_KEEPALIVE void lumira_toggle(int which) { the_page().toggle(static_cast<Toggle>(which)); }
EMSCRIPTEN_KEEPALIVE int lumira_check_input(int field, const char* text)
{
    return static_cast<int>(the_page().check_input(static_cast<Field>(field), text));
}
EMSCRIPTEN_KEEPALIVE void lumira_construction_begin() { the_page().construction_begin(); }
EMSCRIPTEN_KEEPALIVE int lumira_construction_step() { return the_page().construction_step(); }
// The full picture once more, for the benchmark of the page.
EMSCRIPTEN_KEEPALIVE void lumira_redraw() { the_page().x_click(the_page().state().drive_item); }

}
