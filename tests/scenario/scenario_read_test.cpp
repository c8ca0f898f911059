// The scenario reader on bytes: files it refuses with their exact key and reason, and files
// it accepts with the state they give.
#include <gtest/gtest.h>

#include <string>

#include "model/entry_check.h"
#include "scenario/scenario.h"

namespace lumira {

// Readable failures: the key, the reason, whether it is a fault.
void PrintTo(const ScenarioRefusal& r, std::ostream* os) { *os << "{" << r.key << " | " << r.reason << " | " << r.fault << "}"; }

namespace {

const std::string head = R"({"format": "lumira-scenario", "version": 1)";

// A file of the current format with more members after "version".
std::string with(const std::string& members) { return head + ", " + members + "}"; }

struct BadCase {
    const char* name;
    std::string bytes;
    const char* key;
    std::string reason;
    bool fault = false;
};

const std::string not_valid = "keine gültige Szenario-Datei";
const std::string expected_text = R"(erwartet wird ein Text, z. B. "2" oder "1/3")";
const std::string expected_object = "erwartet wird ein Objekt { … }";
const std::string utf16 = "die Datei ist in UTF-16 gespeichert; speichern Sie sie als UTF-8";
const std::string utf32 = "die Datei ist in UTF-32 gespeichert; speichern Sie sie als UTF-8";
const std::string repeated = "der Schlüssel kommt mehrfach vor";
const std::string out_of_range_r1 = "   liegt ausserhalb des zulässigen Wertebereiches!\r\r         -1.0000E+010 <= Zahl <= 1.0000E+010";

const BadCase bad_files[] = {
    {"empty", "", "", "die Datei ist leer"},
    {"blanks only", "  \n", "", "kein gültiges JSON: Fehler in Zeile 2, Spalte 1"},
    {"not JSON", "u0 = 2", "", "kein gültiges JSON: Fehler in Zeile 1, Spalte 1"},
    {"cut off", "{\"format\": \"lumira-scenario\",\n \"version\": 1,\n", "", "kein gültiges JSON: Fehler in Zeile 3, Spalte 1"},
    {"column in characters", "{\"ä\": 1,\n\"ü\": x}", "", "kein gültiges JSON: Fehler in Zeile 2, Spalte 6"},
    {"comment", "// Vorgabe\n" + with("\"drive\": \"sin\""), "", "kein gültiges JSON: Fehler in Zeile 1, Spalte 1"},
    {"trailing text", with("\"drive\": \"sin\"") + " x", "", "kein gültiges JSON: Fehler in Zeile 1, Spalte 61"},
    {"invalid UTF-8 in a text", with("\"parameters\": {\"u0\": \"\xff\"}"), "", "kein gültiges JSON: Fehler in Zeile 1, Spalte 67"},
    {"number beyond double", with(R"("pad": [1, -2e400])"), "", "kein gültiges JSON: eine Zahl ist zu groß"},
    {"UTF-16 big-endian byte-order mark", std::string("\xfe\xff\0{", 4), "", utf16},
    {"UTF-16 little-endian byte-order mark", std::string("\xff\xfe{\0", 4), "", utf16},
    {"UTF-16 without a mark", std::string("{\0\"\0f\0", 6), "", utf16},
    {"UTF-32 little-endian byte-order mark", std::string("\xff\xfe\0\0{\0\0\0", 8), "", utf32},
    {"UTF-32 big-endian without a mark", std::string("\0\0\0{", 4), "", utf32},
    {"NUL byte after the start", std::string("{\"fo\0", 5), "",
     "kein gültiges JSON: Fehler in Zeile 1, Spalte 5 (dort steht das Steuerzeichen U+0000)"},
    {"raw control byte in a text", with("\"parameters\": {\"u0\": \"2\x1b[2J\"}"), "",
     "kein gültiges JSON: Fehler in Zeile 1, Spalte 68 (dort steht das Steuerzeichen U+001B)"},
    {"escaped NUL in a value", with(R"("parameters": {"u0": "2\u0000"})"), "parameters.u0",
     "der Text enthält das Steuerzeichen U+0000"},
    {"escaped escape in a value", with(R"("parameters": {"c1": "\u001b[31m1"})"), "parameters.c1",
     "der Text enthält das Steuerzeichen U+001B"},
    {"escaped DEL in a value", with(R"("parameters": {"c4": "1\u007f"})"), "parameters.c4",
     "der Text enthält das Steuerzeichen U+007F"},
    {"repeated parameter", with(R"("parameters": {"u1": "2.5", "u1": "7"})"), "parameters.u1", repeated},
    {"repeated top-level key", with(R"("drive": "sin", "drive": "cos")"), "drive", repeated},
    {"repeated version", R"({"format": "lumira-scenario", "version": 1, "version": 1})", "version", repeated},
    {"repeated key of an unknown object", with(R"("note": {"a": [{"b": 1, "b": 2}]})"), "note.a.b", repeated},
    {"array", R"([{"format": "lumira-scenario", "version": 1}])", "", not_valid},
    {"text", R"("lumira-scenario")", "", not_valid},
    {"null", "null", "", not_valid},
    {"no format", R"({"version": 1})", "format", not_valid},
    {"other format", R"({"format": "lumira", "version": 1})", "format", not_valid},
    {"format not a text", R"({"format": 1, "version": 1})", "format", not_valid},
    {"no version", R"({"format": "lumira-scenario"})", "version", not_valid},
    {"version 2", R"({"format": "lumira-scenario", "version": 2})", "version", "Version 2 wird nicht unterstützt"},
    {"version 18446744073709551615", R"({"format": "lumira-scenario", "version": 18446744073709551615})", "version",
     "Version 18446744073709551615 wird nicht unterstützt"},
    {"version 0", R"({"format": "lumira-scenario", "version": 0})", "version", not_valid},
    {"version -1", R"({"format": "lumira-scenario", "version": -1})", "version", not_valid},
    {"version 1.0", R"({"format": "lumira-scenario", "version": 1.0})", "version", not_valid},
    {"version as text", R"({"format": "lumira-scenario", "version": "1"})", "version", not_valid},
    {"parameters not an object", with(R"("parameters": ["2"])"), "parameters", expected_object},
    {"parameter as number", with(R"("parameters": {"u0": 2})"), "parameters.u0", expected_text},
    {"parameter null", with(R"("parameters": {"c4": null})"), "parameters.c4", expected_text},
    {"u0 out of range", with(R"("parameters": {"u0": "2e11"})"), "parameters.u0", "Ihre Eingabe   2e11" + out_of_range_r1},
    {"u1 too small", with(R"("parameters": {"u1": "0"})"), "parameters.u1",
     "Ihre Eingabe   0   liegt ausserhalb des zulässigen Wertebereiches!\r\r         | u1 | = > 1.0000E-010"},
    {"c0 not a number", with(R"("parameters": {"c0": "1e9999"})"), "parameters.c0", "Ihre Eingabe   1e9999\rist keine zulässige Zahl !"},
    {"c1 bad characters", with(R"("parameters": {"c1": "1 mA"})"), "parameters.c1", "Ihre Eingabe   1 mA\renthält unzulässige Zeichen !"},
    {"c2 empty", with(R"("parameters": {"c2": ""})"), "parameters.c2", "Ihre Eingabe   \renthält unzulässige Zeichen !"},
    {"c3 bad numerator", with(R"("parameters": {"c3": "x/3"})"), "parameters.c3", "Ihre Zähler-Eingabe   x/3\renthält unzulässige Zeichen !"},
    {"c4 out of range, comma", with(R"("parameters": {"c4": "-2,5e10"})"), "parameters.c4", "Ihre Eingabe   -2,5e10" + out_of_range_r1},
    {"first refused field is reported", with(R"("parameters": {"c4": "x", "u1": "0", "u0": "y"})"), "parameters.u0",
     "Ihre Eingabe   y\renthält unzulässige Zeichen !"},
    {"5/0", with(R"("parameters": {"c2": "5/0"})"), "parameters.c2", "Gleitkommadivision durch Null.", true},
    {"0/0", with(R"("parameters": {"u0": "0/0"})"), "parameters.u0", "Ungültige Gleitkommaoperation.", true},
    {"overflowing quotient", with(R"("parameters": {"u1": "1e4900/1e-100"})"), "parameters.u1", "Gleitkommaüberlauf.", true},
    {"drive unknown", with(R"("drive": "tan")"), "drive", R"(erwartet wird "sin" oder "cos")"},
    {"drive as number", with(R"("drive": 0)"), "drive", R"(erwartet wird "sin" oder "cos")"},
    {"display not an object", with(R"("display": true)"), "display", expected_object},
    {"display flag as text", with(R"("display": {"inverted": "true"})"), "display.inverted", "erwartet wird true oder false"},
    {"display flag as number", with(R"("display": {"characteristic": 1})"), "display.characteristic", "erwartet wird true oder false"},
    {"reference not an object", with(R"("reference": "2")"), "reference", expected_object},
    {"reference's parameters not an object", with(R"("reference": {"parameters": 2})"), "reference.parameters", expected_object},
    {"reference's u1 too small", with(R"("reference": {"parameters": {"u1": "0"}})"), "reference.parameters.u1",
     "Ihre Eingabe   0   liegt ausserhalb des zulässigen Wertebereiches!\r\r         | u1 | = > 1.0000E-010"},
    {"reference's 5/0", with(R"("reference": {"parameters": {"c2": "5/0"}})"), "reference.parameters.c2",
     "Gleitkommadivision durch Null.", true},
    {"reference's drive unknown", with(R"("reference": {"drive": "tan"})"), "reference.drive", R"(erwartet wird "sin" oder "cos")"},
    {"reference's parameter repeated", with(R"("reference": {"parameters": {"c3": "1", "c3": "2"}})"), "reference.parameters.c3",
     repeated},
    {"10 MB", with("\"note\": \"" + std::string(10'000'000, 'x') + "\""), "", "die Datei ist größer als 64 KB"},
    {"one byte beyond 64 KB", std::string(64 * 1024 + 1, ' '), "", "die Datei ist größer als 64 KB"},
};

TEST(ScenarioRead, RefusesBadFilesWithOneExactReason)
{
    for (const BadCase& c : bad_files) {
        SCOPED_TRACE(c.name);
        const ScenarioRead r = parse_scenario(c.bytes);
        ASSERT_TRUE(std::holds_alternative<ScenarioRefusal>(r));
        EXPECT_EQ(std::get<ScenarioRefusal>(r), (ScenarioRefusal{c.key, c.reason, c.fault}));
    }
}

TEST(ScenarioRead, RefusalMessageNamesFileKeyAndReason)
{
    EXPECT_EQ(scenario_refusal_message("/tmp/a.lumira", {"parameters.u1", "Ihre Eingabe   0\renthält …", false}),
              "Die Szenario-Datei   /tmp/a.lumira   wurde nicht geöffnet.\r\rSchlüssel:   parameters.u1\r\r"
              "Ihre Eingabe   0\renthält …");
    EXPECT_EQ(scenario_refusal_message("b.lumira", {"", "die Datei ist leer", false}),
              "Die Szenario-Datei   b.lumira   wurde nicht geöffnet.\r\rdie Datei ist leer");
}

struct GoodCase {
    const char* name;
    std::string bytes;
    Scenario want;
};

Scenario with_model(void (*edit)(Scenario&))
{
    Scenario s;
    edit(s);
    return s;
}

const GoodCase good_files[] = {
    {"only format and version: the defaults", head + "}", Scenario{}},
    {"the documented example",
     R"({"format": "lumira-scenario", "version": 1, "parameters": {"u0": "2", "u1": "5", "c0": "1E-3", "c1": "1E-3",)"
     R"( "c2": "8E-5", "c3": "3.2E-5", "c4": "1.28E-5"}, "drive": "sin", "display": {"inverted": false,)"
     R"( "colour": true, "current": true, "characteristic": true}})",
     Scenario{}},
    {"fraction, comma, blank, negative amplitude", with(R"("parameters": {"c2": "1/3", "u0": "1,5", "c0": " 7", "u1": "-5"})"),
     with_model([](Scenario& s) {
         s.model.c2 = 1.0L / 3.0L;
         s.model.u0 = 1.5L;
         s.model.c0 = 7.0L;
         s.model.u1 = -5.0L;
     })},
    {"cosine, some flags", with(R"("drive": "cos", "display": {"inverted": true, "current": false})"),
     with_model([](Scenario& s) {
         s.drive_item = 1;
         s.flags.inverted = true;
         s.flags.show_i_curve = false;
     })},
    {"unknown keys everywhere", with(R"("author": "Bz", "parameters": {"c9": 5, "u0": "3"}, "display": {"zoom": 2}, "x": [1])"),
     with_model([](Scenario& s) { s.model.u0 = 3.0L; })},
    // A byte-order mark (some editors write one) and CRLF line ends are accepted as JSON allows.
    {"UTF-8 byte-order mark", "\xef\xbb\xbf" + with(R"("drive": "cos")"), with_model([](Scenario& s) { s.drive_item = 1; })},
    {"CRLF line ends", "{\r\n  \"format\": \"lumira-scenario\",\r\n  \"version\": 1,\r\n  \"parameters\": {\"c1\": \"-1e10\"}\r\n}\r\n",
     with_model([](Scenario& s) { s.model.c1 = -1e10L; })},
    {"one key in several objects", with(R"("u0": 1, "parameters": {"u0": "3"}, "x": [{"u0": 1}, {"u0": 2}])"),
     with_model([](Scenario& s) { s.model.u0 = 3.0L; })},
    // A reference: its values as the file's own, missing ones the defaults.
    {"a reference", with(R"("reference": {"parameters": {"c3": "0", "u1": "1/3"}, "drive": "cos"})"),
     with_model([](Scenario& s) {
         s.reference = ScenarioReference{};
         s.reference->model.c3 = 0.0L;
         s.reference->model.u1 = 1.0L / 3.0L;
         s.reference->drive_item = 1;
     })},
    {"an empty reference: the defaults", with(R"("reference": {})"), with_model([](Scenario& s) { s.reference = ScenarioReference{}; })},
    {"exactly 64 KB", with(R"("pad": ")" + std::string(64 * 1024 - with(R"("pad": "")").size(), ' ') + "\""), Scenario{}},
};


TEST(ScenarioRead, AcceptsFilesWithTheirState)
{
    for (const GoodCase& c : good_files) {
        SCOPED_TRACE(c.name);
        const ScenarioRead r = parse_scenario(c.bytes);
        ASSERT_TRUE(std::holds_alternative<Scenario>(r)) << std::get<ScenarioRefusal>(r).reason;
        const Scenario& s = std::get<Scenario>(r);
        for (Field f : {Field::u0, Field::u1, Field::c0, Field::c1, Field::c2, Field::c3, Field::c4}) {
            Params got = s.model, want = c.want.model;
            EXPECT_TRUE(identical(parameter_of(got, f), parameter_of(want, f))) << int(f);
        }
        EXPECT_EQ(s.drive_item, c.want.drive_item);
        EXPECT_EQ(s.flags.inverted, c.want.flags.inverted);
        EXPECT_EQ(s.flags.colour_mode, c.want.flags.colour_mode);
        EXPECT_EQ(s.flags.show_i_curve, c.want.flags.show_i_curve);
        EXPECT_EQ(s.flags.show_char_curve, c.want.flags.show_char_curve);
        ASSERT_EQ(s.reference.has_value(), c.want.reference.has_value());
        if (!s.reference) continue;
        for (Field f : {Field::u0, Field::u1, Field::c0, Field::c1, Field::c2, Field::c3, Field::c4}) {
            Params got = s.reference->model, want = c.want.reference->model;
            EXPECT_TRUE(identical(parameter_of(got, f), parameter_of(want, f))) << int(f);
        }
        EXPECT_EQ(s.reference->drive_item, c.want.reference->drive_item);
    }
}

}  // namespace
}  // namespace lumira
