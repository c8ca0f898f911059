#include "svg_canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "line_pixels.h"
#include "text_cell.h"
#include "model/xml_text.h"

namespace lumira {

namespace {

// The window font's metrics: Liberation Sans, metric-compatible with Arial, 2048 units per em.
struct Advance {
    char32_t code;
    std::uint16_t units;
};
struct KernPair {
    char32_t first, second;
    std::int16_t units;
};

// Advance widths of the code points 32 … 126, in font units.
constexpr std::array<std::uint16_t, 95> ascii_advance{
    569, 569, 727, 1139, 1139, 1821, 1366, 391, 682, 682, 797, 1196,
    569, 682, 569, 569, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139,
    1139, 1139, 569, 569, 1196, 1196, 1196, 1139, 2079, 1366, 1366, 1479,
    1479, 1366, 1251, 1593, 1479, 569, 1024, 1366, 1139, 1706, 1479, 1593,
    1366, 1593, 1479, 1366, 1251, 1479, 1366, 1933, 1366, 1366, 1251, 569,
    569, 569, 961, 1139, 682, 1139, 1139, 1024, 1139, 1139, 569, 1139,
    1139, 455, 455, 1024, 455, 1706, 1139, 1139, 1139, 1139, 682, 1024,
    569, 1139, 1024, 1479, 1024, 1024, 1024, 684, 532, 684, 1196,
};
// Further code points of the texts (umlauts, signs, Greek letters), sorted.
constexpr std::array<Advance, 24> other_advance{{
    {0x00B0, 819}, {0x00B1, 1124}, {0x00B2, 682}, {0x00B3, 682},
    {0x00B5, 1180}, {0x00B7, 682}, {0x00C4, 1366}, {0x00D6, 1593},
    {0x00DC, 1479}, {0x00DF, 1251}, {0x00E4, 1139}, {0x00F6, 1139},
    {0x00FC, 1139}, {0x03A6, 1634}, {0x03A9, 1531}, {0x03BB, 1024}, {0x03C0, 1413},
    {0x03C6, 1328}, {0x03C9, 1599}, {0x2013, 1139}, {0x2014, 2048}, {0x2026, 2048},
    {0x20AC, 1139}, {0x2212, 1196},
}};
// Kerning pairs (first, second, adjustment in font units), sorted.
constexpr std::array<KernPair, 100> kerning{{
    {0x0020, 0x0041, -113}, {0x0020, 0x0054, -37}, {0x0020, 0x0059, -37}, {0x0031, 0x0031, -152},
    {0x0041, 0x0020, -113}, {0x0041, 0x0054, -152}, {0x0041, 0x0056, -152}, {0x0041, 0x0057, -76},
    {0x0041, 0x0059, -152}, {0x0041, 0x0076, -37}, {0x0041, 0x0077, -37}, {0x0041, 0x0079, -37},
    {0x0046, 0x002C, -227}, {0x0046, 0x002E, -227}, {0x0046, 0x0041, -113}, {0x004C, 0x0020, -76},
    {0x004C, 0x0054, -152}, {0x004C, 0x0056, -152}, {0x004C, 0x0057, -152}, {0x004C, 0x0059, -152},
    {0x004C, 0x0079, -76}, {0x0050, 0x0020, -37}, {0x0050, 0x002C, -264}, {0x0050, 0x002E, -264},
    {0x0050, 0x0041, -152}, {0x0052, 0x0054, -37}, {0x0052, 0x0056, -37}, {0x0052, 0x0057, -37},
    {0x0052, 0x0059, -37}, {0x0054, 0x0020, -37}, {0x0054, 0x002C, -227}, {0x0054, 0x002D, -113},
    {0x0054, 0x002E, -227}, {0x0054, 0x003A, -227}, {0x0054, 0x003B, -227}, {0x0054, 0x0041, -152},
    {0x0054, 0x004F, -37}, {0x0054, 0x0061, -227}, {0x0054, 0x0063, -227}, {0x0054, 0x0065, -227},
    {0x0054, 0x0069, -76}, {0x0054, 0x006F, -227}, {0x0054, 0x0072, -76}, {0x0054, 0x0073, -227},
    {0x0054, 0x0075, -76}, {0x0054, 0x0077, -113}, {0x0054, 0x0079, -113}, {0x0056, 0x002C, -188},
    {0x0056, 0x002D, -113}, {0x0056, 0x002E, -188}, {0x0056, 0x003A, -76}, {0x0056, 0x003B, -76},
    {0x0056, 0x0041, -152}, {0x0056, 0x0061, -152}, {0x0056, 0x0065, -113}, {0x0056, 0x0069, -37},
    {0x0056, 0x006F, -113}, {0x0056, 0x0072, -76}, {0x0056, 0x0075, -76}, {0x0056, 0x0079, -76},
    {0x0057, 0x002C, -113}, {0x0057, 0x002D, -37}, {0x0057, 0x002E, -113}, {0x0057, 0x003A, -37},
    {0x0057, 0x003B, -37}, {0x0057, 0x0041, -76}, {0x0057, 0x0061, -76}, {0x0057, 0x0065, -37},
    {0x0057, 0x006F, -37}, {0x0057, 0x0072, -37}, {0x0057, 0x0075, -37}, {0x0057, 0x0079, -18},
    {0x0059, 0x0020, -37}, {0x0059, 0x002C, -264}, {0x0059, 0x002D, -188}, {0x0059, 0x002E, -264},
    {0x0059, 0x003A, -113}, {0x0059, 0x003B, -133}, {0x0059, 0x0041, -152}, {0x0059, 0x0061, -152},
    {0x0059, 0x0065, -188}, {0x0059, 0x0069, -76}, {0x0059, 0x006F, -188}, {0x0059, 0x0070, -152},
    {0x0059, 0x0071, -188}, {0x0059, 0x0075, -113}, {0x0059, 0x0076, -113}, {0x0066, 0x0066, -37},
    {0x0072, 0x002C, -113}, {0x0072, 0x002E, -113}, {0x0076, 0x002C, -152}, {0x0076, 0x002E, -152},
    {0x0077, 0x002C, -113}, {0x0077, 0x002E, -113}, {0x0079, 0x002C, -152}, {0x0079, 0x002E, -152},
    {0x03C0, 0x03C6, -29}, {0x03C0, 0x03C9, -29}, {0x03C6, 0x03C0, -29}, {0x03C9, 0x03C0, -29},
}};
constexpr std::uint16_t unknown_advance = 1139;  // a digit

std::uint16_t advance_of(char32_t c)
{
    if (c >= 32 && c < 127) return ascii_advance[c - 32];
    const auto* it = std::lower_bound(other_advance.begin(), other_advance.end(), c,
                                      [](const Advance& a, char32_t v) { return a.code < v; });
    return it != other_advance.end() && it->code == c ? it->units : unknown_advance;
}

int kerning_of(char32_t first, char32_t second)
{
    const auto* it = std::lower_bound(kerning.begin(), kerning.end(), std::pair{first, second},
                                      [](const KernPair& k, const std::pair<char32_t, char32_t>& v) {
                                          return std::pair{k.first, k.second} < v;
                                      });
    return it != kerning.end() && it->first == first && it->second == second ? it->units : 0;
}

// The script of a code point as far as the text runs of the measure go: letters of Latin or
// Greek; the rest takes the script of the run it is in.
enum class Script { common, latin, greek };
Script script_of(char32_t c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7))
        return Script::latin;
    if (c >= 0x370 && c <= 0x3FF) return Script::greek;
    return Script::common;
}

// A coordinate to a thousandth of a pixel, without trailing zeros, independent of the locale.
void append_number(std::string& out, double v)
{
    long long m = std::llround(v * 1000.0);
    if (m < 0) {
        out += '-';
        m = -m;
    }
    out += std::to_string(m / 1000);
    int frac = static_cast<int>(m % 1000);
    if (frac == 0) return;
    out += '.';
    for (int digit = 100; frac != 0; digit /= 10) {
        out += static_cast<char>('0' + frac / digit);
        frac %= digit;
    }
}

void append_colour(std::string& out, Colour c)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += '#';
    for (int shift = 20; shift >= 0; shift -= 4) out += hex[(c >> shift) & 0xF];
}

// name="value" with a number.
void attribute(std::string& out, const char* name, double v)
{
    out += ' ';
    out += name;
    out += "=\"";
    append_number(out, v);
    out += '"';
}

void colour_attribute(std::string& out, const char* name, Colour c)
{
    out += ' ';
    out += name;
    out += "=\"";
    append_colour(out, c);
    out += '"';
}

void fill_attribute(std::string& out, const CanvasState& st)
{
    if (st.brush_style == BrushStyle::bsSolid)
        colour_attribute(out, "fill", st.brush_colour);
    else
        out += " fill=\"none\"";
}

// Runs of spaces are kept (browsers honour xml:space only on the text element itself).
constexpr const char* font_attributes = " xml:space=\"preserve\" font-family=\"Arial, 'Liberation Sans', sans-serif\" font-size=\"11\"";
constexpr const char* round_ends = " stroke-linecap=\"round\" stroke-linejoin=\"round\"";
constexpr const char* dots = " stroke-dasharray=\"1 1\"";

// An open path from the centre of pixel (x1, y1) to that of (x2, y2), unfilled; the caller
// adds the stroke and closes the element.
void centre_line(std::string& out, long long x1, long long y1, long long x2, long long y2)
{
    out += "<path d=\"M";
    append_number(out, x1 + 0.5);
    out += ' ';
    append_number(out, y1 + 0.5);
    out += 'L';
    append_number(out, x2 + 0.5);
    out += ' ';
    append_number(out, y2 + 0.5);
    out += "\" fill=\"none\"";
}

}  // namespace

int window_font_width(std::string_view utf8)
{
    // In 1/64 px: an advance of u units is u·11/2048 px, rounded down; kerning to the nearest,
    // and only within a run of one script (spaces, digits and signs belong to the run they are in).
    long long sum = 0;
    char32_t previous = 0;
    Script run = Script::common;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto [c, n] = decode_utf8(utf8, i);
        sum += advance_of(c) * 11 / 32;
        const Script script = script_of(c);
        const bool same_run = script == Script::common || run == Script::common || script == run;
        if (i != 0 && same_run) sum += std::lround(kerning_of(previous, c) * 11 / 32.0);
        if (script != Script::common) run = script;
        previous = c;
        i += n;
    }
    return static_cast<int>((sum + 32) / 64);
}

SvgCanvas::SvgCanvas(int width, int height, TextMeasure measure)
    : width_(width), height_(height), measure_(std::move(measure))
{
}

int SvgCanvas::text_width(std::string_view s) const { return measure_ ? measure_(s) : window_font_width(s); }

std::string SvgCanvas::str(double scale) const
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
    attribute(out, "width", width_ * scale);
    attribute(out, "height", height_ * scale);
    out += " viewBox=\"0 0 " + std::to_string(width_) + ' ' + std::to_string(height_) + "\">\n";
    if (!title_.empty()) {
        out += "<title>";
        append_xml_escaped(out, title_);
        out += "</title>\n";
    }
    out += body_;
    if (path_open_) write_path(out);
    out += "</svg>\n";
    return out;
}

void SvgCanvas::draw_background(Colour window)
{
    // It hides everything drawn so far.
    body_.clear();
    path_open_ = false;
    points_.clear();
    body_ += "<rect";
    attribute(body_, "width", width_);
    attribute(body_, "height", height_);
    colour_attribute(body_, "fill", window);
    body_ += "/>\n";
}

void SvgCanvas::draw_label(int x, int y, std::string_view s, Colour font) { text(x, y, s, font, nullptr); }

void SvgCanvas::on_move(int, int)
{
    end_path();
    continues_ = false;
}

void SvgCanvas::draw_line(int x1, int y1, int x2, int y2)
{
    const CanvasState& st = state();
    const bool thin = st.pen_width <= 1;
    PathPen pen{st.pen_colour, thin ? 1 : st.pen_width, thin && st.pen_style == PenStyle::psDot, false, 0};
    if (pen.dotted && st.brush_style == BrushStyle::bsSolid) pen.fill_gaps = true, pen.gap_colour = st.brush_colour;
    const bool joins = continues_ && pen == path_pen_ && x1 == end_x_ && y1 == end_y_;
    if (!joins) end_path();

    const double dx = double(x2) - x1, dy = double(y2) - y1;
    const double n = std::max(std::abs(dx), std::abs(dy));
    // A 1-px line covers its pixels but the end one: from half a step before the first pixel's
    // centre to half a step before the end's. A wide pen runs from centre to centre.
    const double hx = thin && n > 0 ? dx / (2 * n) : 0.0, hy = thin && n > 0 ? dy / (2 * n) : 0.0;
    const double half = std::hypot(hx, hy), length = std::hypot(dx, dy);
    if (!joins) run_length_ = half;  // the dash distance of the start pixel's centre
    path_pen_ = pen;
    continues_ = true;
    end_x_ = x2;
    end_y_ = y2;
    if (n == 0) return;

    const Point a{x1 + 0.5 - hx, y1 + 0.5 - hy}, b{x2 + 0.5 - hx, y2 + 0.5 - hy};
    const double start_distance = run_length_ - half;  // the dash distance of a
    run_length_ += length;
    // Only the part near the area is written: far-away coordinates lose no precision.
    const double margin = pen.width + 2.0;
    double t0, t1;
    if (!clip_range(a.x, a.y, b.x, b.y, -margin, -margin, width_ + margin, height_ + margin, t0, t1)) {
        end_path();
        return;
    }
    const Point from{a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0};
    const Point to{a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1};
    if (path_open_ && t0 == 0.0) {
        points_.back() = Point{x1 + 0.5, y1 + 0.5};
    } else {
        end_path();
        path_open_ = true;
        points_.assign(1, from);
        dash_offset_ = std::fmod(start_distance + t0 * length, 2.0);
    }
    points_.push_back(to);
    if (t1 < 1.0) end_path();
}

void SvgCanvas::end_path()
{
    if (!path_open_) return;
    write_path(body_);
    path_open_ = false;
    points_.clear();
}

void SvgCanvas::write_path(std::string& out) const
{
    std::string d;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        d += i == 0 ? 'M' : 'L';
        append_number(d, points_[i].x);
        d += ' ';
        append_number(d, points_[i].y);
    }
    const PathPen& pen = path_pen_;
    if (pen.fill_gaps) {
        out += "<path d=\"" + d + "\" fill=\"none\"";
        colour_attribute(out, "stroke", pen.gap_colour);
        out += "/>\n";
    }
    out += "<path d=\"" + d + "\" fill=\"none\"";
    colour_attribute(out, "stroke", pen.colour);
    if (pen.width > 1) {
        attribute(out, "stroke-width", pen.width);
        out += round_ends;
    }
    if (pen.dotted) {
        out += dots;
        if (dash_offset_ != 0.0) attribute(out, "stroke-dashoffset", dash_offset_);
    }
    out += "/>\n";
}

void SvgCanvas::draw_text(int x, int y, std::string_view s)
{
    const CanvasState& st = state();
    text(x, y, s, st.font_colour, text_cell_fill(st));
}

void SvgCanvas::text(int x, int y, std::string_view s, Colour font, const Colour* fill)
{
    const std::optional<TextCell> cell = text_cell(x, y, s, window_font_height, window_font_ascent, fill != nullptr, width_,
                                                   height_, [this](std::string_view t) { return text_width(t); });
    if (!cell) return;
    end_path();
    if (fill) {
        body_ += "<rect";
        attribute(body_, "x", x);
        attribute(body_, "y", y);
        attribute(body_, "width", static_cast<int>(cell->width));
        attribute(body_, "height", static_cast<int>(cell->height));
        colour_attribute(body_, "fill", *fill);
        body_ += "/>\n";
    }
    body_ += "<text";
    attribute(body_, "x", x);
    attribute(body_, "y", static_cast<double>(cell->baseline));
    colour_attribute(body_, "fill", font);
    body_ += font_attributes;
    body_ += '>';
    append_xml_escaped(body_, s);
    body_ += "</text>\n";
}

// Covers x1 … x2 − 1, y1 … y2 − 1: the inside with the brush, the outline with the pen.
void SvgCanvas::draw_rectangle(int x1, int y1, int x2, int y2)
{
    const CanvasState& st = state();
    long long left = std::min(x1, x2), right = static_cast<long long>(std::max(x1, x2)) - 1;
    long long top = std::min(y1, y2), bottom = static_cast<long long>(std::max(y1, y2)) - 1;
    if (left > right || top > bottom) return;
    end_path();
    const long long w = std::max(st.pen_width, 1);
    left = std::clamp<long long>(left, -w - 2, width_ + w + 1);
    right = std::clamp<long long>(right, -w - 2, width_ + w + 1);
    top = std::clamp<long long>(top, -w - 2, height_ + w + 1);
    bottom = std::clamp<long long>(bottom, -w - 2, height_ + w + 1);
    std::string& out = body_;
    // The outline's centre line through the centres of the border pixels.
    const auto outline_box = [&] {
        attribute(out, "x", left + 0.5);
        attribute(out, "y", top + 0.5);
        attribute(out, "width", double(right - left));
        attribute(out, "height", double(bottom - top));
    };
    if (left == right || top == bottom) {
        if (w > 1) {  // a wide pen's outline of a flat box: its centre line, square ends
            centre_line(out, left, top, right, bottom);
            colour_attribute(out, "stroke", st.pen_colour);
            attribute(out, "stroke-width", double(w));
            out += " stroke-linecap=\"square\"/>\n";
            return;
        }
        out += "<rect";  // a 1-px pen covers the whole flat box
        attribute(out, "x", double(left));
        attribute(out, "y", double(top));
        attribute(out, "width", double(right - left + 1));
        attribute(out, "height", double(bottom - top + 1));
        colour_attribute(out, "fill", st.pen_colour);
        out += "/>\n";
        return;
    }
    const bool dotted = w == 1 && st.pen_style == PenStyle::psDot;
    if (dotted) continues_ = false;
    if (dotted && st.brush_style == BrushStyle::bsSolid) {  // the inside and the gaps in the brush colour
        out += "<rect";
        outline_box();
        colour_attribute(out, "fill", st.brush_colour);
        colour_attribute(out, "stroke", st.brush_colour);
        out += "/>\n";
    }
    out += "<rect";
    outline_box();
    if (dotted)
        out += " fill=\"none\"";
    else
        fill_attribute(out, st);
    colour_attribute(out, "stroke", st.pen_colour);
    if (w > 1) attribute(out, "stroke-width", double(w));
    // The top-left corner pixel is the first dot, as on the raster canvas.
    if (dotted) out += std::string(dots) + " stroke-dashoffset=\"0.5\"";
    out += "/>\n";
}

// The ellipse inscribed in the same box as Rectangle.
void SvgCanvas::draw_ellipse(int x1, int y1, int x2, int y2)
{
    const CanvasState& st = state();
    const long long left = std::min(x1, x2), right = static_cast<long long>(std::max(x1, x2)) - 1;
    const long long top = std::min(y1, y2), bottom = static_cast<long long>(std::max(y1, y2)) - 1;
    if (left > right || top > bottom) return;
    constexpr long long far = 1LL << 20;  // an ellipse that far away shows nothing of itself
    if (std::max({std::llabs(left), std::llabs(right), std::llabs(top), std::llabs(bottom)}) > far) return;
    end_path();
    std::string& out = body_;
    if (left == right || top == bottom) {  // flat: its axis
        centre_line(out, left, top, right, bottom);
    } else {
        out += "<ellipse";
        attribute(out, "cx", (left + right + 1) / 2.0);
        attribute(out, "cy", (top + bottom + 1) / 2.0);
        attribute(out, "rx", (right - left) / 2.0);
        attribute(out, "ry", (bottom - top) / 2.0);
        fill_attribute(out, st);
    }
    colour_attribute(out, "stroke", st.pen_colour);
    if (st.pen_width > 1) attribute(out, "stroke-width", st.pen_width);
    if (st.pen_width <= 1 && st.pen_style == PenStyle::psDot) out += dots;
    out += "/>\n";
}

}  // namespace lumira
