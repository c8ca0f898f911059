#include <gtest/gtest.h>

#include "diagrams/panels.h"
#include "diagrams/redraw_texts.h"
#include "drawing_fixture.h"

namespace lumira {
namespace {

using test::ready_state;

enum Ink { curr, table, fore };

struct Item {
    int x, y;
    std::string text;
    Ink ink;
};

using test::Drawn;

// The panels after u_eff has been computed by the voltage heading, as in a redraw.
Drawn panels_drawn(const std::function<void(ProgramState&)>& change = {})
{
    Drawn d{ready_state(change), {}};
    draw_voltage_heading(d.canvas, d.state);
    d.canvas.clear_log();
    fourier_analysis(d.canvas, d.state);
    return d;
}

Colour colour_of(const Colours& c, Ink ink) { return ink == curr ? c.col_curr : ink == table ? c.col_table : c.col_fore; }

// Every text item of the panels for the given table cells and values, in output order.
std::vector<Item> panel_items(const std::array<Item, 5>& a, const std::array<Item, 4>& b, const std::array<Item, 5>& amp,
                              const std::array<Item, 4>& phi, const std::string& rms, const std::string& dc,
                              const std::string& dist, const std::string& s, const std::string& p, const std::string& q)
{
    std::vector<Item> v{{730, 100, "FOURIER-Koeffizienten zu     i ( t )", curr},
                        {733, 118, "n      a [ n ] / A              b [ n ] / A", curr}};
    for (int n = 0; n <= 4; ++n) v.push_back({730, 140 + 14 * n, " " + std::to_string(n), curr});
    v.insert(v.end(), a.begin(), a.end());
    v.insert(v.end(), b.begin(), b.end());
    v.push_back({733, 238, "n      A [ n ] / A         Phi [ n ] / °", curr});
    for (int n = 0; n <= 4; ++n) v.push_back({730, 260 + 14 * n, " " + std::to_string(n), curr});
    v.insert(v.end(), amp.begin(), amp.end());
    v.insert(v.end(), phi.begin(), phi.end());
    std::vector<Item> rest{
        {730, 8, "Kennwerte von    i ( t )", curr},
        {730, 33, "Effektivwert :", curr},
        {820, 33, rms + " A", curr},
        {730, 48, "Gleichanteil :", curr},
        {820, 48, dc + " A", curr},
        {730, 63, "Klirrfaktor : ", curr},
        {820, 63, dist, curr},
        {730, 405, "Im Bauelement umgesetzte Leistungen", fore},
        {730, 435, "Scheinleistung", fore},
        {850, 435, "S  =  " + s + " VA", fore},
        {730, 460, "Wirkleistung", fore},
        {850, 460, "P  =  " + p + " W", fore},
        {730, 485, "Gesamtblindleistung", fore},
        {850, 485, "Q  =  " + q + " var", fore},
    };
    v.insert(v.end(), rest.begin(), rest.end());
    return v;
}

std::array<Item, 5> column5(int x, int y0, std::array<std::pair<const char*, Ink>, 5> cells)
{
    std::array<Item, 5> out;
    for (int n = 0; n < 5; ++n) out[n] = {x, y0 + 14 * n, cells[n].first, cells[n].second};
    return out;
}
std::array<Item, 4> column4(int x, int y0, std::array<std::pair<const char*, Ink>, 4> cells)
{
    std::array<Item, 4> out;
    for (int n = 0; n < 4; ++n) out[n] = {x, y0 + 14 * (n + 1), cells[n].first, cells[n].second};
    return out;
}

struct PanelCase {
    const char* name;
    std::function<void(ProgramState&)> change;
    std::vector<Item> items;
};

TEST(Panels, EveryItemPositionTextAndColour)
{
    const char* const zero = "0.0000E+000";
    const PanelCase cases[] = {
        {"defaults, sine", {},
         panel_items(column5(750, 140, {{{"1.4021E-002", curr}, {zero, table}, {"-1.1240E-002", curr}, {zero, table}, {"1.0000E-003", curr}}}),
                     column4(840, 140, {{{"2.3168E-002", curr}, {zero, table}, {"-4.2000E-003", curr}, {zero, table}}}),
                     column5(750, 260, {{{"1.4021E-002", curr}, {"2.3168E-002", curr}, {"1.1240E-002", curr}, {"4.2000E-003", curr}, {"1.0000E-003", curr}}}),
                     column4(840, 260, {{{"  0.00", table}, {"-90.00", curr}, {"180.00", curr}, {" 90.00", curr}}}),
                     "2.3183E-002", "1.4021E-002", "46.12%", "9.4170E-002", "8.5962E-002", "3.8452E-002")},
        {"defaults, cosine", [](ProgramState& s) { s.drive_item = 1; },
         panel_items(column5(750, 140, {{{"1.4021E-002", curr}, {"2.3168E-002", curr}, {"1.1240E-002", curr}, {"4.2000E-003", curr}, {"1.0000E-003", curr}}}),
                     column4(840, 140, {{{zero, table}, {zero, table}, {zero, table}, {zero, table}}}),
                     column5(750, 260, {{{"1.4021E-002", curr}, {"2.3168E-002", curr}, {"1.1240E-002", curr}, {"4.2000E-003", curr}, {"1.0000E-003", curr}}}),
                     column4(840, 260, {{{" 90.00", curr}, {" 90.00", curr}, {" 90.00", curr}, {" 90.00", curr}}}),
                     "2.3183E-002", "1.4021E-002", "46.12%", "9.4170E-002", "8.5962E-002", "3.8452E-002")},
        // b[3] is a negative zero: printed as zero in col_table, its phase 180° in col_curr.
        {"c3 = c4 = 0, sine", [](ProgramState& s) { s.model.c3 = s.model.c4 = 0.0L; },
         panel_items(column5(750, 140, {{{"4.3200E-003", curr}, {zero, table}, {"-1.0000E-003", curr}, {zero, table}, {zero, table}}}),
                     column4(840, 140, {{{"6.6000E-003", curr}, {zero, table}, {zero, table}, {zero, table}}}),
                     column5(750, 260, {{{"4.3200E-003", curr}, {"6.6000E-003", curr}, {"1.0000E-003", curr}, {zero, table}, {zero, table}}}),
                     column4(840, 260, {{{"  0.00", table}, {"-90.00", curr}, {"180.00", curr}, {"  0.00", table}}}),
                     "6.3986E-003", "4.3200E-003", "14.98%", "2.5991E-002", "2.5140E-002", "6.5977E-003")},
    };
    for (const PanelCase& k : cases) {
        SCOPED_TRACE(k.name);
        const Drawn d = panels_drawn(k.change);
        const auto texts = d.canvas.of_kind(OpKind::text);
        ASSERT_EQ(texts.size(), k.items.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE(k.items[i].text);
            EXPECT_EQ(texts[i].x1, k.items[i].x);
            EXPECT_EQ(texts[i].y1, k.items[i].y);
            EXPECT_EQ(texts[i].text, k.items[i].text);
            EXPECT_EQ(texts[i].state.font_colour, colour_of(d.state.colours, k.items[i].ink));
        }
    }
}

TEST(Panels, DistortionAndActivePowerOfSpecialElements)
{
    struct Case {
        const char* name;
        std::function<void(ProgramState&)> change;
        std::string dist, active;
    } cases[] = {
        {"pure second harmonic", [](ProgramState& s) {
             s.model.u0 = 0.0L;
             s.model.c0 = s.model.c1 = s.model.c3 = s.model.c4 = 0.0L;
         }, "100.00%", "P  =  0.0000E+000 W"},
        // No AC content: the factor is undefined and the panels still complete.
        {"constant current", [](ProgramState& s) { s.model.c1 = s.model.c2 = s.model.c3 = s.model.c4 = 0.0L; },
         "nicht definiert", "P  =  2.0000E-003 W"},
        {"all coefficients zero", [](ProgramState& s) { s.model.c0 = s.model.c1 = s.model.c2 = s.model.c3 = s.model.c4 = 0.0L; },
         "nicht definiert", "P  =  0.0000E+000 W"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Drawn d = panels_drawn(k.change);
        const auto texts = d.canvas.of_kind(OpKind::text);
        const Op* dist = test::text_at(texts, 820, 63);
        ASSERT_NE(dist, nullptr);
        EXPECT_EQ(dist->text, k.dist);
        const Op* active = test::text_at(texts, 850, 460);
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(active->text, k.active);
    }
}

TEST(Panels, FourRulesWithForegroundPen)
{
    const Drawn d = panels_drawn();
    const auto lines = d.canvas.lines();
    ASSERT_EQ(lines.size(), 4u);
    const std::array<int, 4> rules[] = {{730, 133, 900, 133}, {730, 255, 880, 255}, {726, 23, 840, 23}, {728, 420, 920, 420}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((std::array{lines[i].x1, lines[i].y1, lines[i].x2, lines[i].y2}), rules[i]);
        EXPECT_EQ(lines[i].state.pen_colour, d.state.colours.col_fore);
        EXPECT_EQ(lines[i].state.pen_width, 1);
    }
    EXPECT_EQ(d.canvas.state().font_colour, d.state.colours.col_fore);
    EXPECT_EQ(d.canvas.state().pen_colour, d.state.colours.col_fore);
    EXPECT_EQ(d.canvas.state().pen_width, 1);
}

// The powers are stored as they are printed; the apparent power uses the u_eff of the heading.
TEST(Panels, StoresTheSeriesAndThePowers)
{
    const Drawn d = panels_drawn();
    const Fourier& f = d.state.fourier;
    EXPECT_NEAR(static_cast<double>(f.a_n[0].value()), 0.0140208, 1e-9);
    EXPECT_NEAR(static_cast<double>(f.s_app.value()), 0.0941696, 1e-7);
    EXPECT_NEAR(static_cast<double>(f.p_act.value()), 0.0859616, 1e-7);
    EXPECT_NEAR(static_cast<double>(f.q_react.value()), 0.0384516, 1e-7);
}

}  // namespace
}  // namespace lumira
