/*
 * Checks the SVG canvas by comparing the markup it writes, character for character, with expected
 * elements. Small drawings run through a table, with the document's head and end cut off before
 * the comparison; further tests cover the head, the title, an unfinished path, escaping and text
 * widths. Whole pictures are drawn a second time on a recording canvas, whose log then tells which
 * text elements the document must hold. Both canvases must measure text by the same rule there, or
 * positions that depend on widths would differ. The two pictures can also be written to a
 * directory for an outside XML check.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "program/program.h"
#include "diagrams/recording_canvas.h"
#include "diagrams/spectrum.h"
#include "diagrams/svg_canvas.h"

namespace lumira {
namespace {

// The recording canvas's rule, so that expected widths and positions need no font.
int six_per_code_point(std::string_view s) { return 6 * code_points(s); }

// What the operations added between the document's head and its end.
std::string body(const SvgCanvas& canvas)
{
    const std::string doc = canvas.str();
    // The search for the end of the tag starts at the svg tag because the XML declaration before
    // it ends in the same two characters. Adding 2 steps over them, so the result starts with the
    // first element, or with the title if one was set.
    const std::size_t start = doc.find(">\n", doc.find("<svg ")) + 2;
    const std::size_t end = doc.rfind("</svg>\n");
    // Without any operations start equals end, and the result is the empty string that the "draws
    // nothing" cases expect.
    return doc.substr(start, end - start);
}

// The attributes that follow the fill colour in a text element. The leading space belongs to the
// string, so it can be appended directly after the closing quote of the fill. Preserved white
// space matters because the pictures align their texts with runs of blanks.
const std::string font = R"( xml:space="preserve" font-family="Arial, 'Liberation Sans', sans-serif" font-size="11")";

// One row of the table: the operations to run and the complete markup they must leave. Since the
// whole body is compared, an extra element or a different order fails as surely as a missing one.
struct Case {
    const char* name;
    std::function<void(Canvas&)> draw;
    // Each element ends with a newline. An empty string means that the operations must leave no
    // element at all.
    std::string svg;
};

// Default state: black 1-px solid pen, solid white brush, black font.
const Case cases[] = {
    {"horizontal line, end pixel left out", [](Canvas& c) { c.MoveTo(10, 20), c.LineTo(30, 20); },
     R"(<path d="M10 20.5L30 20.5" fill="none" stroke="#000000"/>)" "\n"},
    {"upward line", [](Canvas& c) { c.MoveTo(5, 9), c.LineTo(5, 2); },
     R"(<path d="M5.5 10L5.5 3" fill="none" stroke="#000000"/>)" "\n"},
    {"shallow line, half a step before the centres", [](Canvas& c) { c.MoveTo(0, 0), c.LineTo(3, 1); },
     R"(<path d="M0 0.333L3 1.333" fill="none" stroke="#000000"/>)" "\n"},
    {"polyline joined through the corner's centre", [](Canvas& c) { c.MoveTo(0, 0), c.LineTo(10, 0), c.LineTo(10, 5); },
     R"(<path d="M0 0.5L10.5 0.5L10.5 5" fill="none" stroke="#000000"/>)" "\n"},
    {"another colour starts a new path",
     [](Canvas& c) { c.MoveTo(0, 0), c.LineTo(4, 0), c.set_pen_colour(0xFF0000), c.LineTo(8, 0); },
     R"(<path d="M0 0.5L4 0.5" fill="none" stroke="#000000"/>)" "\n"
     R"(<path d="M4 0.5L8 0.5" fill="none" stroke="#ff0000"/>)" "\n"},
    {"MoveTo starts a new path", [](Canvas& c) { c.MoveTo(0, 0), c.LineTo(4, 0), c.MoveTo(4, 0), c.LineTo(8, 0); },
     R"(<path d="M0 0.5L4 0.5" fill="none" stroke="#000000"/>)" "\n"
     R"(<path d="M4 0.5L8 0.5" fill="none" stroke="#000000"/>)" "\n"},
    {"zero length draws nothing", [](Canvas& c) { c.MoveTo(4, 4), c.LineTo(4, 4); }, ""},
    {"dotted over a clear brush",
     [](Canvas& c) { c.set_brush_style(BrushStyle::bsClear), c.set_pen_style(PenStyle::psDot), c.MoveTo(0, 3), c.LineTo(9, 3); },
     R"(<path d="M0 3.5L9 3.5" fill="none" stroke="#000000" stroke-dasharray="1 1"/>)" "\n"},
    {"dotted over a solid brush: the gaps in the brush colour",
     [](Canvas& c) { c.set_pen_style(PenStyle::psDot), c.set_brush_colour(0x0000FF), c.MoveTo(0, 3), c.LineTo(9, 3); },
     R"(<path d="M0 3.5L9 3.5" fill="none" stroke="#0000ff"/>)" "\n"
     R"(<path d="M0 3.5L9 3.5" fill="none" stroke="#000000" stroke-dasharray="1 1"/>)" "\n"},
    {"dotted line cut at the edge keeps its phase (pixel -3 is the 7th: a gap)",
     [](Canvas& c) { c.set_brush_style(BrushStyle::bsClear), c.set_pen_style(PenStyle::psDot), c.MoveTo(-10, 5), c.LineTo(20, 5); },
     R"(<path d="M-3 5.5L20 5.5" fill="none" stroke="#000000" stroke-dasharray="1 1" stroke-dashoffset="1"/>)" "\n"},
    {"dotted polyline interrupted by a text keeps its phase",
     [](Canvas& c) {
         // The clear brush keeps the expected markup to one path per stretch; with a solid brush a
         // second path in the brush colour would lie under the dots.
         c.set_brush_style(BrushStyle::bsClear), c.set_pen_style(PenStyle::psDot);
         // The label ends the first path but leaves the pen position at (3, 0), so the last LineTo
         // goes on from there. The first stretch used up pixels 0, 1 and 2; the next one is number
         // 3, and 3 mod 2 gives the dash offset 1. The text has to stand between the two paths,
         // because later elements cover earlier ones.
         c.MoveTo(0, 0), c.LineTo(3, 0), c.repaint_label(50, 50, "x", 0), c.LineTo(3, 4);
     },
     R"(<path d="M0 0.5L3 0.5" fill="none" stroke="#000000" stroke-dasharray="1 1"/>)" "\n"
     R"(<text x="50" y="60" fill="#000000")" + font + ">x</text>\n"
     R"(<path d="M3.5 0L3.5 4" fill="none" stroke="#000000" stroke-dasharray="1 1" stroke-dashoffset="1"/>)" "\n"},
    {"wide pen: centre to centre, round caps and joins",
     [](Canvas& c) { c.set_pen_width(3), c.set_pen_colour(0x00FF00), c.MoveTo(10, 10), c.LineTo(20, 15), c.LineTo(30, 10); },
     R"(<path d="M10.5 10.5L20.5 15.5L30.5 10.5" fill="none" stroke="#00ff00" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>)" "\n"},
    {"wide pen ignores the dotted style",
     [](Canvas& c) { c.set_pen_width(2), c.set_pen_style(PenStyle::psDot), c.MoveTo(1, 1), c.LineTo(5, 1); },
     R"(<path d="M1.5 1.5L5.5 1.5" fill="none" stroke="#000000" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>)" "\n"},
    {"far-away start clipped near the area", [](Canvas& c) { c.MoveTo(-2000000000, 100), c.LineTo(100, 100); },
     R"(<path d="M-3 100.5L100 100.5" fill="none" stroke="#000000"/>)" "\n"},
    {"far-away end clipped, the path ends there",
     [](Canvas& c) { c.set_pen_width(3), c.MoveTo(1000, 10), c.LineTo(2000000000, 10), c.LineTo(2000000000, 20); },
     R"(<path d="M1000.5 10.5L1015 10.5" fill="none" stroke="#000000" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>)" "\n"},
    {"line wholly outside draws nothing", [](Canvas& c) { c.MoveTo(-50, -50), c.LineTo(-10, -50); }, ""},

    {"rectangle: inside with the brush, outline with the pen", [](Canvas& c) { c.Rectangle(10, 20, 30, 25); },
     R"(<rect x="10.5" y="20.5" width="19" height="4" fill="#ffffff" stroke="#000000"/>)" "\n"},
    {"rectangle with swapped corners", [](Canvas& c) { c.Rectangle(30, 25, 10, 20); },
     R"(<rect x="10.5" y="20.5" width="19" height="4" fill="#ffffff" stroke="#000000"/>)" "\n"},
    {"rectangle with a clear brush", [](Canvas& c) { c.set_brush_style(BrushStyle::bsClear), c.Rectangle(10, 20, 30, 25); },
     R"(<rect x="10.5" y="20.5" width="19" height="4" fill="none" stroke="#000000"/>)" "\n"},
    {"rectangle with a wide pen", [](Canvas& c) { c.set_pen_width(3), c.Rectangle(10, 20, 30, 25); },
     R"(<rect x="10.5" y="20.5" width="19" height="4" fill="#ffffff" stroke="#000000" stroke-width="3"/>)" "\n"},
    {"dotted rectangle starts with its top-left pixel",
     [](Canvas& c) { c.set_brush_style(BrushStyle::bsClear), c.set_pen_style(PenStyle::psDot), c.Rectangle(0, 0, 5, 5); },
     R"(<rect x="0.5" y="0.5" width="4" height="4" fill="none" stroke="#000000" stroke-dasharray="1 1" stroke-dashoffset="0.5"/>)" "\n"},
    {"one pixel high: the pen fills it", [](Canvas& c) { c.Rectangle(10, 20, 30, 21); },
     R"(<rect x="10" y="20" width="20" height="1" fill="#000000"/>)" "\n"},
    {"empty rectangle draws nothing", [](Canvas& c) { c.Rectangle(10, 10, 10, 20); }, ""},
    {"rectangle far beyond the area clamped near it", [](Canvas& c) { c.Rectangle(0, 0, 1024, 768); },
     R"(<rect x="0.5" y="0.5" width="1012" height="715" fill="#ffffff" stroke="#000000"/>)" "\n"},

    {"ellipse in the rectangle's box", [](Canvas& c) { c.Ellipse(10, 10, 19, 15); },
     R"(<ellipse cx="14.5" cy="12.5" rx="4" ry="2" fill="#ffffff" stroke="#000000"/>)" "\n"},
    {"ellipse with a wide pen and a clear brush",
     [](Canvas& c) { c.set_pen_width(2), c.set_brush_style(BrushStyle::bsClear), c.Ellipse(0, 0, 9, 9); },
     R"(<ellipse cx="4.5" cy="4.5" rx="4" ry="4" fill="none" stroke="#000000" stroke-width="2"/>)" "\n"},
    {"dotted ellipse", [](Canvas& c) { c.set_pen_style(PenStyle::psDot), c.Ellipse(0, 0, 9, 9); },
     R"(<ellipse cx="4.5" cy="4.5" rx="4" ry="4" fill="#ffffff" stroke="#000000" stroke-dasharray="1 1"/>)" "\n"},

    {"TextOut over a solid brush fills its cell", [](Canvas& c) { c.set_font_colour(0x112233), c.TextOut(100, 50, "Ab"); },
     R"(<rect x="100" y="50" width="12" height="12" fill="#ffffff"/>)" "\n"
     R"(<text x="100" y="60" fill="#112233")" + font + ">Ab</text>\n"},
    {"TextOut over a clear brush", [](Canvas& c) { c.set_brush_style(BrushStyle::bsClear), c.TextOut(100, 50, "  Ab  "); },
     R"(<text x="100" y="60" fill="#000000")" + font + ">  Ab  </text>\n"},
    {"label: its own colour, no cell", [](Canvas& c) { c.repaint_label(5, 6, "x", 0xFF0000); },
     R"(<text x="5" y="16" fill="#ff0000")" + font + ">x</text>\n"},
    {"text beyond the area draws nothing", [](Canvas& c) { c.TextOut(1010, 0, "x"), c.TextOut(-30, 0, "Ab"); }, ""},
    {"text partly left of the area", [](Canvas& c) { c.set_brush_style(BrushStyle::bsClear), c.TextOut(-10, 0, "Ab"); },
     R"(<text x="-10" y="10" fill="#000000")" + font + ">Ab</text>\n"},
    {"empty text draws nothing", [](Canvas& c) { c.TextOut(10, 10, ""); }, ""},

    {"background hides what was drawn before it",
     [](Canvas& c) { c.MoveTo(0, 0), c.LineTo(5, 5), c.Rectangle(1, 1, 4, 4), c.repaint_background(0x123456), c.LineTo(9, 5); },
     R"(<rect width="1010" height="713" fill="#123456"/>)" "\n"
     R"(<path d="M5 5.5L9 5.5" fill="none" stroke="#000000"/>)" "\n"},
};

TEST(SvgCanvas, EachOperation)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new canvas for each row, so that pens, brushes and positions set by one row cannot
        // reach the next. The expected clipping, such as the background of 1010 by 713, follows
        // from this client size.
        SvgCanvas canvas(client_width, client_height, six_per_code_point);
        c.draw(canvas);
        // EXPECT rather than ASSERT lets the remaining rows run after a failure; the trace above
        // names the row that failed.
        EXPECT_EQ(body(canvas), c.svg);
    }
}

TEST(SvgCanvas, DocumentSizeScaledViewBoxLogical)
{
    // The scale changes the outer size and leaves the viewBox in logical units: 700 · 1.5 = 1050
    // and 600 · 1.5 = 900. Coordinates in the elements therefore need no scaling.
    SvgCanvas canvas(700, 600);
    EXPECT_EQ(canvas.str(1.5), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"1050\" "
                               "height=\"900\" viewBox=\"0 0 700 600\">\n</svg>\n");
    // The title is set after the document was already read once, and it must still appear in the
    // next one, with its ampersand and quotes escaped. Without a scale argument the outer size
    // equals the logical size.
    canvas.set_title("I & \"U\"");
    EXPECT_NE(canvas.str().find("width=\"700\" height=\"600\" viewBox=\"0 0 700 600\">\n"
                                "<title>I &amp; &quot;U&quot;</title>\n</svg>\n"),
              std::string::npos);
}

// Reading the document must include a path that is still being built, and must not end it.
// Otherwise a line drawn afterwards would start a second path and the joined corner would be lost.
TEST(SvgCanvas, OpenPathIsInTheDocumentAndDrawingGoesOn)
{
    SvgCanvas canvas;
    canvas.MoveTo(0, 0);
    canvas.LineTo(10, 0);
    // So far (10, 0) is the end of the line, whose pixel is left out, so the path stops at x = 10.
    EXPECT_EQ(body(canvas), "<path d=\"M0 0.5L10 0.5\" fill=\"none\" stroke=\"#000000\"/>\n");
    canvas.LineTo(10, 10);
    // The same point is now a corner and moves to the pixel's centre, 10.5. The earlier end must
    // therefore stay open to change until the path is finished.
    EXPECT_EQ(body(canvas), "<path d=\"M0 0.5L10.5 0.5L10.5 10\" fill=\"none\" stroke=\"#000000\"/>\n");
}

// The text's content as it stands between <text …> and </text>.
std::string text_content(std::string_view s)
{
    SvgCanvas canvas(client_width, client_height, six_per_code_point);
    // A label writes no background cell, so the body consists of a single text element, and the
    // search below meets no rectangle first. Position (0, 0) lies inside the area; a text outside
    // it would leave nothing to search.
    canvas.repaint_label(0, 0, s, 0);
    const std::string b = body(canvas);
    // The first closing bracket ends the opening tag, since neither the attributes nor the escaped
    // content before it can hold one.
    const std::size_t open = b.find('>') + 1;
    return b.substr(open, b.rfind("</text>") - open);
}

TEST(SvgCanvas, TextEscaping)
{
    EXPECT_EQ(text_content("a<b>c"), "a&lt;b&gt;c");
    EXPECT_EQ(text_content("P & Q"), "P &amp; Q");
    EXPECT_EQ(text_content("\"x\" 'y'"), "&quot;x&quot; &apos;y&apos;");
    // The input counts as plain text, not as markup: an entity that is already there has its
    // ampersand escaped again.
    EXPECT_EQ(text_content("&amp;"), "&amp;amp;");
    EXPECT_EQ(text_content("Phi [ n ] / ° · u² · Ω"), "Phi [ n ] / ° · u² · Ω");
    // Valid characters beyond ASCII pass through as they are, including one that takes four bytes.
    EXPECT_EQ(text_content("€ 𝜑"), "€ 𝜑");
    // What XML cannot hold becomes U+FFFD: control characters, broken or overlong sequences, surrogates.
    EXPECT_EQ(text_content("a\x01" "b"), "a\uFFFD" "b");
    // The first byte announces a two-byte sequence but no continuation byte follows. One
    // replacement stands for that byte, and the bracket after it survives as a character of its
    // own.
    EXPECT_EQ(text_content("\xC3("), "\uFFFD(");
    // An overlong form is replaced byte by byte, so two bytes give two replacement characters.
    EXPECT_EQ(text_content("\xC0\xAF"), "\uFFFD\uFFFD");
    // These three bytes encode a surrogate. They are refused as a sequence, and each byte yields
    // its own replacement.
    EXPECT_EQ(text_content("\xED\xA0\x80"), "\uFFFD\uFFFD\uFFFD");
    // The text ends in the middle of a three-byte sequence. The two bytes present are replaced one
    // by one, and decoding must not read past the end.
    EXPECT_EQ(text_content("x\xE2\x82"), "x\uFFFD\uFFFD");
    // Here the encoding is well formed but the character, U+FFFE, is not allowed in XML. The
    // sequence is replaced as a whole, so one replacement appears instead of three.
    EXPECT_EQ(text_content("\xEF\xBF\xBE"), "\uFFFD");
    // The tab is among the few control characters XML permits, so it is kept.
    EXPECT_EQ(text_content("tab\there"), "tab\there");
}

TEST(SvgCanvas, TextWidthFromTheCallerMovesThePosition)
{
    // The odd rule, 100 plus the number of bytes, cannot be mistaken for a real font width.
    // Results that contain it must have come from the function passed in.
    SvgCanvas canvas(client_width, client_height, [](std::string_view s) { return 100 + int(s.size()); });
    EXPECT_EQ(canvas.text_width("abc"), 103);
    canvas.TextOut(7, 8, "abcd");
    // Four characters give 104, which moves the position from 7 to 111. The same width must appear
    // in the background cell checked below; the height of 12 does not come from the function.
    EXPECT_EQ(canvas.state().x, 7 + 104);
    EXPECT_NE(body(canvas).find("<rect x=\"7\" y=\"8\" width=\"104\" height=\"12\""), std::string::npos);
}

// The window's widths (Qt's measure of Arial at 11 px, with Liberation Sans installed).
TEST(SvgCanvas, WindowFontWidthWithoutToolkit)
{
    // With no width function given, the canvas has to agree with window_font_width, here 63 for
    // the same text in both calls.
    SvgCanvas canvas;
    EXPECT_EQ(canvas.text_width("Effektivwert :"), 63);
    EXPECT_EQ(window_font_width(""), 0);
    EXPECT_EQ(window_font_width("Effektivwert :"), 63);
    EXPECT_EQ(window_font_width("Kennwerte von    i ( t )"), 107);
    EXPECT_EQ(window_font_width("FOURIER-Koeffizienten zu     i ( t )"), 168);           // ff kerned
    EXPECT_EQ(window_font_width("n      A [ n ] / A         Phi [ n ] / °"), 145);     // space before A kerned
    EXPECT_EQ(window_font_width("A / V²"), 27);
    EXPECT_EQ(window_font_width("AVAWaw To Ty"), 73);
    EXPECT_EQ(window_font_width("Gleichanteil :"), 63);
    EXPECT_EQ(window_font_width("i ( t )    : i min = -1.1072E-003 A ; i max = 5.3629E-002 A"), 272);
    EXPECT_EQ(window_font_width("Klirrfaktor   k = sqrt ( A2² + A3² + A4² ) / sqrt ( A1² + A2² + A3² + A4² ) = 46.12%"), 381);
    EXPECT_EQ(window_font_width("(π Yi"), 24);  // no kerning from a Greek run into a Latin one
    EXPECT_EQ(window_font_width("äöüß"), 25);
}

// A picture drawn on the SVG canvas and on the recording canvas with the same text widths:
// every text and label of the log stands in the document as a <text> at its place.
void expect_every_text(const std::string& doc, const RecordingCanvas& log, int width, int height)
{
    int texts = 0;
    for (const Op& op : log.ops()) {
        if (op.kind != OpKind::text && op.kind != OpKind::label) continue;
        // Texts starting at or beyond the right or bottom edge are not expected in the document.
        // The left edge is not looked at, so the pictures compared here must have no text lying
        // wholly to the left of the area.
        if (op.text.empty() || op.x1 >= width || op.y1 >= height) continue;
        ++texts;
        // A label carries its colour in the operation itself, while a text takes the font colour
        // that was set when it was drawn.
        const Colour ink = op.kind == OpKind::label ? op.colour : op.state.font_colour;
        std::string fill = "#000000";
        static constexpr char hex[] = "0123456789abcdef";
        // Takes the colour four bits at a time from the top, with shifts of 20, 16, 12, 8, 4 and
        // 0, and writes the digits behind the hash sign: 0x112233 becomes #112233.
        for (int i = 0; i < 6; ++i) fill[1 + i] = hex[(ink >> (20 - 4 * i)) & 0xF];
        // The log holds the top of the text and the element its baseline, ten pixels lower. The
        // text is inserted unescaped, so the comparison holds for texts without characters that
        // the canvas would escape.
        const std::string element = "<text x=\"" + std::to_string(op.x1) + "\" y=\"" + std::to_string(op.y1 + 10) +
                                    "\" fill=\"" + fill + "\"" + font + ">" + op.text + "</text>";
        EXPECT_NE(doc.find(element), std::string::npos) << element;
    }
    // Finding each element is not enough: two equal operations would both be satisfied by one
    // element, and an extra text would go unnoticed. The count closes both gaps.
    std::size_t count = 0;
    for (std::size_t at = doc.find("<text "); at != std::string::npos; at = doc.find("<text ", at + 1)) ++count;
    EXPECT_EQ(count, static_cast<std::size_t>(texts));
}

// Writes the document where the XML check of the build wants it (when it asks).
void write_for_check(const std::string& doc, const char* name)
{
    // Without the environment variable nothing is written, and the test passes without touching
    // the disk. The directory must exist, since opening a file stream does not create it.
    if (const char* dir = std::getenv("LUMIRA_SVG_CHECK_DIR")) {
        // Binary mode keeps the line ends as the canvas wrote them on each platform.
        std::ofstream out(std::string(dir) + "/" + name, std::ios::binary);
        out << doc;
        ASSERT_TRUE(out.good()) << name;
    }
}

TEST(SvgCanvasPicture, DefaultPictureHoldsEveryText)
{
    SvgCanvas svg(client_width, client_height, six_per_code_point);
    RecordingCanvas log;
    // One state per canvas, so that both drawings start from the same defaults whatever the first
    // one changes in its own.
    ProgramState a, b;
    draw_picture(svg, a);
    draw_picture(log, b);
    const std::string doc = svg.str();
    expect_every_text(doc, log, client_width, client_height);
    // The comparison with the log would not notice a text missing from both drawings. These fixed
    // strings, among them computed values, tie the picture to known content.
    for (const char* s : {">Effektivwert :</text>", "<text x=\"820\" y=\"43\"", ">2.3183E-002 A</text>",
                          ">Klirrfaktor : </text>", ">46.12%</text>", ">S  =  9.4170E-002 VA</text>",
                          ">n      A [ n ] / A         Phi [ n ] / °</text>"})
        EXPECT_NE(doc.find(s), std::string::npos) << s;
    // The file for the check is drawn anew with the canvas's own font widths, since the six-pixel
    // rule serves the comparison alone.
    SvgCanvas window_widths;
    ProgramState c;
    draw_picture(window_widths, c);
    write_for_check(window_widths.str(2.0), "picture.svg");
}

TEST(SvgCanvasPicture, SpectrumHoldsEveryText)
{
    SvgCanvas svg(spectrum_width, spectrum_height, six_per_code_point);
    RecordingCanvas log;
    ProgramState state;
    draw_spectrum(svg, state);
    // Unlike the picture test, one state serves the drawings in turn, so the comparison relies on
    // draw_spectrum giving the same result when repeated.
    draw_spectrum(log, state);
    const std::string doc = svg.str();
    expect_every_text(doc, log, spectrum_width, spectrum_height);
    EXPECT_NE(doc.find(">Amplitudenspektrum   A [ n ] / A</text>"), std::string::npos);
    EXPECT_NE(doc.find("viewBox=\"0 0 700 600\""), std::string::npos);
    SvgCanvas window_widths(spectrum_width, spectrum_height);
    draw_spectrum(window_widths, state);
    write_for_check(window_widths.str(), "spectrum.svg");
}

}  // namespace
}  // namespace lumira
