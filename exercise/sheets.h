// What is asked about each variant and its solutions, and the two files for teachers: CSV for a
// spreadsheet and a Moodle XML quiz. No Qt; the PDF sheets and the pictures come from the Qt side.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "language/spreadsheet_csv.h"
#include "scenario/scenario.h"
#include "variant.h"

namespace lumira::exercise {

// A value the teacher asks for; `n` (0 … 4) for the coefficients, amplitudes and phases.
struct Question {
    enum class Kind { a, b, amp, phi, i_eff, dc, dist, s, p, q };
    Kind kind = Kind::i_eff;
    int n = 0;
    friend bool operator==(const Question&, const Question&) = default;
};

// The short name of a question as the command line takes it and the CSV's column shows it:
// a0 … a4, b0 … b4, A0 … A4, Phi0 … Phi4, Ieff, I0, k, S, P, Q.
std::string question_key(const Question& q);
// A comma-separated list of keys; empty when a key is unknown (`bad` then holds it).
std::optional<std::vector<Question>> parse_questions(std::string_view list, std::string& bad);
// What is asked, as the question says it: "Amplitude A[2]", "Klirrfaktor von i ( t )".
std::string question_label(const Question& q);
// Effektivwert, Gleichanteil, Klirrfaktor, S, P, Q: the default questions.
std::vector<Question> default_questions();

struct Solution {
    Real value;         // in `unit`: A, degrees, percent, VA, W or var
    std::string text;   // as the panels print it (format_e5, format_f62 for phases, format_f52 for %)
    std::string unit;   // SI symbol: "A", "°", "%", "VA", "W", "var"
};

// The solutions of `v`, one per question in that order. The analysis is the panels'.
std::vector<Solution> solve(const Variant& v, const std::vector<Question>& questions);

// The browser page's address of a variant: its state, opened as an exercise (F6, the values of
// i(t) hidden until solved), so that a sheet's QR code gives no answer away.
std::string variant_link(std::string_view link_base, const Variant& v);
// The longest link a sheet's QR code holds: at error correction level M in byte mode, version
// 27 (1125 bytes) is the largest whose 3-pixel modules fit the 406 pixels beside the diagrams
// (window/exercise/exercise_sheets.cpp; a test holds the two to each other).
inline constexpr std::size_t sheet_link_max_bytes = 1125;

// A variant's value as the sheets and the quiz print it, in the chosen language's notation and
// with its proper unit: "C3 = 3,7 · 10⁻⁵ A/V³", "C4 = 1,1 · 10⁻⁵ A/V⁴". `i` in field order
// (0 … 6). The value is its entry text, trailing zeros dropped; a fraction stays as it was typed.
std::string sheet_value_line(const Variant& v, std::size_t i);
// A solution as the solutions sheet prints it: the panels' digits in the language's notation,
// "1,2300 · 10⁻³", "46,12". Without the unit.
std::string sheet_solution_text(const Solution& s);

// The sheets' CSV in its forms (language/spreadsheet_csv.h): for a spreadsheet every number,
// values and solutions alike, rounded to the 15 digits a spreadsheet keeps; for programs the
// seven values as their entry texts and every asked value with 21 significant digits
// (format_round_trip): texts that compare with analyse --json.
using lumira::CsvForm;

// One row per variant: seed, k, the seven values, the drive (sin/cos), then every asked value;
// a header row names the columns with their units, in the chosen language. "\n" line ends.
// With `link_base`, a last column "Link" holds the browser page's address of the variant's state.
std::string sheets_csv(const std::vector<Variant>& variants, const std::vector<Question>& questions, CsvForm form,
                       const std::optional<std::string>& link_base = std::nullopt);

// The variant as a state: for a scenario file, a link, the window.
Scenario scenario_of(const Variant& v);

struct MoodleOptions {
    Real tolerance_percent = default_tolerance_percent;  // relative; written per answer as an absolute tolerance
    // A picture of the variant (PNG bytes), embedded in the question text; empty: none.
    std::vector<std::string> pictures;  // indexed like the variants; missing or empty: none
};

// A Moodle XML quiz: a category "…/Startwert S", then per variant one cloze question "Startwert S,
// Variante k" with its values as the sheets print them, its picture and a NUMERICAL part per asked
// value (the value with 21 digits, the tolerance absolute: Moodle reads these). UTF-8, every text
// escaped.
std::string sheets_moodle_xml(const std::vector<Variant>& variants, const std::vector<Question>& questions,
                              const MoodleOptions& options);

// `text` inside <![CDATA[ … ]]>, a "]]>" in it split across two sections.
std::string cdata(std::string_view text);
// Standard base64 (RFC 4648) with padding, no line breaks.
std::string base64(std::string_view bytes);

}  // namespace lumira::exercise
