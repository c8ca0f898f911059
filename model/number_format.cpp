#include "number_format.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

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

}  // namespace lumira
