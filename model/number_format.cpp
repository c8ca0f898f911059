#include "number_format.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "decimal_rounding.h"

namespace lumira {

namespace {


}  // namespace

std::string format_e5(Real v) { return binary_text(Digits::e5, v.value()); }

std::string format_f62(Real v) { return right_aligned(binary_text(Digits::f2, v.value()), 6); }
std::string format_f52(Real v) { return right_aligned(binary_text(Digits::f2, v.value()), 5); }

std::string right_aligned(std::string text, std::size_t width)
{
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string format_e5_typed(Real v)
{
    const long double x = v.value();
    // A subnormal keeps too few bits to recover what was typed: its own value decides.
    if (std::fabs(x) < std::numeric_limits<long double>::min()) return binary_text(Digits::e5, x);
    // The typed decimal lies within half a unit of the stored value's last place.
    const Enclosure around{std::nextafter(x, -HUGE_VALL), std::nextafter(x, HUGE_VALL)};
    return enclosed_text(Digits::e5, around, [&] { return exact_text(Digits::e5, {typed_value(v)}); });
}

// Built by insertion: g++ 12 at -O3 warns falsely (-Wrestrict) on "literal + std::to_string(n)".
std::string format_row(int n)
{
    std::string s = std::to_string(n);
    if (n >= 0 && n < 10) s.insert(0, 1, ' ');
    return s;
}

std::string format_int(long long n) { return std::to_string(n); }

std::string format_round_trip(Real v) { return detail::printed(v.value(), true, 20); }

std::string detail::printed(long double x, bool scientific, int precision)
{
#ifdef __cpp_lib_to_chars
    char buf[128];
    const auto r = std::to_chars(buf, buf + sizeof buf, x,
                                 scientific ? std::chars_format::scientific : std::chars_format::fixed, precision);
    if (r.ec == std::errc()) return std::string(buf, r.ptr);
#endif
    // The browser build, and the fixed form of a value too long for the buffer.
    const char* form = scientific ? "%.*Le" : "%.*Lf";
    const int n = std::snprintf(nullptr, 0, form, precision, x);
    if (n <= 0) return {};
    std::string s(std::size_t(n) + 1, '\0');
    std::snprintf(s.data(), s.size(), form, precision, x);
    s.pop_back();
    return s;
}

std::string detail::shortest_by_printf(long double x)
{
    // Correctly rounded to p + 1 digits for p = 0, 1, …: the first that reads back is the
    // shortest (36 digits are enough even for a 113-bit long double), and it never ends in 0.
    char buf[80];
    for (int p = 0; p < 40; ++p) {
        std::snprintf(buf, sizeof buf, "%.*Le", p, x);
        // Equal values are equal bits here: the text keeps the sign of a zero.
        if (std::strtold(buf, nullptr) == x) break;
    }
    // d[.ddd]e±XX → sign, digits, exponent; then the form std::to_chars chooses.
    const std::string_view s(buf);
    std::size_t at = 0;
    const bool negative = s[0] == '-';
    if (negative) ++at;
    const std::size_t e_at = s.find('e');
    if (e_at == std::string_view::npos) return buf;  // never for a Real: inf, nan
    std::string digits;
    for (std::size_t k = at; k < e_at; ++k)
        if (s[k] != '.') digits += s[k];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const long exponent = std::strtol(buf + e_at + 1, nullptr, 10);
    const long n = long(digits.size());

    const long magnitude = exponent < 0 ? -exponent : exponent;
    const long scientific_length = n + (n > 1 ? 1 : 0) + 2 + (magnitude < 100 ? 2 : magnitude < 1000 ? 3 : 4);
    const long fixed_length = exponent >= n - 1 ? exponent + 1 : exponent >= 0 ? n + 1 : n + 1 - exponent;
    std::string out = negative ? "-" : "";
    if (fixed_length <= scientific_length) {
        if (exponent >= n - 1) {
            // An integer of that many characters: of all of them that read back, to_chars
            // writes the nearest, so the exact digits rather than the shortest ones padded.
            std::snprintf(buf, sizeof buf, "%.0Lf", x);
            return buf;
        }
        if (exponent >= 0)
            out += digits.substr(0, std::size_t(exponent + 1)) + "." + digits.substr(std::size_t(exponent + 1));
        else
            out += "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
        return out;
    }
    out += digits.substr(0, 1);
    if (n > 1) out += "." + digits.substr(1);
    std::string power = std::to_string(magnitude);
    if (power.size() < 2) power.insert(0, 1, '0');
    return out + (exponent < 0 ? "e-" : "e+") + power;
}

std::string format_shortest(Real v)
{
#ifdef __cpp_lib_to_chars
    char buf[80];
    const auto r = std::to_chars(buf, buf + sizeof buf, v.value());
    return std::string(buf, r.ptr);
#else
    return detail::shortest_by_printf(v.value());
#endif
}

}  // namespace lumira
