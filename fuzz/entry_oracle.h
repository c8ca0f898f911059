// An independent reading of the entry rules, used by fuzz_entry to judge check_entry.
//
// It shares no code with the entry check: the number syntax is a small hand-written matcher,
// the value comes from glibc's correctly rounded strtold on a normalised text, and the
// messages are put together from the texts and the printed limits. Whatever the two disagree
// on is reported as a finding.
#pragma once

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "model/entry_check.h"
#include "model/fault.h"
#include "language/texts.h"
#include "language/visible_controls.h"

namespace lumira::fuzz {

struct Outcome {
    enum Kind { accepted, refused, fault } kind = accepted;
    long double value = 0;  // accepted
    std::string message;    // refused
    FaultKind fault_kind = FaultKind::invalid;  // fault
};

// One number as the entry reads it: nullopt = syntax error; an infinite value = beyond the range.
inline std::optional<long double> oracle_number(std::string_view t)
{
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    std::string normal;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) normal += t[i++];
    if (i == t.size()) return std::nullopt;  // nothing after blanks and sign

    auto digit = [&](std::size_t k) { return k < t.size() && t[k] >= '0' && t[k] <= '9'; };
    std::string whole, frac;
    while (digit(i)) whole += t[i++];
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (digit(i)) frac += t[i++];
    }
    std::string exponent = "0";
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        exponent.clear();
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) exponent += t[i++];
        if (!digit(i)) return std::nullopt;
        while (digit(i)) exponent += t[i++];
    }
    if (i != t.size()) return std::nullopt;

    normal += whole.empty() ? "0" : whole;
    normal += '.';
    normal += frac;
    normal += 'e';
    normal += exponent;
    errno = 0;
    char* end = nullptr;
    const long double v = std::strtold(normal.c_str(), &end);
    if (end != normal.c_str() + normal.size()) std::abort();  // the normal form is always a number
    return v;  // an overflow comes back as ±inf (ERANGE); an underflow as 0 or a subnormal
}

inline bool is_u1(Field f) { return f == Field::u1; }

inline Outcome refused(std::string_view head, const std::string& s, std::string_view tail)
{
    Outcome o;
    o.kind = Outcome::refused;
    o.message = std::string(head) + visible_controls(s) + std::string(tail);  // a NUL cuts nothing short
    return o;
}

// The expected outcome of check_entry(field, text).
inline Outcome oracle_entry(Field field, std::string_view text)
{
    std::string s(text);
    if (s.size() > 1 && s[0] == ' ') s.erase(0, 1);
    const std::string typed = s;  // what a refusal echoes: commas as typed
    for (char& c : s)
        if (c == ',') c = '.';

    long double value = 0;
    std::size_t split = std::string::npos;
    for (std::size_t k = 0; k < s.size(); ++k)
        if (s[k] == '/' || s[k] == ':') split = k;

    if (split != std::string::npos) {
        const auto num = oracle_number(std::string_view(s).substr(0, split));
        if (!num) return refused(texts::entry_numerator, typed, texts::entry_bad_chars);
        if (std::isinf(*num)) return refused(texts::entry_numerator, typed, texts::entry_not_a_number);
        const auto den = oracle_number(std::string_view(s).substr(split + 1));
        if (!den) return refused(texts::entry_denominator, typed, texts::entry_bad_chars);
        if (std::isinf(*den)) return refused(texts::entry_denominator, typed, texts::entry_not_a_number);
        Outcome o;
        o.kind = Outcome::fault;
        if (*den == 0) {
            o.fault_kind = *num == 0 ? FaultKind::invalid : FaultKind::zero_divide;
            return o;
        }
        value = *num / *den;
        if (std::isinf(value)) {
            o.fault_kind = FaultKind::overflow;
            return o;
        }
    } else {
        const auto v = oracle_number(s);
        if (!v) return refused(texts::entry_plain, typed, texts::entry_bad_chars);
        if (std::isinf(*v)) return refused(texts::entry_plain, typed, texts::entry_not_a_number);
        value = *v;
    }

    const std::string out_of_range = std::string(texts::entry_out_of_range);
    if (is_u1(field)) {
        if (std::fabs(value) < 1e-10L)
            return refused(texts::entry_plain, typed,
                           out_of_range + std::string(texts::entry_range_r2) + "1.0000E-010");
    } else if (value < -1e10L || value > 1e10L) {
        return refused(texts::entry_plain, typed,
                       out_of_range + "-1.0000E+010" + std::string(texts::entry_range_r1_between) +
                           "1.0000E+010");
    }
    Outcome o;
    o.value = value;
    return o;
}

}  // namespace lumira::fuzz
