// QR codes drawn as squares: a reader decodes what was drawn, and a vector document holds
// squares, not an image.
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <regex>
#include <string>

#include "devices/raster/raster_canvas.h"
#include "diagrams/qr_code.h"
#include "diagrams/svg_canvas.h"

namespace lumira {
namespace {

// What zbarimg reads from the image file: "QR-Code:TEXT" per code found.
std::string decoded(const QString& path)
{
    const std::string command = std::string(LUMIRA_ZBARIMG) + " --quiet --raw \"" + path.toStdString() + "\" 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 256> buf{};
    while (pipe && std::fgets(buf.data(), int(buf.size()), pipe.get())) out += buf.data();
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

TEST(QrCode, AReaderDecodesTheLinkDrawnOnTheRasterCanvas)
{
    QTemporaryDir dir;
    for (const std::string& link : {std::string("https://example.org/lumira/#u0=2&u1=5&c0=0.001&variant=42:7"),
                                   std::string("https://example.org/#c2=1%2F3&lang=en&x=%C3%BC")}) {
        QImage image(400, 400, QImage::Format_RGB32);
        image.fill(0x808080);
        RasterCanvas canvas(image);
        const std::optional<int> side = draw_qr_code(canvas, 10, 20, 4, link);
        canvas.finish();
        ASSERT_TRUE(side);
        EXPECT_EQ(*side % 4, 0);
        EXPECT_EQ(image.pixel(10, 20), 0xFFFFFFFFu);                           // the quiet zone is light
        EXPECT_EQ(image.pixel(10 + 16, 20 + 16), 0xFF000000u);                 // the finder pattern's corner
        EXPECT_EQ(image.pixel(10 + *side, 20 + *side), 0xFF808080u);           // nothing beyond the side
        const QString path = dir.filePath("qr.png");
        ASSERT_TRUE(image.save(path));
        EXPECT_EQ(decoded(path), link);
    }
}

TEST(QrCode, VectorDocumentsHoldSquaresAndTooLongTextsDrawNothing)
{
    SvgCanvas svg(300, 300);
    const std::optional<int> side = draw_qr_code(svg, 0, 0, 3, "https://example.org/#u0=2");
    ASSERT_TRUE(side);
    const std::string doc = svg.str();
    EXPECT_EQ(doc.find("<image"), std::string::npos);
    const std::regex rect("<rect");
    EXPECT_GT(std::distance(std::sregex_iterator(doc.begin(), doc.end(), rect), std::sregex_iterator()), 100);

    SvgCanvas empty(300, 300);
    const std::string before = empty.str();
    EXPECT_FALSE(draw_qr_code(empty, 0, 0, 3, std::string(8000, 'x')));
    EXPECT_EQ(empty.str(), before);
}

}  // namespace
}  // namespace lumira

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
