/*
 * Makes an 8-bit indexed image in one pass that gathers the exact colours and gives up at the
 * 257th; a second pass then overwrites every index with the nearest entry of a fixed 216-colour
 * cube.
 */
#include "palette_image.h"

#include <QList>

#include <array>
#include <cstddef>

namespace lumira {

QImage palette_image(const QImage& image)
{
    const int width = image.width(), height = image.height();
    QImage few(image.size(), QImage::Format_Indexed8);
    // The colours met so far in an open table of four times as many slots (a colour is never 0:
    // its alpha is set).
    constexpr std::size_t table_size = 1024;
    std::array<QRgb, table_size> seen{};
    std::array<uchar, table_size> index{};
    QList<QRgb> colours;
    const auto own_colours = [&] {
        for (int y = 0; y < height; ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            uchar* out = few.scanLine(y);
            for (int x = 0; x < width; ++x) {
                const QRgb c = in[x] | 0xFF000000u;
                // The top 10 bits of the wrapped 32-bit product give a slot from 0 to 1023. At
                // most 256 slots are ever taken, so the probe below always ends.
                std::size_t k = (c * 2654435761u) >> 22;
                while (seen[k] != 0 && seen[k] != c) k = (k + 1) % table_size;
                if (seen[k] == 0) {
                    if (colours.size() == 256) return false;
                    seen[k] = c;
                    index[k] = static_cast<uchar>(colours.size());
                    colours.push_back(c);
                }
                out[x] = index[k];
            }
        }
        return true;
    };
    if (own_colours()) {
        few.setColorTable(colours);
        return few;
    }
    // Rounds a channel to the nearest of six levels: 25 gives 252 / 255 = 0, 26 gives 257 / 255 =
    // 1.
    const auto level = [](int v) { return (v * 5 + 127) / 255; };
    colours.clear();
    // Blue must run fastest: the pixel loop computes the index as (r · 6 + g) · 6 + b.
    for (int r = 0; r <= 5; ++r)
        for (int g = 0; g <= 5; ++g)
            for (int b = 0; b <= 5; ++b) colours.push_back(qRgb(r * 255 / 5, g * 255 / 5, b * 255 / 5));
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* out = few.scanLine(y);
        for (int x = 0; x < width; ++x)
            out[x] = static_cast<uchar>((level(qRed(in[x])) * 6 + level(qGreen(in[x]))) * 6 + level(qBlue(in[x])));
    }
    few.setColorTable(colours);
    return few;
}

}  // namespace lumira
