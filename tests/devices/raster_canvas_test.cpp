// Pixel semantics of RasterCanvas: end pixel left out, Bresenham pixels with clipping, the dot
// pattern, shape extents, wide strokes, text placement, and far-away coordinates.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "devices/raster/raster_canvas.h"

namespace lumira {
namespace {

constexpr Colour white = 0xFFFFFF;
constexpr Colour red = 0xFF0000;
constexpr Colour blue = 0x0000FF;
constexpr Colour green = 0x00C000;

using Pixel = std::pair<int, int>;  // (x, y)

Colour at(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// Every pixel that differs from the background.
std::set<Pixel> ink(const QImage& image, Colour background = white)
{
    std::set<Pixel> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (at(image, x, y) != background) out.insert({x, y});
    return out;
}

QRect bounds(const std::set<Pixel>& pixels)
{
    QRect r;
    for (auto [x, y] : pixels) r |= QRect(x, y, 1, 1);
    return r;
}

// The textbook incremental Bresenham, unclipped, end pixel left out; a tie steps late
// (toward the start). Kept independent of the canvas's closed-form stepping on purpose.
std::vector<Pixel> textbook_line(int x0, int y0, int x1, int y1)
{
    std::vector<Pixel> out;
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
    const bool steep = dy > dx;
    const int n = steep ? dy : dx, a = steep ? dx : dy;
    int x = x0, y = y0, d = 2 * a - n;
    for (int k = 0; k < n; ++k) {
        out.push_back({x, y});
        if (d > 0) {
            if (steep) x += sx; else y += sy;
            d -= 2 * n;
        }
        d += 2 * a;
        if (steep) y += sy; else x += sx;
    }
    return out;
}

// A white image and a canvas on it, pen red 1 px solid, brush clear.
struct Fixture {
    explicit Fixture(int w = 64, int h = 48) : image(w, h, QImage::Format_RGB32), canvas(image)
    {
        image.fill(0xFFFFFFFF);
        canvas.set_pen_colour(red);
        canvas.set_brush_style(BrushStyle::bsClear);
    }
    void line(int x1, int y1, int x2, int y2)
    {
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
    }
    QImage image;
    RasterCanvas canvas;
};

// A row (or column) of the image as text: '#' pen, '.' white, 'o' anything else.
std::string strip(const QImage& image, int x0, int y0, int dx, int dy, int n, Colour pen = red)
{
    std::string s;
    for (int i = 0; i < n; ++i) {
        const Colour c = at(image, x0 + i * dx, y0 + i * dy);
        s += c == pen ? '#' : c == white ? '.' : 'o';
    }
    return s;
}

TEST(RasterLine, ExactPixelsEndLeftOutInEveryDirection)
{
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        std::vector<Pixel> pixels;
    } cases[] = {
        {"right", 10, 5, 14, 5, {{10, 5}, {11, 5}, {12, 5}, {13, 5}}},
        {"left", 14, 5, 10, 5, {{14, 5}, {13, 5}, {12, 5}, {11, 5}}},
        {"down", 3, 20, 3, 23, {{3, 20}, {3, 21}, {3, 22}}},
        {"up", 3, 23, 3, 20, {{3, 23}, {3, 22}, {3, 21}}},
        {"diagonal 7:3", 0, 0, 7, 3, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}}},
        {"steep up-left", 20, 30, 17, 23, {{20, 30}, {20, 29}, {19, 28}, {19, 27}, {18, 26}, {18, 25}, {17, 24}}},
        {"one step", 8, 8, 9, 9, {{8, 8}}},
        {"enters at a tie on the left edge", -1, 10, 1, 14, {{0, 12}, {0, 13}}},
        {"leaves at a tie on the top edge", 14, 1, 10, -1, {{14, 1}, {13, 1}, {12, 0}, {11, 0}}},
        {"zero length", 8, 8, 8, 8, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(ink(f.image), std::set<Pixel>(c.pixels.begin(), c.pixels.end()));
    }
}

// Lines that start or end far beyond the edges must give exactly the pixels of the unclipped
// line that fall in the image: the clipped stepping may not shift a single pixel.
TEST(RasterLine, ClippedLinesKeepTheUnclippedPixels)
{
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> coord(-40, 60);
    for (int i = 0; i < 20000; ++i) {
        const int x1 = coord(random), y1 = coord(random), x2 = coord(random), y2 = coord(random);
        Fixture f(24, 16);
        f.line(x1, y1, x2, y2);
        std::set<Pixel> expected;
        for (auto [x, y] : textbook_line(x1, y1, x2, y2))
            if (x >= 0 && x < f.image.width() && y >= 0 && y < f.image.height()) expected.insert({x, y});
        ASSERT_EQ(ink(f.image), expected) << "(" << x1 << "," << y1 << ") -> (" << x2 << "," << y2 << ")";
    }
}

TEST(RasterLine, FarCoordinatesClipExactlyAndDoNotOverflow)
{
    Fixture f(client_width, client_height);
    f.line(-1'000'000'000, 100, 1'000'000'000, 100);  // the whole row 100
    f.line(-1'000'000'000, -1'000'000'000, 1'000'000'000, 1'000'000'000);  // the 45° diagonal
    f.line(-2'000'000'000, -5, 2'000'000'000, -3);  // passes above the image
    f.line(INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN);  // x + y = −1: passes just outside the corner
    f.line(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MAX);
    std::set<Pixel> expected;
    for (int x = 0; x < client_width; ++x) expected.insert({x, 100});
    for (int i = 0; i < client_height; ++i) expected.insert({i, i});
    EXPECT_EQ(ink(f.image), expected);

    f.canvas.set_pen_width(3);
    f.canvas.set_pen_colour(blue);
    f.line(-1'000'000'000, 300, 1'000'000'000, 300);
    for (int x = 0; x < client_width; x += 101) {
        SCOPED_TRACE(x);
        EXPECT_EQ(strip(f.image, x, 298, 0, 1, 5, blue), ".###.");
    }
}

TEST(RasterLine, DottedPatternAlternatesAndContinuesAlongAPolyline)
{
    struct Case {
        const char* name;
        BrushStyle brush;
        std::vector<Pixel> path;  // MoveTo the first, LineTo the rest; (-1, -1) marks a MoveTo to the next
        std::string row;          // row 5, x = 0 … 11, over a green background
    } cases[] = {
        {"single line", BrushStyle::bsClear, {{0, 5}, {9, 5}}, "#o#o#o#o#ooo"},
        {"odd first segment continues", BrushStyle::bsClear, {{0, 5}, {3, 5}, {10, 5}}, "#o#o#o#o#ooo"},
        {"move restarts the pattern", BrushStyle::bsClear, {{0, 5}, {3, 5}, {-1, -1}, {3, 5}, {10, 5}}, "#o##o#o#o#oo"},
        {"backwards from the right", BrushStyle::bsClear, {{10, 5}, {0, 5}}, "oo#o#o#o#o#o"},
        {"solid brush paints the gaps", BrushStyle::bsSolid, {{0, 5}, {6, 5}}, "#.#.#.oooooo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(16, 12);
        f.image.fill(0xFF000000u | green);
        f.canvas.set_pen_style(PenStyle::psDot);
        f.canvas.set_brush_style(c.brush);
        f.canvas.set_brush_colour(white);
        bool move = true;
        for (Pixel p : c.path) {
            if (p == Pixel{-1, -1}) {
                move = true;
                continue;
            }
            if (move) f.canvas.MoveTo(p.first, p.second); else f.canvas.LineTo(p.first, p.second);
            move = false;
        }
        EXPECT_EQ(strip(f.image, 0, 5, 1, 0, 12), c.row);
    }
}

TEST(RasterLine, DottedPatternRunsOnAcrossATurn)
{
    Fixture f(16, 16);
    f.canvas.set_pen_style(PenStyle::psDot);
    f.canvas.MoveTo(1, 1);
    f.canvas.LineTo(4, 1);  // 1, 2, 3: dot, gap, dot
    f.canvas.LineTo(4, 8);  // continues with a gap at (4, 1)
    EXPECT_EQ(strip(f.image, 1, 1, 1, 0, 4), "#.#.");
    EXPECT_EQ(strip(f.image, 4, 1, 0, 1, 8), ".#.#.#.." );
}

TEST(RasterWideLine, ThreePixelStrokeIsSymmetricAndSolidWhateverTheStyle)
{
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        int across_x, across_y, dx, dy;  // a strip across the stroke's middle, centred on the line
    } cases[] = {
        {"horizontal", 10, 20, 30, 20, 20, 17, 0, 1},
        {"vertical", 20, 5, 20, 40, 17, 22, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.canvas.set_pen_width(3);
        f.canvas.set_pen_style(PenStyle::psDot);
        f.line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(strip(f.image, c.across_x, c.across_y, c.dx, c.dy, 7), "..###..");
        const QRect box = bounds(ink(f.image));
        // Three rows (columns) exactly, and solid along the whole middle.
        EXPECT_EQ(c.dy ? box.height() : box.width(), 3);
        const int len = std::abs(c.x2 - c.x1) + std::abs(c.y2 - c.y1);
        EXPECT_EQ(strip(f.image, c.x1, c.y1, c.dy ? 1 : 0, c.dx ? 1 : 0, len), std::string(len, '#'));
    }
}

// A curve as the diagrams draw it (one LineTo per pixel column, 3 px wide) against the same
// segments stroked by QPainter, aliased, round caps, shifted by half a pixel: the same pixels,
// except perhaps a few at the two free end caps.
TEST(RasterWideLine, CurveMatchesQPainterRoundStroke)
{
    struct Case {
        const char* name;
        double amplitude, period;
    } cases[] = {{"steep", 150.0, 20.0}, {"gentle", 40.0, 80.0}, {"nearly flat", 4.0, 60.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto y_of = [&](int m) { return 200 + static_cast<int>(std::lround(c.amplitude * std::sin(m / c.period))); };
        Fixture ours(360, 400);
        ours.canvas.set_pen_width(3);
        ours.canvas.MoveTo(15, y_of(0));
        for (int m = 0; m <= 320; ++m) ours.canvas.LineTo(15 + m, y_of(m));

        QImage theirs(360, 400, QImage::Format_RGB32);
        theirs.fill(0xFFFFFFFF);
        {
            QPainter p(&theirs);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.translate(0.5, 0.5);
            p.setPen(QPen(QColor(0xFF0000), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            for (int m = 1; m <= 320; ++m) p.drawLine(QPoint(14 + m, y_of(m - 1)), QPoint(15 + m, y_of(m)));
        }
        const std::set<Pixel> a = ink(ours.image), b = ink(theirs);
        ASSERT_GT(a.size(), 900u);
        std::vector<Pixel> differ;
        std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(differ));
        for (auto [x, y] : differ) {
            const bool near_start = std::abs(x - 15) <= 2 && std::abs(y - y_of(0)) <= 2;
            const bool near_end = std::abs(x - 335) <= 2 && std::abs(y - y_of(320)) <= 2;
            EXPECT_TRUE(near_start || near_end) << x << "," << y;
        }
    }
}

TEST(RasterWideLine, ZeroLengthSegmentDrawsNothing)
{
    Fixture f;
    f.canvas.set_pen_width(3);
    f.line(20, 20, 20, 20);
    EXPECT_TRUE(ink(f.image).empty());
}

TEST(RasterShapes, RectangleCoversItsBoxWithPenOutlineAndBrushInside)
{
    struct Case {
        const char* name;
        BrushStyle brush;
        Colour inside;
    } cases[] = {
        {"solid brush", BrushStyle::bsSolid, blue},
        {"clear brush", BrushStyle::bsClear, green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(24, 20);
        f.image.fill(0xFF000000u | green);
        f.canvas.set_brush_style(c.brush);
        f.canvas.set_brush_colour(blue);
        f.canvas.Rectangle(5, 6, 15, 12);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 24; ++x) {
                const bool in_box = x >= 5 && x <= 14 && y >= 6 && y <= 11;
                const bool edge = in_box && (x == 5 || x == 14 || y == 6 || y == 11);
                const Colour want = edge ? red : in_box ? c.inside : green;
                ASSERT_EQ(at(f.image, x, y), want) << x << "," << y;
            }
    }
}

TEST(RasterShapes, RectangleBeyondTheImageFillsAllOfIt)
{
    Fixture f(client_width, client_height);
    f.canvas.set_pen_colour(blue);
    f.canvas.set_brush_colour(blue);
    f.canvas.set_brush_style(BrushStyle::bsSolid);
    f.canvas.Rectangle(0, 0, 1024, 768);
    EXPECT_TRUE(ink(f.image, blue).empty());
    f.canvas.Rectangle(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);  // no overflow anywhere
}

TEST(RasterShapes, MarkerCircleSpansNinePixelsAndLeavesItsInside)
{
    const int x = 30, y = 20;
    for (BrushStyle brush : {BrushStyle::bsClear, BrushStyle::bsSolid}) {
        SCOPED_TRACE(brush == BrushStyle::bsClear ? "clear brush" : "solid brush");
        Fixture f;
        f.image.fill(0xFF000000u | green);
        f.canvas.set_brush_style(brush);
        f.canvas.set_brush_colour(blue);
        f.canvas.Ellipse(x - 4, y - 4, x + 5, y + 5);
        std::set<Pixel> outline;
        for (Pixel p : ink(f.image, green))
            if (at(f.image, p.first, p.second) == red) outline.insert(p);
        EXPECT_EQ(bounds(outline), QRect(x - 4, y - 4, 9, 9));
        for (auto [px, py] : outline) {  // a circle: symmetric about both axes and the diagonal
            EXPECT_TRUE(outline.count({2 * x - px, py}));
            EXPECT_TRUE(outline.count({px, 2 * y - py}));
            EXPECT_TRUE(outline.count({x + (py - y), y + (px - x)}));
        }
        // Crisp: only pen, inside and untouched background colours.
        for (Pixel p : ink(f.image, green)) EXPECT_TRUE(outline.count(p) || at(f.image, p.first, p.second) == blue);
        const Colour centre = brush == BrushStyle::bsClear ? green : blue;
        for (int d = -2; d <= 2; ++d) {
            EXPECT_EQ(at(f.image, x + d, y), centre);
            EXPECT_EQ(at(f.image, x, y + d), centre);
        }
    }
}

TEST(RasterText, CellTopLeftIsTheGivenPoint)
{
    const QFontMetrics metrics(window_font());
    const int x = 20, y = 10;
    Fixture f;
    f.canvas.set_font_colour(0x000000);
    f.canvas.TextOut(x, y, "E");
    const QRect glyph = bounds(ink(f.image));
    ASSERT_FALSE(glyph.isEmpty());
    EXPECT_NEAR(glyph.left(), x + 1, 1);  // "E" has a left bearing of about one pixel at this size
    EXPECT_NEAR(glyph.top(), y + metrics.ascent() - metrics.capHeight(), 1);
    EXPECT_NEAR(glyph.bottom(), y + metrics.ascent() - 1, 1);  // standing on the baseline
}

TEST(RasterText, SolidBrushFillsTheCellClearBrushAndLabelsDoNot)
{
    const QFontMetrics metrics(window_font());
    const char* text = "Ä u(t)";
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        Fixture f;
        f.canvas.set_brush_colour(blue);
        f.canvas.set_brush_style(mode == 1 ? BrushStyle::bsClear : BrushStyle::bsSolid);
        if (mode == 2)
            f.canvas.repaint_label(5, 7, text, 0x000000);
        else
            f.canvas.TextOut(5, 7, text);
        const int w = f.canvas.text_width(text);
        const std::set<Pixel> drawn = ink(f.image);
        const auto blues = std::count_if(drawn.begin(), drawn.end(),
                                         [&](Pixel p) { return at(f.image, p.first, p.second) == blue; });
        if (mode == 0) {
            EXPECT_EQ(bounds(drawn), QRect(5, 7, w, metrics.height()));
            EXPECT_GT(blues, w * metrics.height() / 2);
        } else {
            EXPECT_EQ(blues, 0);
            EXPECT_FALSE(drawn.empty());
        }
    }
}

// Direct pixel writes and the QPainter kept open on the image share one buffer: whatever is
// drawn last is on top, in any order.
TEST(RasterCanvasOrder, PainterAndDirectWritesInterleave)
{
    Fixture f;
    f.canvas.set_pen_width(3);
    f.line(5, 10, 40, 10);  // painter: rows 9 … 11
    f.canvas.set_pen_width(1);
    f.canvas.set_pen_colour(blue);
    f.line(20, 0, 20, 30);  // direct: over the wide stroke
    f.canvas.set_pen_width(3);
    f.canvas.set_pen_colour(green);
    f.line(10, 20, 30, 20);  // painter again, over the thin line
    EXPECT_EQ(strip(f.image, 20, 17, 0, 1, 7, blue), "##ooo##");
    EXPECT_EQ(strip(f.image, 19, 8, 0, 1, 5), ".###.");
    EXPECT_EQ(strip(f.image, 20, 8, 0, 1, 5, blue), "#####");
    EXPECT_EQ(at(f.image, 20, 20), green);
    f.canvas.repaint_background(0x123456);
    EXPECT_TRUE(ink(f.image, 0x123456).empty());
    f.canvas.set_pen_width(1);
    f.line(0, 0, 3, 0);
    EXPECT_EQ(at(f.image, 2, 0), green);
}

TEST(RasterImage, ClientImageAndPngRoundTrip)
{
    QImage image = make_client_image();
    EXPECT_EQ(image.size(), QSize(client_width, client_height));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    {
        RasterCanvas canvas(image);
        canvas.set_pen_colour(red);
        canvas.MoveTo(0, 0);
        canvas.LineTo(100, 50);
        canvas.TextOut(10, 60, "Kennlinie");
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("picture.png");
    ASSERT_TRUE(save_png(image, path));
    EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), image);
    EXPECT_FALSE(save_png(image, dir.filePath("no/such/folder/picture.png")));
}

}  // namespace
}  // namespace lumira

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
