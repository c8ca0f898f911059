#include "redraw_texts.h"

#include <string>

#include "model/number_format.h"
#include "model/printed_values.h"
#include "language/texts.h"
#include "strokes.h"

namespace lumira {

namespace {

struct StaticLabel {
    int left, top;
    Text caption;
};

// The labels beside the entry fields, Label2 … Label15 in the order of the form.
constexpr StaticLabel static_labels[] = {
    {374, 478, texts::label_u0},   // Label2
    {480, 478, texts::label_volt}, // Label14
    {500, 478, texts::label_u1},   // Label3
    {602, 478, texts::label_volt}, // Label15
    {385, 583, texts::label_c0},   // Label4
    {385, 603, texts::label_c1},   // Label5
    {385, 623, texts::label_c2},   // Label6
    {385, 643, texts::label_c3},   // Label7
    {385, 663, texts::label_c4},   // Label8
    {500, 583, texts::unit_c0},    // Label9
    {500, 603, texts::unit_c1},    // Label10
    {500, 623, texts::unit_c2},    // Label11
    {500, 643, texts::unit_c3},    // Label12
    {500, 663, texts::unit_c4},    // Label13
};

}  // namespace

void clear_canvas(Canvas& canvas, const Colours& colours)
{
    canvas.set_pen_colour(colours.window);
    canvas.set_brush_colour(colours.window);
    canvas.set_brush_style(BrushStyle::bsSolid);
    canvas.Rectangle(0, 0, 1024, 768);
    canvas.set_brush_style(BrushStyle::bsClear);
}

void repaint_window(Canvas& canvas, const Colours& colours)
{
    canvas.repaint_background(colours.window);
    for (const StaticLabel& l : static_labels)
        canvas.repaint_label(l.left, l.top, l.caption, colours.window_font);
}

void draw_voltage_heading(Canvas& canvas, ProgramState& state)
{
    state.u_eff = u_eff_of(state.model);

    const Colours& c = state.colours;
    canvas.set_font_colour(c.col_volt);
    canvas.TextOut(385, 400,
                   std::string(texts::voltage_heading) + printed_drive_text(state.model, DriveValue::u_eff) +
                       std::string(texts::voltage_heading_end));
    canvas.set_font_colour(c.col_fore);
    canvas.set_pen_colour(c.col_rule);
    canvas.set_pen_width(1);
    stroke(canvas, 380, 417, 607, 417);
}

void draw_characteristic_heading(Canvas& canvas, const ProgramState& state)
{
    const Colours& c = state.colours;
    canvas.set_font_colour(c.col_char);
    canvas.TextOut(430, 530, texts::characteristic_heading);
    stroke(canvas, 425, 546, 560, 546);
    canvas.TextOut(380, 555, texts::characteristic_formula);
    canvas.set_font_colour(c.col_fore);
}

}  // namespace lumira
