// The points reader: both spreadsheet conventions, units in the header, and every refusal with
// its line and reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fit/measured_points.h"
#include "fit/polynomial_fit.h"

namespace {

using namespace lumira;

std::vector<MeasuredPoint> points_of(std::string_view text)
{
    const PointsRead r = parse_points(text);
    if (const auto* refusal = std::get_if<PointsRefusal>(&r)) {
        ADD_FAILURE() << points_refusal_message(*refusal);
        return {};
    }
    return std::get<std::vector<MeasuredPoint>>(r);
}

// The same three points in every form a spreadsheet or a lab program writes.
TEST(MeasuredPoints, EnglishAndGermanFormsGiveTheSamePoints)
{
    const std::vector<MeasuredPoint> expected = {{-0.5L, -0.00125L}, {0, 0}, {1.25e3L, 2e-3L}};
    const char* forms[] = {
        "u,i\n-0.5,-0.00125\n0,0\n1.25e3,2e-3\n",
        "u/V,i/A\n-.5,-1.25E-3\n0,-0\n1250.,.002\n",
        "-0.5\t-0.00125\n0\t0\n1250\t0.002",
        "u/V;i/A\r\n-0,5;-0,00125\r\n0;0\r\n1,25e3;2e-3\r\n",
        "\xEF\xBB\xBF" "U [V]\tI [A]\n-0,5\t-0,00125\n\n  0 \t 0 \n1250\t0,002\n",
        "U;I;;\n-0,5;-0,00125;;\n+0;+0;\n1250;0,002\n",  // a spreadsheet's empty columns
        // Cells quoted as a spreadsheet quotes them.
        "\"u/V\";\"i/A\"\r\n\"-0,5\";\"-0,00125\"\r\n\"0\";0\r\n \"1,25e3\" ;\"2e-3\"\r\n",
        "\"u/V\",\"i/A\"\n\"-0.5\",\"-0.00125\"\n0,\"0\"\n1250,0.002\n",
    };
    for (const char* text : forms) {
        SCOPED_TRACE(text);
        const std::vector<MeasuredPoint> points = points_of(text);
        ASSERT_EQ(points.size(), expected.size());
        for (std::size_t k = 0; k < points.size(); ++k) {
            EXPECT_EQ(points[k].u.value(), expected[k].u.value()) << k;
            EXPECT_EQ(points[k].i.value(), expected[k].i.value()) << k;
        }
    }
}

// Each unit scales its column; the prefixes from p to k, the micro sign in both spellings.
TEST(MeasuredPoints, HeaderUnitsScaleTheirColumn)
{
    struct Case {
        const char* header;
        long double u_factor, i_factor;
    } cases[] = {
        {"u/mV;i/mA", 1e-3L, 1e-3L},
        {"U [kV];I [µA]", 1e3L, 1e-6L},
        {"U (nV);I (pA)", 1e-9L, 1e-12L},
        {"Spannung u/uV;Strom i in (μA)", 1e-6L, 1e-6L},
        {"u;i/A", 1, 1},
        {"\"u/mV\";\"i/mA\"", 1e-3L, 1e-3L},
        // A doubled quote and a separator inside the quotes belong to the cell.
        {"\"U \"\"gemessen\"\" [kV]\";\"I; Strom [µA]\"", 1e3L, 1e-6L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const std::vector<MeasuredPoint> points = points_of(std::string(c.header) + "\n2,5;-4\n");
        ASSERT_EQ(points.size(), 1u);
        EXPECT_EQ(points[0].u.value(), 2.5L * c.u_factor);
        EXPECT_EQ(points[0].i.value(), -4.0L * c.i_factor);
    }
}

// Nothing is returned for a refused text; the refusal names the line (0: the text as a whole)
// and the reason.
TEST(MeasuredPoints, BadTextsAreRefusedWithLineAndReason)
{
    struct Case {
        const char* name;
        std::string text;
        std::size_t line;
        std::string reason;
    } cases[] = {
        {"empty", "", 0, "keine Messpunkte gefunden"},
        {"blank lines", "\n \r\n\t\n", 0, "keine Messpunkte gefunden"},
        {"header only", "u/V;i/A\n", 0, "keine Messpunkte gefunden"},
        {"text in a number", "u;i\n1;2\n2;2x\n", 3, "„2x“ ist keine Zahl"},
        {"a word for a number", "1;2\nzwei;2\n", 2, "„zwei“ ist keine Zahl"},
        {"empty column", "1;2\n3;\n", 2, "„“ ist keine Zahl"},
        {"NaN", "1,2\nnan,1\n", 2, "„nan“ ist keine Zahl"},
        {"infinity", "1,2\n1,-inf\n", 2, "„-inf“ ist keine Zahl"},
        {"Infinity", "1\t2\nInfinity\t1\n", 2, "„Infinity“ ist keine Zahl"},
        {"hexadecimal", "0x1p3,1\n", 1, "„0x1p3“ ist keine Zahl"},
        {"thousands", "1;2\n1.000;2\n", 2, "„1.000“: das Dezimalzeichen dieser Datei ist „,“"},
        {"beyond long double", "1;2\n1e5000;2\n", 2, "„1e5000“ liegt außerhalb des zulässigen Bereichs (Betrag höchstens 1e10 V bzw. A)"},
        {"beyond the entry range", "1;2\n1;-1,1e10\n", 2, "„-1,1e10“ liegt außerhalb des zulässigen Bereichs (Betrag höchstens 1e10 V bzw. A)"},
        {"scaled beyond", "u/kV;i/A\n1e7;1\n1e8;1\n", 3, "„1e8“ liegt außerhalb des zulässigen Bereichs (Betrag höchstens 1e10 V bzw. A)"},
        {"mixed separators", "1,5;2\n1.5,2\n", 2, "zwei Spalten erwartet, u und i, getrennt durch „;“"},
        {"comma decimals with comma columns", "1,2\n1,5,2\n", 2, "zwei Spalten erwartet, u und i, getrennt durch „,“"},
        {"mixed decimal marks with tabs", "1,5\t2\n1.5\t2\n", 2, "„1.5“: das Dezimalzeichen dieser Datei ist „,“"},
        {"one column", "u\n1\n", 1, "zwei Spalten erwartet, u und i, getrennt durch „,“"},
        {"three columns", "1\t2\n1\t2\t3\n", 2, "zwei Spalten erwartet, u und i, getrennt durch einen Tabulator"},
        {"unknown unit", "u/mX;i/A\n1;2\n", 1, "unbekannte Einheit „mX“ (erlaubt ist V mit den Vorsätzen p, n, µ, m oder k)"},
        {"a quote not closed", "1;2\n\"3;4\n", 2, "zwei Spalten erwartet, u und i, getrennt durch „;“"},
        {"text after the quotes", "1;2\n\"3\"x;4\n", 2, "„\"3\"x“ ist keine Zahl"},
        {"a quoted word", "1;2\n\"drei\";4\n", 2, "„drei“ ist keine Zahl"},
        {"current in volts", "u [V], i [mV]\n1,2\n", 1, "unbekannte Einheit „mV“ (erlaubt ist A mit den Vorsätzen p, n, µ, m oder k)"},
        // Long fields are refused before they are converted, and quoted in a few characters.
        {"101 digits", "1;2\n3;" + std::string(101, '4') + "\n", 2, "„" + std::string(30, '4') + "…“ ist länger als 100 Zeichen"},
        {"five million digits", "1,2\n" + std::string(5'000'000, '9') + ",1\n", 2, "„" + std::string(30, '9') + "…“ ist länger als 100 Zeichen"},
        {"a long word", "1;2\n3;" + std::string(60, 'x') + "\n", 2, "„" + std::string(30, 'x') + "…“ ist keine Zahl"},
        {"a long unit", "u/" + std::string(40, 'm') + "V;i\n1;2\n", 1,
         "unbekannte Einheit „" + std::string(30, 'm') + "…“ (erlaubt ist V mit den Vorsätzen p, n, µ, m oder k)"},
        {"cut between characters", "1;2\n3;" + std::string(29, 'a') + "µµµ\n", 2, "„" + std::string(29, 'a') + "µ…“ ist keine Zahl"},
        {"100 digits, out of range", "1;2\n3;" + std::string(100, '4') + "\n", 2,
         "„" + std::string(30, '4') + "…“ liegt außerhalb des zulässigen Bereichs (Betrag höchstens 1e10 V bzw. A)"},
        // Bytes that are no text are named, never echoed raw.
        {"a zero byte", std::string("1;2\n3;0.5\0" "1\n", 12), 2, "„0.5\\x001“ enthält das Steuerzeichen U+0000"},
        {"an escape", "1;2\n3;\x1b[31m4\n", 2, "„\\x1B[31m4“ enthält das Steuerzeichen U+001B"},
        {"a delete", "1;2\n3;4\x7f\n", 2, "„4\\x7F“ enthält das Steuerzeichen U+007F"},
        {"Latin-1", "1;2\n3;4\xB5\n", 2, "„4[0xB5]“ ist keine Zahl"},
        {"a placeholder in the field", "1;2\n1.5%2;1\n", 2, "„1.5%2“: das Dezimalzeichen dieser Datei ist „,“"},
        // A file saved in UTF-16 or UTF-32, with a byte order mark or without.
        {"UTF-16 LE", std::string("\xFF\xFE" "u\0;\0i\0\n\0", 10), 0, "die Datei ist in UTF-16 gespeichert; bitte als UTF-8 speichern"},
        {"UTF-16 BE", std::string("\xFE\xFF\0u\0;\0i", 8), 0, "die Datei ist in UTF-16 gespeichert; bitte als UTF-8 speichern"},
        {"UTF-16 without a mark", std::string("0\0;\0" "1\0\n\0", 8), 0, "die Datei ist in UTF-16 gespeichert; bitte als UTF-8 speichern"},
        {"UTF-16 BE without a mark", std::string("\0" "0\0;\0" "1", 6), 0, "die Datei ist in UTF-16 gespeichert; bitte als UTF-8 speichern"},
        {"UTF-32 LE", std::string("\xFF\xFE\0\0u\0\0\0", 8), 0, "die Datei ist in UTF-32 gespeichert; bitte als UTF-8 speichern"},
        {"UTF-32 BE without a mark", std::string("\0\0\0u\0\0\0;", 8), 0, "die Datei ist in UTF-32 gespeichert; bitte als UTF-8 speichern"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PointsRead r = parse_points(c.text);
        ASSERT_TRUE(std::holds_alternative<PointsRefusal>(r));
        EXPECT_EQ(std::get<PointsRefusal>(r), (PointsRefusal{c.line, c.reason}));
    }
    EXPECT_EQ(points_refusal_message({7, "„x“ ist keine Zahl"}), "Zeile 7: „x“ ist keine Zahl");
    EXPECT_EQ(points_refusal_message({0, "keine Messpunkte gefunden"}), "keine Messpunkte gefunden");
}

// A field of 100 characters is still read as a number; the limit does not refuse what a
// program writes (21 digits, sign, exponent, padding zeros).
TEST(MeasuredPoints, HundredCharactersAreRead)
{
    const std::string field = "0." + std::string(97, '0') + "5";
    ASSERT_EQ(field.size(), max_point_field_chars);
    const std::vector<MeasuredPoint> points = points_of("1,2\n" + field + ",1\n");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].u.value(), 5e-98L);
    EXPECT_EQ(echoed_text("0,5"), "0,5");
    EXPECT_EQ(echoed_text(std::string(30, '1')), std::string(30, '1'));
}

// 100 000 points are read, one more is refused at its line; 10 MiB are read, one byte more is
// refused before any line.
TEST(MeasuredPoints, LimitsOfPointsAndBytes)
{
    std::string text = "u/V;i/A\n";
    for (std::size_t k = 0; k < max_measured_points; ++k) text += std::to_string(k % 97) + ";1\n";
    EXPECT_EQ(points_of(text).size(), max_measured_points);
    text += "5;1\n";
    EXPECT_EQ(std::get<PointsRefusal>(parse_points(text)), (PointsRefusal{max_measured_points + 2, "mehr als 100000 Messpunkte"}));

    text.resize(text.size() - 4);
    ASSERT_LT(text.size(), max_points_text_bytes);
    text.append(max_points_text_bytes - text.size(), '\n');  // blank lines pad to the limit
    EXPECT_EQ(points_of(text).size(), max_measured_points);
    text += ' ';
    EXPECT_EQ(std::get<PointsRefusal>(parse_points(text)), (PointsRefusal{0, "die Datei ist größer als 10 MB (10485760 Bytes)"}));
}

// The German and the English form of one series give the same characteristic.
TEST(MeasuredPoints, GermanAndEnglishCsvGiveTheSameFit)
{
    std::string english = "U [V], I [mA]\n", german = "u/V;i/mA\n";
    for (int k = -8; k <= 12; ++k) {
        const long double u = k * 0.5L;
        const long double i = 1 + u + 0.08L * u * u + 0.032L * u * u * u + 0.0128L * u * u * u * u + (k % 3) * 0.01L;
        char e[80], g[80];
        std::snprintf(e, sizeof e, "%.3Lf, %.6Lf\n", u, i);
        std::snprintf(g, sizeof g, "%.3Lf;%.6Lf\n", u, i);
        for (char* c = g; *c; ++c)
            if (*c == '.') *c = ',';
        english += e;
        german += g;
    }
    const FitOutcome a = fit_polynomial(points_of(english)), b = fit_polynomial(points_of(german));
    ASSERT_TRUE(std::holds_alternative<PolynomialFit>(a));
    ASSERT_TRUE(std::holds_alternative<PolynomialFit>(b));
    const PolynomialFit &fa = std::get<PolynomialFit>(a), &fb = std::get<PolynomialFit>(b);
    for (std::size_t j = 0; j < 5; ++j) EXPECT_EQ(fa.c[j].value(), fb.c[j].value()) << j;
    EXPECT_EQ(fa.r_squared.value(), fb.r_squared.value());
    EXPECT_NEAR(static_cast<double>(fa.c[1].value()), 1e-3, 1e-4);  // mA scaled to A
}

}  // namespace
