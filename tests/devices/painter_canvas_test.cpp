// The painter canvas against the raster canvas: the same logical places at scale 1 and 2,
// the pens and texts scaled, and whole pictures.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "diagrams/construction.h"
#include "diagrams/display_list.h"
#include "program/program.h"
#include "program/zoom_steps.h"
#include "devices/painter/painter_canvas.h"
#include "devices/raster/raster_canvas.h"

namespace lumira {
namespace {

constexpr Colour white = 0xFFFFFF;
constexpr Colour red = 0xFF0000;

Colour at(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

QImage image_at(double scale)
{
    QImage image(int(client_width * scale), int(client_height * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

using Draw = std::function<void(Canvas&)>;

QImage raster(const Draw& draw)
{
    QImage image = make_client_image();
    RasterCanvas c(image);
    draw(c);
    c.finish();
    return image;
}

QImage painted(const Draw& draw, double scale)
{
    QImage image = image_at(scale);
    PainterCanvas c(image, scale);
    draw(c);
    c.finish();
    return image;
}

// Each raster pixel as an s × s block.
QImage blocks(const QImage& image, int s) { return image.scaled(image.width() * s, image.height() * s); }

// Device pixels inked in one image and not within `reach` device pixels of ink in the other.
int stray_pixels(const QImage& a, const QImage& b, int reach)
{
    int stray = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (at(a, x, y) == white) continue;
            bool near = false;
            for (int dy = -reach; dy <= reach && !near; ++dy)
                for (int dx = -reach; dx <= reach && !near; ++dx) {
                    const int u = x + dx, v = y + dy;
                    near = u >= 0 && v >= 0 && u < b.width() && v < b.height() && at(b, u, v) != white;
                }
            if (!near) ++stray;
        }
    return stray;
}

struct Shape {
    const char* name;
    bool exact;  // axis-aligned: the same device pixels as the raster's blocks
    Draw draw;
};

Draw line(int x1, int y1, int x2, int y2, int width = 1, PenStyle style = PenStyle::psSolid)
{
    return [=](Canvas& c) {
        c.set_pen_colour(red);
        c.set_pen_width(width);
        c.set_pen_style(style);
        c.set_brush_style(BrushStyle::bsClear);
        c.MoveTo(x1, y1);
        c.LineTo(x2, y2);
    };
}

const Shape shapes[] = {
    {"horizontal", true, line(10, 20, 300, 20)},
    {"vertical upward", true, line(40, 600, 40, 100)},
    {"dotted horizontal", true, line(11, 30, 200, 30, 1, PenStyle::psDot)},
    {"dotted vertical", true, line(50, 30, 50, 331, 1, PenStyle::psDot)},
    {"dotted polyline keeps its phase",
     true,
     [](Canvas& c) {
         line(20, 40, 27, 40, 1, PenStyle::psDot)(c);
         c.LineTo(27, 90);
         c.LineTo(120, 90);
     }},
    {"rectangle", true,
     [](Canvas& c) {
         c.set_pen_colour(red);
         c.set_brush_colour(0x00FF00);
         c.set_brush_style(BrushStyle::bsSolid);
         c.Rectangle(100, 100, 180, 140);
     }},
    // Round caps of a wide pen are round at every scale, so only nearly the raster's blocks.
    {"wide horizontal", false, line(30, 200, 400, 200, 3)},
    {"diagonal", false, line(5, 7, 400, 300)},
    {"steep", false, line(300, 10, 320, 500)},
    {"dotted diagonal", false, line(5, 300, 300, 400, 1, PenStyle::psDot)},
    {"wide curve segment", false, line(600, 100, 700, 170, 3)},
    {"ellipse", false,
     [](Canvas& c) {
         c.set_pen_colour(red);
         c.set_brush_style(BrushStyle::bsClear);
         c.Ellipse(200, 300, 209, 309);
     }},
};

TEST(PainterCanvas, EveryShapeLiesWhereTheRasterCanvasDrawsIt)
{
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const QImage one = raster(shape.draw);
        for (int s : {1, 2}) {
            SCOPED_TRACE(s);
            const QImage p = painted(shape.draw, s);
            const QImage r = blocks(one, s);
            if (shape.exact) {
                EXPECT_EQ(p, r);
            } else {
                // Within one device pixel of the raster's ink, both ways.
                EXPECT_EQ(stray_pixels(p, r, 1), 0);
                EXPECT_EQ(stray_pixels(r, p, 1), 0);
            }
        }
    }
}

// The box of the pixels that are not white, or an empty rectangle.
QRect ink_box(const QImage& image, QRect within)
{
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (at(image, x, y) != white) box |= QRect(x, y, 1, 1);
    return box;
}

TEST(PainterCanvas, TextCellsAtTheSameLogicalPlaceAndTheFontScaled)
{
    const Draw text = [](Canvas& c) {
        c.set_font_colour(0x000000);
        c.set_brush_colour(0xFFFF00);
        c.set_brush_style(BrushStyle::bsSolid);  // an opaque cell shows where the cell is
        c.TextOut(100, 50, "FOURIER-Koeffizienten");
        c.set_brush_style(BrushStyle::bsClear);
        c.TextOut(100, 200, "H");
    };
    QImage one = make_client_image();
    RasterCanvas r(one);
    text(r);
    r.finish();
    const QImage two = painted(text, 2);
    const QRect cell_one = ink_box(one, QRect(0, 0, 1010, 100)), cell_two = ink_box(two, QRect(0, 0, 2020, 200));
    EXPECT_EQ(cell_two, QRect(cell_one.topLeft() * 2, cell_one.size() * 2));
    // The same text width in logical pixels, so texts end where the raster canvas ends them.
    QImage scratch = image_at(2);
    PainterCanvas measure(scratch, 2);
    EXPECT_EQ(measure.text_width("FOURIER-Koeffizienten"), r.text_width("FOURIER-Koeffizienten"));
    // The glyph is drawn at 22 px: its ink twice as tall (hinting may shift an edge by a pixel).
    const QRect h_one = ink_box(one, QRect(90, 190, 30, 30)), h_two = ink_box(two, QRect(180, 380, 60, 60));
    EXPECT_NEAR(h_two.height(), 2 * h_one.height(), 1);
    EXPECT_NEAR(h_two.top(), 2 * h_one.top(), 1);
}

// The shortest horizontal run of colour c within the rows of the box: the width of a steep stroke.
int thinnest_run(const QImage& image, Colour c, QRect box)
{
    int thinnest = INT_MAX;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        int run = 0;
        for (int x = box.left(); x <= box.right() + 1; ++x) {
            if (x <= box.right() && at(image, x, y) == c) {
                ++run;
            } else if (run > 0) {
                // A run cut by the box's edge says nothing of the stroke's width.
                if (x - run > box.left() && x <= box.right()) thinnest = std::min(thinnest, run);
                run = 0;
            }
        }
    }
    return thinnest;
}

TEST(PainterCanvas, FullPictureAtScale2HasSixPixelCurvesAndTheRasterPicturesPlaces)
{
    ProgramState s1, s2;
    QImage one = make_client_image();
    {
        RasterCanvas c(one);
        draw_picture(c, s1);
    }
    QImage two = image_at(2);
    {
        PainterCanvas c(two, 2);
        draw_picture(c, s2);
    }
    // The voltage curve u(t) in its square (time downward): 3 px steep strokes at 1×, 6 at 2×.
    const Colour volt = s1.colours.col_volt;
    const QRect square(15, s1.layout.row2_y + 2, 320, 318);
    EXPECT_EQ(thinnest_run(one, volt, square), 3);
    EXPECT_EQ(thinnest_run(two, volt, QRect(square.topLeft() * 2, square.size() * 2)), 6);
    // Every inked device pixel of the picture lies within one device pixel of the 1× picture's
    // ink at that logical place, texts included (where glyph shapes differ, only by a pixel).
    const QImage r = blocks(one, 2);
    int stray = 0, inked = 0;
    const Colour window = s1.colours.window;
    for (int y = 0; y < two.height(); ++y)
        for (int x = 0; x < two.width(); ++x) {
            if (at(two, x, y) == window) continue;
            ++inked;
            bool near = false;
            for (int dy = -2; dy <= 2 && !near; ++dy)
                for (int dx = -2; dx <= 2 && !near; ++dx) {
                    const int u = x + dx, v = y + dy;
                    near = u >= 0 && v >= 0 && u < r.width() && v < r.height() && at(r, u, v) != window;
                }
            if (!near) ++stray;
        }
    EXPECT_GT(inked, 20000);
    EXPECT_EQ(stray, 0);
}

// Below one device pixel per logical pixel no column of a 1-px shape rounds to nothing: each
// keeps the device column at its rounded place, whatever its column's fraction.
TEST(PainterCanvas, ThinShapesKeepADeviceColumnBelowScaleOne)
{
    struct Thin {
        const char* name;
        std::function<Draw(int)> at_column;
    };
    const Thin thin[] = {
        {"solid line", [](int x) { return line(x, 100, x, 200); }},
        {"dotted line", [](int x) { return line(x, 100, x, 200, 1, PenStyle::psDot); }},
        {"one-column rectangle",
         [](int x) {
             return [x](Canvas& c) {
                 c.set_pen_colour(red);
                 c.Rectangle(x, 100, x + 1, 200);
             };
         }},
    };
    for (const Thin& shape : thin)
        for (double s : {0.8, 0.9}) {
            SCOPED_TRACE(std::string(shape.name) + " at " + std::to_string(s));
            for (int x = 100; x < 120; ++x) {
                const QImage image = painted(shape.at_column(x), s);
                const int column = static_cast<int>(std::lround(x * s));
                int inked = 0;
                for (int y = 0; y < image.height(); ++y) inked += at(image, column, y) == red;
                EXPECT_GE(inked, 40) << "column " << x;
            }
        }
}

// A horizontal or vertical line of the 100 % picture: logical pixels `from` … `to` along
// row (or column) `place`, `pixels` of them in its colour (every other one when dotted).
struct PictureLine {
    bool horizontal;
    int place, from, to, pixels;
    Colour colour;
};

// The lines of colour c in the image: runs of pixels of c along a row or a column, neighbours
// at most two apart (a dotted line's dots are), at least 6 pixels long. Crossing lines leave
// single pixels there, an arrow head's two flanks at most 5 pixels near its tip; a tick is 7
// pixels long or more, and so is a grid stub below the time axis where no curve crosses it.
void collect_lines(const QImage& image, Colour c, bool horizontal, std::vector<PictureLine>& out)
{
    const int rows = horizontal ? image.height() : image.width();
    const int length = horizontal ? image.width() : image.height();
    for (int place = 0; place < rows; ++place) {
        int from = -1, last = -1, pixels = 0;
        auto close = [&] {
            if (pixels > 0 && last - from + 1 >= 6) out.push_back({horizontal, place, from, last, pixels, c});
            pixels = 0;
        };
        for (int v = 0; v < length; ++v) {
            if ((horizontal ? at(image, v, place) : at(image, place, v)) != c) continue;
            if (pixels > 0 && v - last > 2) close();
            if (pixels == 0) from = v;
            last = v;
            ++pixels;
        }
        close();
    }
}

TEST(PainterCanvas, EveryZoomStepKeepsEveryGridLineAxisAndTickOfThe100PercentPicture)
{
    ProgramState state;
    DisplayList list;
    draw_picture(list, state);
    const Colours& c = state.colours;
    // The 100 % picture without its texts: what is left in the grid's and the axes' colours
    // is grid lines, axes, ticks and arrow heads.
    std::vector<Op> strokes;
    for (const Op& op : list.ops())
        if (op.kind != OpKind::text && op.kind != OpKind::label) strokes.push_back(op);
    QImage reference = make_client_image();
    {
        RasterCanvas canvas(reference);
        replay(strokes, canvas);
        canvas.finish();
    }
    std::vector<PictureLine> lines;
    for (Colour colour : {c.col_grid, c.col_fore})
        for (bool horizontal : {true, false}) collect_lines(reference, colour, horizontal, lines);
    // The squares' dotted grids alone have well over a hundred rows and columns.
    ASSERT_GT(lines.size(), 150u);

    for (int percent : zoom_steps) {
        SCOPED_TRACE(percent);
        // As the window's picture replays it at a zoom (window/view/window_picture.cpp).
        const double s = percent / 100.0;
        QImage image(scaled_length(client_width, s), scaled_length(client_height, s), QImage::Format_RGB32);
        image.fill(Qt::white);
        if (percent == 100) {
            RasterCanvas canvas(image);
            replay(list.ops(), canvas);
            canvas.finish();
        } else {
            PainterCanvas canvas(image, s);
            replay(list.ops(), canvas);
            canvas.finish();
        }
        // Each line in its colour along the device row (column) at its rounded place: at least
        // half as many device pixels as it has logical ones.
        auto device = [s](int v) { return static_cast<int>(std::lround(v * s)); };
        int lost = 0;
        for (const PictureLine& line : lines) {
            const int across = device(line.place), from = device(line.from);
            const int to = std::max(from, device(line.to + 1) - 1);
            int found = 0;
            for (int v = from; v <= to; ++v)
                found += (line.horizontal ? at(image, v, across) : at(image, across, v)) == line.colour;
            if (2 * found < line.pixels) {
                ++lost;
                ADD_FAILURE() << (line.horizontal ? "row " : "column ") << line.place << ", " << line.from << " … "
                              << line.to << " in " << std::hex << line.colour << std::dec << ": " << found
                              << " of " << line.pixels << " pixels";
            }
        }
        EXPECT_EQ(lost, 0) << "of " << lines.size() << " lines";
    }
}

TEST(PainterCanvas, ReplayedDisplayListEqualsDirectDrawing)
{
    // On the raster canvas pixel for pixel, construction included; on the painter canvas too.
    for (double scale : {1.0, 2.0, 1.25}) {
        SCOPED_TRACE(scale);
        ProgramState a, b;
        QImage direct = image_at(scale), replayed = image_at(scale);
        DisplayList list;
        auto device = [&](QImage& image) -> std::unique_ptr<Canvas> {
            if (scale == 1.0) return std::make_unique<RasterCanvas>(image);
            return std::make_unique<PainterCanvas>(image, scale);
        };
        {
            std::unique_ptr<Canvas> c = device(direct);
            list.set_device(c.get());
            draw_picture(list, a);
            run_construction(list, a, [](int) {});
            list.set_device(nullptr);
        }
        {
            std::unique_ptr<Canvas> c = device(replayed);
            replay(list.ops(), *c);
        }
        EXPECT_EQ(direct, replayed);
    }
}

// A vector device that counts what reaches it: fills of rectangles and strokes of lines.
class CountingEngine final : public QPaintEngine {
public:
    CountingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawRects(const QRectF*, int count) override { rects += count; }
    void drawLines(const QLineF*, int count) override { lines += count; }
    void drawPath(const QPainterPath&) override { ++paths; }
    void drawPolygon(const QPointF*, int count, PolygonDrawMode mode) override
    {
        if (mode == PolylineMode) polylines.push_back(count);
        order += 'P';
    }
    void drawTextItem(const QPointF&, const QTextItem&) override { order += 'T'; }
    Type type() const override { return QPaintEngine::User; }
    int rects = 0, lines = 0, paths = 0;
    std::vector<int> polylines;  // the points of each
    std::string order;           // P a polyline, T a text
};

class CountingDevice final : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return client_width;
        case PdmHeight: return client_height;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 1;
        }
    }
    mutable CountingEngine engine;
};

// On a vector device (a PDF, an SVG, the printer) a box outlined in its fill's own colour, as a
// QR code's modules are, is one fill; another outline is still stroked around the fill.
TEST(PainterCanvas, ABoxOutlinedInItsFillsColourIsOneFillOnAVectorDevice)
{
    struct Case {
        const char* name;
        Colour pen;
        int rects, lines;
    } cases[] = {{"outline in the fill's colour", red, 1, 0}, {"another outline", white, 1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingDevice device;
        {
            QPainter painter(&device);
            PainterCanvas canvas(painter, 1.0);
            canvas.set_brush_style(BrushStyle::bsSolid);
            canvas.set_brush_colour(red);
            canvas.set_pen_colour(c.pen);
            canvas.Rectangle(10, 10, 40, 30);
        }
        EXPECT_EQ(device.engine.rects, c.rects);
        EXPECT_EQ(device.engine.lines, c.lines);
        EXPECT_EQ(device.engine.paths, 0);
    }
}

// On a document a wide pen's segments that join end to start are one polyline; a jump, another
// pen or anything else drawn in between starts another, and each is drawn in its turn.
TEST(PainterCanvas, AWidePensJoinedSegmentsAreOnePolylineOnADocument)
{
    CountingDevice device;
    {
        QPainter painter(&device);
        PainterCanvas canvas(painter, 1.0);
        canvas.set_pen_width(3);
        canvas.set_pen_colour(red);
        canvas.MoveTo(10, 10);
        canvas.LineTo(20, 20);
        canvas.LineTo(30, 10);
        canvas.LineTo(40, 20);  // one polyline of four points
        canvas.MoveTo(100, 100);
        canvas.LineTo(110, 100);  // a jump: another
        canvas.set_pen_colour(white);
        canvas.LineTo(120, 100);  // another colour: another
        canvas.TextOut(200, 200, "u");
        canvas.set_pen_width(2);
        canvas.MoveTo(120, 100);
        canvas.LineTo(130, 110);  // after the text, another width
        canvas.MoveTo(0, 50);
        canvas.LineTo(5000, 50);  // clipped at the area: a line of its own
    }
    EXPECT_EQ(device.engine.polylines, (std::vector<int>{4, 2, 2, 2}));
    EXPECT_EQ(device.engine.order, "PPPTP");
    EXPECT_EQ(device.engine.lines, 1);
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
