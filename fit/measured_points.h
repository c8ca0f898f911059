// Measured points of an element: (u, i) pairs read from the CSV or TSV text a spreadsheet or a
// lab program writes. The reader knows both spreadsheet conventions:
//   - "." as the decimal point, "," or a tab between the columns ("u/mV,i/mA", "0.5,1.25");
//   - "," as the decimal point, ";" or a tab between the columns ("u/mV;i/mA", "0,5;1,25").
// The first line that is not blank decides the column separator: a tab if it holds one, else
// ";", else ",". With a tab, the first decimal mark of the data decides; the other mark is then
// refused. The first column is u, the second i; empty columns after them are ignored. A cell
// may be quoted as a spreadsheet quotes it ("u/V";"i/mA", a doubled quote for one inside).
//
// An optional header line (the first line that is not blank, when its first column does not
// begin like a number) names the columns; a unit in it scales its column to V and A:
// "u/mV", "U [mV]" or "U (mV)"; prefixes p, n, µ (or u), m, k. A header without units means
// V and A.
//
// All or nothing: a text gives its points only when every line has been read; otherwise one
// refusal that names the line and the reason. No Qt: the command line, the window's dialog
// and the fuzz target share it.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/real.h"

namespace lumira {

struct MeasuredPoint {
    Real u;  // V
    Real i;  // A
    friend bool operator==(const MeasuredPoint&, const MeasuredPoint&) = default;
};

// A lab series has tens to hundreds of points; a logger's export may have thousands. Beyond
// these a text is refused before its points are kept: the fit would take the memory of the
// window's dialog for no gain.
inline constexpr std::size_t max_measured_points = 100'000;
inline constexpr std::size_t max_points_text_bytes = 10 * 1024 * 1024;  // 10 MiB
// Every value, scaled to V or A, lies within the range of the entry fields; beyond it a
// measurement is surely a typing error, and the fit's sums stay far from overflow.
inline constexpr long double max_point_magnitude = 1e10L;
// A number of a measurement has at most a few dozen characters (21 digits, sign, mark,
// exponent); a longer field is a paste gone wrong and is refused before it is converted.
inline constexpr std::size_t max_point_field_chars = 100;
// A refusal quotes at most this many characters of a field, then "…".
inline constexpr std::size_t max_echoed_characters = 30;

// Why a text was refused: the line (counted from 1; 0 for the text as a whole) and the
// reason, German.
struct PointsRefusal {
    std::size_t line = 0;
    std::string reason;
    friend bool operator==(const PointsRefusal&, const PointsRefusal&) = default;
};

using PointsRead = std::variant<std::vector<MeasuredPoint>, PointsRefusal>;

// Reads the points of `text` (UTF-8, an optional byte order mark, lines ended by "\n" or "\r\n").
// A text in UTF-16 or UTF-32 is refused as a whole with the encoding named.
// A text without any point is refused; the fit decides whether the points suffice.
PointsRead parse_points(std::string_view text);

// Reads a regular file of at most max_points_text_bytes, then parses it.
PointsRead read_points_file(const std::string& path);

// Reads a stream (standard input) to its end, at most max_points_text_bytes, then parses it.
PointsRead read_points_stream(std::istream& in);

// A field as a refusal quotes it: at most max_echoed_characters characters, then "…"; a
// control byte as "\x00" (as every refusal shows one) and a byte that is no UTF-8 as "[0xE4]", never raw.
std::string echoed_text(std::string_view text);

// The refusal as one line: "Zeile 7: …", or the reason alone for the text as a whole.
std::string points_refusal_message(const PointsRefusal& refusal);

}  // namespace lumira
