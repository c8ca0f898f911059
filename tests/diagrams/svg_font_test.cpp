// The SVG canvas's own text widths against the window's measure (Qt, the window font), for
// every text of the default picture and the spectrum and for the kerning and script rules.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QString>

#include <set>
#include <string>

#include "program/program.h"
#include "diagrams/recording_canvas.h"
#include "diagrams/spectrum.h"
#include "diagrams/svg_canvas.h"
#include "devices/raster/raster_canvas.h"

namespace lumira {
namespace {

int qt_width(const std::string& s) { return QFontMetrics(window_font()).horizontalAdvance(QString::fromStdString(s)); }

TEST(SvgCanvasFont, MetricsAreTheWindowFonts)
{
    const QFontMetrics m(window_font());
    EXPECT_EQ(m.ascent(), window_font_ascent);
    EXPECT_EQ(m.height(), window_font_height);
}

TEST(SvgCanvasFont, EveryTextOfThePicturesMeasuresAsInTheWindow)
{
    RecordingCanvas picture, spectrum;
    ProgramState state;
    draw_picture(picture, state);
    draw_spectrum(spectrum, state);
    std::set<std::string> texts{"AVAWaw To Ty", "F. P, T: V; W- Y.", "L' 11 ff r. v, w. y,", "(π Yi", "φπ ω ωπ",
                                "ÄÖÜäöüß µ±°·²³ € … – −"};
    for (const RecordingCanvas* c : {&picture, &spectrum})
        for (const Op& op : c->ops())
            if (op.kind == OpKind::text || op.kind == OpKind::label) texts.insert(op.text);
    EXPECT_GT(texts.size(), 60u);
    for (const std::string& t : texts) EXPECT_EQ(window_font_width(t), qt_width(t)) << t;
}

}  // namespace
}  // namespace lumira

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
