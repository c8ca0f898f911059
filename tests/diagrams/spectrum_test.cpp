// The spectrum picture: the harmonics add up to i(t), and the bars, values and phases for
// the defaults, for a characteristic without c3 and c4, and for a current without AC part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "diagrams/spectrum.h"
#include "diagrams/svg_canvas.h"
#include "language/catalogue.h"
#include "diagrams/time_diagrams.h"
#include "drawing_fixture.h"
#include "program/examples.h"

namespace lumira {
namespace {

using test::Drawn;
using test::ready_state;
using test::text_at;

TEST(Spectrum, HarmonicsAddUpToTheCurrentAtEverySample)
{
    struct Case {
        const char* name;
        Params p;
    } cases[] = {
        {"defaults", Params{}},
        {"large bias", {10.0L, 1.0L, 0.001L, 0.001L, 8e-5L, 3.2e-5L, 1.28e-5L}},
        {"negative amplitude", {2.0L, -5.0L, 0.001L, 0.001L, 8e-5L, 3.2e-5L, 1.28e-5L}},
        {"mixed signs", {-3.0L, 7.0L, -0.5L, 0.02L, -3e-3L, 4e-4L, -2e-5L}},
        {"tiny drive", {0.5L, 1e-3L, 0.0L, 1.0L, 2.0L, 3.0L, 4.0L}},
        {"only c4", {0.0L, 5.0L, 0.0L, 0.0L, 0.0L, 0.0L, 1e-3L}},
        {"huge values", {1e3L, 1e4L, 1e10L, -1e10L, 1e5L, -1e3L, 1.0L}},
    };
    for (const Case& c : cases) {
        for (int drive : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (drive == 0 ? " sin" : " cos"));
            Fourier f;
            fourier_series(c.p, drive, f);
            Real largest = 0.0L;
            std::vector<Real> current, sum;
            for (int l = 0; l <= 320; ++l) {
                const Real phase = Real(l) * pi / 160.0L;
                current.push_back(i_of_u(c.p, drive_voltage(c.p, drive, phase)));
                Real s = 0.0L;
                for (int n = 0; n <= 4; ++n) s = s + harmonic(f, n, phase);
                sum.push_back(s);
                largest = abs(current.back()) > largest ? abs(current.back()) : largest;
            }
            for (int l = 0; l <= 320; ++l)
                ASSERT_LE(std::fabs((sum[l] - current[l]).value()), 1e-15L * largest.value()) << "sample " << l;
        }
    }
}

Drawn spectrum(const std::function<void(ProgramState&)>& change = {}, SpectrumOptions options = {})
{
    Drawn d{ready_state(change), {}};
    draw_spectrum(d.canvas, d.state, options);
    return d;
}

// The texts of one column from its top, row by row.
std::vector<std::string> column(const Drawn& d, int x)
{
    std::vector<std::string> rows;
    for (const Op& op : d.canvas.ops())
        if (op.kind == OpKind::text && op.x1 == x) rows.push_back(op.text);
    return rows;
}

struct Cell {
    int n;
    const char* amplitude;
    const char* phase;  // nullptr for n = 0
    bool bar;           // a bar is drawn (amplitude not zero)
};

void expect_cells(const Drawn& d, const std::array<Cell, 5>& cells)
{
    const auto& ops = d.canvas.ops();
    const auto bars = d.canvas.of_kind(OpKind::rectangle);
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.n);
        const int x = 40 + 110 * c.n;
        const Op* a = text_at(ops, x - 10, 212);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text, c.amplitude);
        const Op* phase = nullptr;
        for (const Op& op : ops)
            if (op.kind == OpKind::text && op.y1 == 228 && op.x1 >= x && op.x1 < x + 110) phase = &op;
        if (c.phase == nullptr) {
            EXPECT_EQ(phase, nullptr);
        } else {
            ASSERT_NE(phase, nullptr);
            EXPECT_EQ(phase->text, c.phase);
            const bool absent = std::string(c.phase) == "—";
            EXPECT_EQ(phase->state.font_colour, absent ? d.state.colours.col_table : d.state.colours.col_curr);
        }
        bool has_bar = false;
        for (const Op& r : bars)
            if (r.x1 == x && r.y2 == 191) has_bar = true;
        EXPECT_EQ(has_bar, c.bar);
    }
}

TEST(Spectrum, DefaultsShowEveryHarmonicWithItsPhase)
{
    const Drawn d = spectrum();
    expect_cells(d, {{{0, "1.4021E-002", nullptr, true},
                      {1, "2.3168E-002", "  0.00", true},
                      {2, "1.1240E-002", "-90.00", true},
                      {3, "4.2000E-003", "180.00", true},
                      {4, "1.0000E-003", " 90.00", true}}});
    // The tallest bar is the fundamental, 140 pixels.
    for (const Op& r : d.canvas.of_kind(OpKind::rectangle))
        if (r.x1 == 150) {
            EXPECT_EQ(r.y1, 190 - 140);
        }
    ASSERT_NE(text_at(d.canvas.ops(), 15, 250), nullptr);
    EXPECT_EQ(text_at(d.canvas.ops(), 15, 250)->text,
              "Klirrfaktor   k = sqrt ( A2² + A3² + A4² ) / sqrt ( A1² + A2² + A3² + A4² ) = 46.12%");
    // Everything lies inside the picture.
    for (const Op& op : d.canvas.ops()) {
        if (op.kind == OpKind::text || op.kind == OpKind::move) continue;
        EXPECT_GE(std::min(op.x1, op.x2), 0);
        EXPECT_LE(std::max(op.x1, op.x2), spectrum_width);
        EXPECT_GE(std::min(op.y1, op.y2), 0);
        EXPECT_LE(std::max(op.y1, op.y2), spectrum_height);
    }
}

TEST(Spectrum, WithoutC3AndC4TheBarsThreeAndFourAreZero)
{
    const Drawn d = spectrum([](ProgramState& s) { s.model.c3 = s.model.c4 = 0.0L; });
    expect_cells(d, {{{0, "4.3200E-003", nullptr, true},
                      {1, "6.6000E-003", "  0.00", true},
                      {2, "1.0000E-003", "-90.00", true},
                      {3, "0.0000E+000", "—", false},
                      {4, "0.0000E+000", "—", false}}});
}

TEST(Spectrum, WithoutACPartTheDistortionFactorIsNotDefined)
{
    const Drawn d = spectrum([](ProgramState& s) { s.model.c1 = s.model.c2 = s.model.c3 = s.model.c4 = 0.0L; });
    expect_cells(d, {{{0, "1.0000E-003", nullptr, true},
                      {1, "0.0000E+000", "—", false},
                      {2, "0.0000E+000", "—", false},
                      {3, "0.0000E+000", "—", false},
                      {4, "0.0000E+000", "—", false}}});
    EXPECT_EQ(text_at(d.canvas.ops(), 15, 250)->text,
              "Klirrfaktor   k = sqrt ( A2² + A3² + A4² ) / sqrt ( A1² + A2² + A3² + A4² ) = nicht definiert");
}

// The powers beside the bars, for the defaults: P0 + P1 = P (8.5962E-002 W), Q1 = 0, D = Q, and
// THD-F = k / √(1 − k²); every row ends left of the picture's edge and above the baseline.
TEST(Spectrum, ThePowerSplitStandsBesideTheBars)
{
    const Drawn d = spectrum();
    EXPECT_EQ(column(d, 530), (std::vector<std::string>{
                                  "Leistungen nach DIN 40110-1",
                                  "P0 = Uo · I0 = 2.8042E-002 W",
                                  "P1 = 5.7920E-002 W",
                                  "Q1 = 0.0000E+000 var",
                                  "D = 3.8452E-002 var",
                                  "λ = P / S = 9.1284E-001",
                                  "cos φ1 = 1.0000E+000",
                                  "THD-F = 51.97%",
                                  "I [ 1 ] / I~ = 88.73%",
                                  "I [ 2 ] / I~ = 43.05%",
                                  "I [ 3 ] / I~ = 16.09%",
                                  "I [ 4 ] / I~ =  3.83%",
                              }));
    for (const Op& op : d.canvas.ops())
        if (op.kind == OpKind::text && op.x1 == 530) {
            EXPECT_LE(op.x1 + d.canvas.text_width(op.text), spectrum_width) << op.text;
            EXPECT_LT(op.y1 + 14, 190) << op.text;
        }
}

// Without a fundamental the quantities relative to it are "—"; no row shows a number for them.
TEST(Spectrum, WithoutFundamentalThePowerFactorsOfItAreUndefined)
{
    const Drawn d = spectrum([](ProgramState& s) {
        s.model.u0 = 0.0L;
        s.model.c0 = s.model.c1 = s.model.c3 = s.model.c4 = 0.0L;
    });
    const std::vector<std::string> rows = column(d, 530);
    ASSERT_GE(rows.size(), 8u);
    EXPECT_EQ(rows[6], "cos φ1 = —");
    EXPECT_EQ(rows[7], "THD-F = —");
}

// In dB the values row holds the levels relative to A[1], "—" for a harmonic that is not
// there, and the bars stand from the −120 dB floor.
TEST(Spectrum, InDecibelsTheLevelsAreRelativeToTheFundamental)
{
    const Drawn d = spectrum({}, {true});
    expect_cells(d, {{{0, " -4.36", nullptr, true},
                      {1, "  0.00", "  0.00", true},
                      {2, " -6.28", "-90.00", true},
                      {3, "-14.83", "180.00", true},
                      {4, "-27.30", " 90.00", true}}});
    EXPECT_EQ(text_at(d.canvas.ops(), 600, 212)->text, "A [ n ] / dB");
    for (const Op& r : d.canvas.of_kind(OpKind::rectangle))
        if (r.x1 == 150) {
            EXPECT_EQ(r.y1, 190 - 140);
        }

    const Drawn zero = spectrum([](ProgramState& s) { s.model.c3 = s.model.c4 = 0.0L; }, {true});
    for (int n : {3, 4}) {
        const Op* t = text_at(zero.canvas.ops(), 40 + 110 * n + 14, 212);
        ASSERT_NE(t, nullptr) << n;
        EXPECT_EQ(t->text, "—");
    }
    const Drawn none = spectrum([](ProgramState& s) { s.model.c1 = s.model.c2 = s.model.c3 = s.model.c4 = 0.0L; }, {true});
    for (int n = 0; n <= 4; ++n) EXPECT_NE(text_at(none.canvas.ops(), 40 + 110 * n + 14, 212), nullptr) << n;
    EXPECT_TRUE(none.canvas.of_kind(OpKind::rectangle).size() == 1);  // the background alone
}

// In dB a level scale stands left of the bars: its 0 dB tick at the fundamental's top, the
// floor at the baseline, every tick labelled, at least a text's height apart, and a coarser step
// where a large DC part raises the top; without any level there is no scale.
TEST(Spectrum, InDecibelsTheLevelScaleMatchesTheBars)
{
    struct Case {
        const char* name;
        std::function<void(ProgramState&)> change;
        std::vector<int> levels;  // the scale's labels from the floor up; empty: none expected
    } cases[] = {
        {"defaults", {}, {-120, -100, -80, -60, -40, -20, 0}},
        {"large DC part (+152.70 dB)", [](ProgramState& s) { s.model.c0 = 1e6L; }, {-120, -80, -40, 0, 40, 80, 120}},
        {"no fundamental", [](ProgramState& s) { s.model.c1 = s.model.c2 = s.model.c3 = s.model.c4 = 0.0L; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Drawn d = spectrum(c.change, {true});
        std::vector<int> labels, tick_ys;
        for (const Op& l : d.canvas.lines())
            if (l.x1 == 33 && l.x2 == 38 && l.y1 == l.y2) tick_ys.push_back(l.y1);
        const std::vector<Op> drawn_texts = d.canvas.of_kind(OpKind::text);
        for (int y : tick_ys) {
            const auto t = std::find_if(drawn_texts.begin(), drawn_texts.end(), [&](const Op& op) {
                return op.y1 == y - 6 && op.x1 + d.canvas.text_width(op.text) == 31;
            });
            ASSERT_NE(t, drawn_texts.end()) << y;
            labels.push_back(std::stoi(t->text));
        }
        EXPECT_EQ(labels, c.levels);
        if (c.levels.empty()) continue;
        EXPECT_EQ(tick_ys.front(), 190);  // the floor at the baseline
        for (std::size_t i = 1; i < tick_ys.size(); ++i) EXPECT_GE(tick_ys[i - 1] - tick_ys[i], 16);
        const auto zero = std::find(labels.begin(), labels.end(), 0);
        ASSERT_NE(zero, labels.end());
        for (const Op& r : d.canvas.of_kind(OpKind::rectangle))
            if (r.x1 == 150) {
                EXPECT_EQ(r.y1, tick_ys[std::size_t(zero - labels.begin())]);
            }
        EXPECT_NE(text_at(d.canvas.ops(), 31 - d.canvas.text_width("dB"), 190 - 140 - 22), nullptr);
    }
}

TEST(Spectrum, FollowsTheColourScheme)
{
    struct Case {
        const char* name;
        bool inverted, colour_mode;
    } cases[] = {{"normal", false, true}, {"inverted", true, true}, {"black on white", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Drawn d = spectrum([&](ProgramState& s) {
            s.flags.inverted = c.inverted;
            s.flags.colour_mode = c.colour_mode;
        });
        const Op& background = d.canvas.ops().front();
        EXPECT_EQ(background.kind, OpKind::rectangle);
        EXPECT_EQ(background.state.brush_colour, d.state.colours.window);
        const std::array<Colour, 5> ink = harmonic_colours(d.state.flags);
        // The curve of each harmonic: 320 segments in its own colour; in black on white dotted.
        const PenStyle style = c.colour_mode ? PenStyle::psSolid : PenStyle::psDot;
        int segments = 0;
        for (const Op& line : d.canvas.lines())
            if (line.state.pen_colour == ink[2] && line.state.pen_width == 1 && line.state.pen_style == style &&
                line.x1 >= 40 && line.x2 == line.x1 + 2)
                ++segments;
        EXPECT_GE(segments, 320);
        if (c.colour_mode) {
            for (int n = 0; n < 5; ++n)
                for (int m = n + 1; m < 5; ++m) EXPECT_NE(ink[n], ink[m]);
        }
        for (Colour k : ink) EXPECT_NE(k, d.state.colours.window);
    }
}

// ---------------------------------------------------------------- layout for a size

// The default size and every size below it give today's layout; larger sizes move the power
// block and the labels with the right edge and the legend with the bottom.
TEST(SpectrumLayout, TheDefaultIsTodaysAndSmallerSizesKeepIt)
{
    const SpectrumLayout today;
    for (SpectrumSize size : {SpectrumSize{}, SpectrumSize{500, 400}, SpectrumSize{699, 1}, SpectrumSize{-5, 599}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        EXPECT_EQ(spectrum_layout(size), today);
    }
    const SpectrumLayout wide = spectrum_layout({1100, 900});
    EXPECT_EQ(wide.width - wide.power_left, 700 - 530);
    EXPECT_EQ(wide.width - wide.labels_left, 700 - 600);
    EXPECT_EQ(wide.height - wide.legend_y, 600 - 572);
    EXPECT_EQ(wide.plot_left + wide.plot_width, 1100 - 20);
    EXPECT_GT(wide.bar_height, 140);
    EXPECT_GT(wide.plot_bottom - wide.plot_top, 240);
}

struct Box {
    int left, top, right, bottom;  // right and bottom excluded
    std::string text;
};

std::vector<Box> text_boxes(const Drawn& d)
{
    std::vector<Box> boxes;
    for (const Op& op : d.canvas.ops())
        if (op.kind == OpKind::text)
            boxes.push_back({op.x1, op.y1, op.x1 + d.canvas.text_width(op.text), op.y1 + 13, op.text});
    return boxes;
}

// At every size, in both views and without a fundamental (the "—" cells), every text and
// every stroke lies inside the picture, no two texts overlap, and no bar runs into the power
// block. The curves span the plot's whole width.
TEST(SpectrumLayout, AtEverySizeTheTextsStayInsideAndApart)
{
    const SpectrumSize sizes[] = {{}, {701, 601}, {800, 650}, {1000, 700}, {1400, 1000}, {2600, 1500}, {703, 1400}};
    const std::function<void(ProgramState&)> states[] = {
        {}, [](ProgramState& s) { s.model.c1 = s.model.c3 = 0.0L; s.model.u0 = 0.0L; }};
    for (const SpectrumSize size : sizes)
        for (bool db : {false, true})
            for (const auto& change : states) {
                SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + (db ? " dB" : ""));
                Drawn d{ready_state(change), {}};
                draw_spectrum(d.canvas, d.state, {db}, size);
                const SpectrumLayout L = spectrum_layout(size);
                const std::vector<Box> boxes = text_boxes(d);
                ASSERT_GT(boxes.size(), 30u);
                for (std::size_t i = 0; i < boxes.size(); ++i) {
                    const Box& a = boxes[i];
                    EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= L.width && a.bottom <= L.height) << a.text;
                    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                        const Box& b = boxes[j];
                        const bool apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
                        EXPECT_TRUE(apart) << a.text << " / " << b.text;
                    }
                }
                int right_of_curves = 0;
                for (const Op& op : d.canvas.ops()) {
                    if (op.kind == OpKind::text || op.kind == OpKind::move) continue;
                    EXPECT_TRUE(std::min(op.x1, op.x2) >= 0 && std::max(op.x1, op.x2) <= L.width &&
                                std::min(op.y1, op.y2) >= 0 && std::max(op.y1, op.y2) <= L.height);
                    if (op.kind == OpKind::rectangle && op.y2 == L.bar_base + 1) {
                        EXPECT_LE(op.x2 + 10, L.power_left);
                    }
                    if (op.kind == OpKind::line && op.state.pen_width == 3) right_of_curves = std::max(right_of_curves, op.x2);
                }
                EXPECT_EQ(right_of_curves, L.plot_left + L.plot_width);
            }
}

// A log of the drawing with the window font's widths, as every device measures texts.
class FontWidthCanvas final : public RecordingCanvas {
public:
    int text_width(std::string_view s) const override { return window_font_width(s); }
};

// The legend's entries stand apart in every shipped language: each swatch at least a gap after
// the text before it, the last text inside the picture; German keeps its places.
TEST(SpectrumLayout, TheLegendLaysOutFromItsTexts)
{
    for (const char* code : {"de", "en"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(set_language(code));
        struct {
            ProgramState state = ready_state();
            FontWidthCanvas canvas;
        } d;
        draw_spectrum(d.canvas, d.state);
        const int y = SpectrumLayout{}.legend_y;
        std::vector<int> swatches;
        for (const Op& l : d.canvas.lines())
            if (l.y1 == y + 6 && l.y2 == y + 6 && l.x2 == l.x1 + 20) swatches.push_back(l.x1);
        ASSERT_EQ(swatches.size(), 7u);
        int end = 0;
        for (int x : swatches) {
            EXPECT_GE(x, end + 15);
            const Op* t = text_at(d.canvas.ops(), x + 25, y);
            ASSERT_NE(t, nullptr) << x;
            end = x + 25 + d.canvas.text_width(t->text);
        }
        EXPECT_LE(end, spectrum_width);
        if (std::string_view(code) == "de") {
            EXPECT_EQ(swatches, (std::vector<int>{15, 115, 215, 315, 415, 515, 610}));
        }
    }
    set_language("de");
}

}  // namespace
}  // namespace lumira
