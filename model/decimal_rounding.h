// Numbers rounded as people round: the exact value, half away from zero, at the printed digits.
//
// The fast path decides a text from an interval that holds the exact value for sure: when both
// of its ends give the same text, so does every value between them. Only an interval that holds
// a rounding boundary asks its exact decision (rational arithmetic, or an exact square, or more
// digits), which is rare for computed values and certain for exact ties.
#pragma once

#include <functional>
#include <string>

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>

#include "real.h"

namespace lumira {

// Without expression templates, so that the closed forms' templates deduce the type itself.
using Rational = boost::multiprecision::number<boost::multiprecision::cpp_rational_backend,
                                               boost::multiprecision::et_off>;
// 100 digits: enough to decide an irrational value (an arc tangent, a logarithm) unless it lies
// within 1e-95 of a rounding boundary; never at one, since such values are never decimals.
using Precise = boost::multiprecision::cpp_bin_float_100;

// The two forms numbers are printed in: five significant digits (format_e5, "1.2346E-003") and
// two decimals (format_f62, format_f52 before their padding, "12.35", "-0.01", "0.00").
enum class Digits { e5, f2 };

// An exact value: q itself, or for a root ±√q with q ≥ 0.
struct ExactValue {
    Rational q;
    bool root = false;
    bool negative = false;  // of a root only
};
inline ExactValue exact_root(Rational radicand, bool negative = false) { return {std::move(radicand), true, negative}; }

// The exact value rounded half away from zero.
std::string exact_text(Digits digits, const ExactValue& v);
std::string precise_text(Digits digits, const Precise& v);

// A long double's own binary value rounded half away from zero (1.125 → "1.13").
std::string binary_text(Digits digits, long double x);

// An interval that holds the exact value for sure; lo == hi for a value known exactly.
struct Enclosure {
    long double lo, hi;
};

// The text of the exact value in `where`: from the interval's ends where they agree, else from
// `decide` (which must give the exact value's text). An interval with an infinite end decides.
std::string enclosed_text(Digits digits, Enclosure where, const std::function<std::string()>& decide);

// The exact value of a typed input: the shortest decimal that reads back to the stored value
// (format_shortest). A typed decimal of up to 18 digits is recovered as typed, on both builds. A
// fraction (1/3) is stored rounded, so its shortest decimal is a long one near 1/3: a state
// whose result is a tie only for 1/3 itself prints that tie rounded as its neighbour would be;
// a near-tie of such a long decimal is as rare as one of any other 21-digit input.
Rational typed_value(Real v);

}  // namespace lumira
