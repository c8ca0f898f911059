#include "number_format.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace lumira {

namespace {

// Where the standard library has no floating-point std::to_chars (the libc++ of the
// WebAssembly build), printf does the same job. That libc (musl) always writes the point,
// whatever the locale, and rounds the exact binary value to nearest like to_chars.
#ifndef __cpp_lib_to_chars
std::string print_real(long double x, char conversion, int precision)
{
    auto print = [&](char* buf, std::size_t size) {
        return conversion == 'e' ? std::snprintf(buf, size, "%.*Le", precision, x)
                                 : std::snprintf(buf, size, "%.*Lf", precision, x);
    };
    const int n = print(nullptr, 0);
    if (n <= 0) return {};
    std::string s(std::size_t(n) + 1, '\0');
    print(s.data(), s.size());
    s.pop_back();
    return s;
}
#endif

std::string fixed2(Real v, std::size_t width)
{
    long double x = v.value();
    if (x == 0) x = 0;  // −0 prints without a sign
#ifdef __cpp_lib_to_chars
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 2);
    std::string s(buf, r.ptr);
#else
    std::string s = print_real(x, 'f', 2);
#endif
    if (s == "-0.00") s = "0.00";
    if (s.size() < width) s.insert(0, width - s.size(), ' ');
    return s;
}

}  // namespace

std::string format_e5(Real v)
{
    long double x = v.value();
    if (x == 0) x = 0;
#ifdef __cpp_lib_to_chars
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 4);
    const std::string s(buf, r.ptr);
#else
    const std::string s = print_real(x, 'e', 4);
#endif
    // Both give d.dddde±XX; widen the exponent to at least three digits and capitalise.
    const std::size_t e = s.find('e');
    std::string mantissa = s.substr(0, e);
    const char sign = s[e + 1];
    std::string digits = s.substr(e + 2);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return mantissa + 'E' + sign + digits;
}

std::string format_f62(Real v) { return fixed2(v, 6); }
std::string format_f52(Real v) { return fixed2(v, 5); }

// Built by insertion: g++ 12 at -O3 warns falsely (-Wrestrict) on "literal + std::to_string(n)".
std::string format_row(int n)
{
    std::string s = std::to_string(n);
    if (n >= 0 && n < 10) s.insert(0, 1, ' ');
    return s;
}

std::string format_int(long long n) { return std::to_string(n); }

std::string format_round_trip(Real v)
{
#ifdef __cpp_lib_to_chars
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v.value(), std::chars_format::scientific, 20);
    return std::string(buf, r.ptr);
#else
    return print_real(v.value(), 'e', 20);
#endif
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
