// The teaching mode's check of a student's answers ("Erst rechnen, dann prüfen"): each typed
// text read as the fields read numbers, compared with the panels' value within a tolerance.
// No Qt: the window and the page share it.
//
// The tolerance is 1 % of the solution (a sheet's tolerance where a package names one), but
// never less than a floor that keeps a value near zero checkable (a Q of 0 without harmonics, a
// b[1] of 1E-19 from rounding): for currents (a[n], b[n], A[n], Effektivwert, Gleichanteil) that
// share of the Effektivwert of i(t), which bounds every one of them; for powers (S, P, Q) of S,
// which bounds P and Q; for the distortion
// factor in % and the phases in degrees one unit of the panel's last digit (0.01). A
// distortion factor the panels call "nicht definiert" (no AC content) is asked as 0 %.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/params.h"
#include "sheets.h"

namespace lumira::exercise {

// What the teaching mode asks: the default questions, then a[1] and b[1].
std::vector<Question> teaching_questions();

enum class Verdict { empty, unreadable, right, wrong };

// The teaching mode's relative tolerance, as a fraction.
inline constexpr long double teaching_tolerance = 0.01L;

// Whether `value` lies within max(share · |expected|, floor) of `expected`.
bool within_tolerance(Real value, Real expected, Real floor, Real share = teaching_tolerance);

struct CheckedAnswer {
    Verdict verdict = Verdict::empty;
    Solution solution;  // the panels' value, its text and unit
};

// The solutions of a state (its values and drive) and the verdict on each typed text, one per
// question (a missing text counts as empty), within the relative `tolerance` (a fraction). A
// fault of the analysis propagates.
std::vector<CheckedAnswer> check_answers(const Params& params, int drive_item, const std::vector<Question>& questions,
                                         const std::vector<std::string>& typed, Real tolerance = teaching_tolerance);

// "richtig", "falsch", "nicht lesbar", "keine Angabe" in the language chosen now.
std::string verdict_text(Verdict v);

}  // namespace lumira::exercise
