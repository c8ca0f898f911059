// The page's handlers of the menu: the command list, the exports of the values and the
// scenario, opening a scenario's bytes, and the picture drawn again for a PNG or an SVG
// (the display list replayed, the controls drawn over it as the desktop's export shows them).
#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "diagrams/display_list.h"
#include "diagrams/paper_ops.h"
#include "diagrams/svg_canvas.h"
#include "language/texts.h"
#include "page.h"
#include "program/command_list.h"
#include "program/png_scales.h"
#include "scenario/scenario.h"

namespace lumira::web {

namespace {

EM_JS(int, js_measure, (const char* s, int length), {
    return Module.lumiraDraw.textWidth(UTF8ToString(s, length));
});

// A control as the page shows it, in client-area pixels, drawn over an exported picture.
struct Control {
    enum Kind { field = 0, button = 1, group = 2, radio = 3 } kind;
    int x, y, width, height;
    std::string text;
    Colour background, foreground;
    bool checked;
};

std::vector<Control>& controls()
{
    static std::vector<Control> list;
    return list;
}

constexpr Colour frame_colour = 0x7A7A7A;

// The controls through the canvas interface, so the PNG and the SVG show the same.
void draw_controls(Canvas& canvas)
{
    const int cell = window_font_height;
    for (const Control& c : controls()) {
        canvas.set_pen_width(1);
        canvas.set_pen_style(PenStyle::psSolid);
        canvas.set_pen_colour(frame_colour);
        canvas.set_brush_style(BrushStyle::bsSolid);
        canvas.set_brush_colour(c.background);
        canvas.set_font_colour(c.foreground);
        const int text_y = c.y + (c.height - cell) / 2;
        switch (c.kind) {
        case Control::field:
        case Control::button:
        case Control::group: canvas.Rectangle(c.x, c.y, c.x + c.width, c.y + c.height); break;
        case Control::radio: {
            const int d = 13, top = c.y + (c.height - d) / 2;
            canvas.set_brush_colour(0xFFFFFF);
            canvas.Ellipse(c.x, top, c.x + d, top + d);
            if (c.checked) {
                canvas.set_pen_colour(0x000000);
                canvas.set_brush_colour(0x000000);
                canvas.Ellipse(c.x + 4, top + 4, c.x + d - 4, top + d - 4);
            }
            break;
        }
        }
        if (c.text.empty()) continue;
        canvas.set_brush_style(BrushStyle::bsClear);
        int text_x = c.x + 3;
        if (c.kind == Control::button) text_x = c.x + (c.width - canvas.text_width(c.text)) / 2;
        if (c.kind == Control::radio) text_x = c.x + 17;
        canvas.TextOut(text_x, text_y, c.text);
    }
}

std::string& result()
{
    static std::string s;
    return s;
}

// An export of the core, or "" after the general error report of a fault.
template <class F>
const char* exported(F&& make)
{
    Program& program = the_page().program();
    result().clear();
    bool ok = false;
    program.handle([&] {
        result() = make(program);
        ok = true;
    });
    if (!ok) result().clear();
    return result().c_str();
}

std::string menu_texts_json()
{
    nlohmann::json png = nlohmann::json::array();
    for (int s = min_png_scale; s <= max_png_scale; ++s) {
        std::string t(texts::web_png_scale);
        for (const auto& [mark, value] : {std::pair{"%1", std::to_string(s)}, std::pair{"%2", std::to_string(lumira::client_width * s)},
                                          std::pair{"%3", std::to_string(lumira::client_height * s)}})
            t.replace(t.find(mark), 2, value);
        png.push_back(t);
    }
    return nlohmann::json{{"menu", texts::web_menu},
                          {"menu_label", texts::web_menu_label},
                          {"cancel", texts::web_cancel},
                          {"close", texts::web_close},
                          {"png", png},
                          {"svg", texts::web_svg},
                          {"csv", texts::web_csv},
                          {"csv_machine", texts::web_csv_machine},
                          {"json", texts::web_json},
                          {"save_picture_title", texts::save_picture_title},
                          {"save_values_title", texts::save_values_title},
                          {"open_title", texts::dialog_open_title},
                          {"help_page_key", texts::web_help_page_key},
                          {"help_menu_keys", texts::web_help_menu_keys},
                          {"help_menu", texts::web_help_menu},
                          {"copy_failed", texts::web_copy_failed},
                          {"link_copied", texts::web_link_copied},
                          {"keys_label", texts::web_keys_label},
                          {"keys", {texts::web_key_e, texts::web_key_minus, texts::web_key_slash, texts::web_key_comma}},
                          {"error_title", texts::box_error_title},
                          {"caption", texts::caption},
                          {"picture_name", texts::web_picture_name},
                          {"values_name", texts::web_values_name},
                          {"scenario_name", texts::default_scenario_name},
                          {"scenario_extension", scenario_extension},
                          {"scenario_size_limit", scenario_size_limit}}
        .dump();
}

}  // namespace

}  // namespace lumira::web

using namespace lumira;
using namespace lumira::web;

extern "C" {

// The desktop's commands, help notes and the page's own texts of the menu, as JSON, in the
// language chosen now.
// Made afresh at each call: the texts are those of the language chosen now.
EMSCRIPTEN_KEEPALIVE const char* lumira_command_list()
{
    static std::string json;
    json = command_list_json();
    return json.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* lumira_menu_texts()
{
    static std::string json;
    json = menu_texts_json();
    return json.c_str();
}

// The exports of the current state, as the desktop writes them ("" after a fault's report).
EMSCRIPTEN_KEEPALIVE const char* lumira_values_text()
{
    return exported([](const Program& p) { return p.values_text(); });
}
// The samples for a spreadsheet of the language shown, or (`machine` not 0) exactly.
EMSCRIPTEN_KEEPALIVE const char* lumira_values_csv(int machine)
{
    const CsvForm form = machine ? CsvForm::machine : CsvForm::spreadsheet;
    return exported([form](const Program& p) { return p.values_csv(form); });
}
EMSCRIPTEN_KEEPALIVE const char* lumira_values_json()
{
    return exported([](const Program& p) { return p.values_json(); });
}
EMSCRIPTEN_KEEPALIVE const char* lumira_scenario_text()
{
    return exported([](const Program& p) { return p.scenario_text(); });
}

// Room for n bytes the script writes into (a file's bytes), valid until the next call.
EMSCRIPTEN_KEEPALIVE char* lumira_buffer(int n)
{
    static std::vector<char> buffer;
    buffer.assign(static_cast<std::size_t>(n > 0 ? n : 1), '\0');
    return buffer.data();
}

// The bytes of a file the user chose or dropped (at most the size limit and one byte more),
// read by the desktop's reader: 1 taken, 0 refused with the one box (nothing changes).
EMSCRIPTEN_KEEPALIVE int lumira_open_scenario(const char* file_name, const char* bytes, int length)
{
    const ScenarioRead read = parse_scenario(std::string_view(bytes, static_cast<std::size_t>(length)));
    return the_page().program().open_scenario(file_name, read) ? 1 : 0;
}

// The controls drawn over the next exported picture: cleared, then added one by one.
EMSCRIPTEN_KEEPALIVE void lumira_export_controls_clear() { controls().clear(); }
EMSCRIPTEN_KEEPALIVE void lumira_export_control(int kind, int x, int y, int width, int height, const char* text,
                                                int background, int foreground, int checked)
{
    controls().push_back({static_cast<Control::Kind>(kind), x, y, width, height, text,
                          static_cast<Colour>(background), static_cast<Colour>(foreground), checked != 0});
}

// The picture as the page shows it, drawn again on a target the script registered (its
// context scaled as it likes), the controls over it.
EMSCRIPTEN_KEEPALIVE void lumira_export_picture(int target)
{
    WebCanvas canvas(target);
    replay(the_page().picture().ops(), canvas);
    draw_controls(canvas);
    canvas.flush();
}

// The picture for printing, as the desktop prints it: the display list in the paper scheme (in
// colour), each field's text and the checked drive's caption as texts where the controls stand
// (from the controls handed over, in the window's places), no buttons.
EMSCRIPTEN_KEEPALIVE void lumira_export_paper(int target)
{
    const ProgramState& state = the_page().program().state();
    WebCanvas canvas(target);
    replay(on_paper(the_page().picture().ops(), state.colours, PaperInk::colour), canvas);
    Colours paper;
    set_paper_colours(PaperInk::colour, paper);
    canvas.set_font_colour(paper.window_font);
    canvas.set_brush_style(BrushStyle::bsClear);
    for (const Control& c : controls()) {
        if (c.kind == Control::field || (c.kind == Control::radio && c.checked))
            canvas.TextOut(c.x + (c.kind == Control::radio ? 17 : 3), c.y + (c.height - window_font_height) / 2, c.text);
    }
    canvas.flush();
}

// The same as an SVG document, texts measured by the browser.
EMSCRIPTEN_KEEPALIVE const char* lumira_export_svg()
{
    SvgCanvas svg(lumira::client_width, lumira::client_height, [](std::string_view s) {
        return js_measure(s.data(), static_cast<int>(s.size()));
    });
    svg.set_title(texts::caption);
    replay(the_page().picture().ops(), svg);
    draw_controls(svg);
    result() = svg.str();
    return result().c_str();
}

}
