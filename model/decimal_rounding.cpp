#include "decimal_rounding.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <limits>
#include <optional>

#include "number_format.h"

namespace lumira {

namespace {

using cpp_int = boost::multiprecision::number<boost::multiprecision::cpp_int_backend<>, boost::multiprecision::et_off>;

std::string zero_text(Digits d) { return d == Digits::e5 ? "0.0000E+000" : "0.00"; }

// The printed form of n (five digits with its decimal exponent, or hundredths).
std::string compose(Digits d, bool negative, std::string n, int exponent)
{
    if (d == Digits::e5) {
        std::string power = std::to_string(exponent < 0 ? -exponent : exponent);
        if (power.size() < 3) power.insert(0, 3 - power.size(), '0');
        return std::string(negative ? "-" : "") + n[0] + "." + n.substr(1) + "E" + (exponent < 0 ? "-" : "+") + power;
    }
    const std::size_t first = n.find_first_not_of('0');
    if (first == std::string::npos) return zero_text(d);  // no minus sign for a zero
    n.erase(0, std::min(first, n.size() >= 3 ? n.size() - 3 : 0));
    if (n.size() < 3) n.insert(0, 3 - n.size(), '0');
    return (negative ? "-" : "") + n.substr(0, n.size() - 2) + "." + n.substr(n.size() - 2);
}

// x correctly rounded to two digits more than printed: "-d.dddddde±XX" or "-ddd.dddd".
std::string extra_digits(Digits d, long double x) { return detail::printed(x, d == Digits::e5, d == Digits::e5 ? 6 : 4); }

cpp_int power_of_ten(int k) { return boost::multiprecision::pow(cpp_int(10), unsigned(k)); }

Rational scale_of_ten(int k) { return k >= 0 ? Rational(power_of_ten(k)) : Rational(cpp_int(1), power_of_ten(-k)); }

// floor(m·scale + ½) for the magnitude m = q or √q.
cpp_int rounded_scaled(const Rational& m, bool root, const Rational& scale)
{
    if (!root) {
        const Rational x = m * scale;
        return (2 * numerator(x) + denominator(x)) / (2 * denominator(x));
    }
    // n with (2n − 1)² ≤ 4·q·scale² < (2n + 1)²; both squares are integers, so the floor of
    // 4·q·scale² and its integer square root decide.
    const Rational x = 4 * m * scale * scale;
    const cpp_int r = boost::multiprecision::sqrt(cpp_int(numerator(x) / denominator(x)));
    return (r + 1) / 2;
}

// The five digits of a magnitude m ≠ 0 and their decimal exponent, from rounded(k) =
// floor(m·10^k + ½) and a guess of the exponent, which the search corrects.
template <class Rounded>
std::string five_digits(bool negative, int e, Rounded rounded)
{
    for (;;) {
        cpp_int n = rounded(4 - e);
        if (n < 10000) {
            --e;
        } else if (n > 100000) {
            ++e;
        } else {
            if (n == 100000) {  // 9.99995 and above carry into the next decade
                n = 10000;
                ++e;
            }
            return compose(Digits::e5, negative, n.str(), e);
        }
    }
}

}  // namespace

std::string exact_text(Digits d, const ExactValue& v)
{
    const bool negative = v.root ? v.negative : v.q < 0;
    const Rational m = v.root ? v.q : abs(v.q);
    if (m == 0) return zero_text(d);
    if (d == Digits::f2) return compose(d, negative, rounded_scaled(m, v.root, Rational(100)).str(), 0);
    // A first guess of the decimal exponent from the bit lengths; the search corrects it.
    const long bits = long(msb(numerator(m))) - long(msb(denominator(m)));
    const int guess = int(std::floor(double(bits) * 0.30102999566398 / (v.root ? 2 : 1)));
    return five_digits(negative, guess, [&](int k) { return rounded_scaled(m, v.root, scale_of_ten(k)); });
}

std::string precise_text(Digits d, const Precise& v)
{
    const bool negative = v < 0;
    const Precise m = abs(v);
    if (m == 0) return zero_text(d);
    if (d == Digits::f2) return compose(d, negative, cpp_int(floor(m * 100 + Precise(0.5))).str(), 0);
    return five_digits(negative, int(floor(log10(m))), [&](int k) {
        return cpp_int(floor(m * pow(Precise(10), k) + Precise(0.5)));
    });
}

std::string binary_text(Digits d, long double x)
{
    if (x == 0) return zero_text(d);
    const std::string s = extra_digits(d, x);
    const bool negative = s[0] == '-';
    const std::size_t end = d == Digits::e5 ? s.find('e') : s.size();
    std::string n;
    for (std::size_t k = negative ? 1 : 0; k < end; ++k)
        if (s[k] != '.') n += s[k];
    int exponent = d == Digits::e5 ? std::atoi(s.c_str() + end + 1) : 0;
    // Correctly rounded extra digits "50" stand for anything from just below a tie to just
    // above it, the tie included: only the exact binary value decides. Any others decide here.
    const char first = n[n.size() - 2], second = n[n.size() - 1];
    if (first == '5' && second == '0') return exact_text(d, {Rational(x)});
    n.resize(n.size() - 2);
    if (first >= '5') {
        std::size_t k = n.size();
        while (k > 0 && n[k - 1] == '9') n[--k] = '0';
        if (k == 0)
            n.insert(0, 1, '1');
        else
            ++n[k - 1];
        if (d == Digits::e5 && n.size() > 5) {  // 9.99995 and above carry into the next decade
            n.pop_back();
            ++exponent;
        }
    }
    return compose(d, negative, n, exponent);
}

namespace {

// 10^k for k = 0 … 27, each exact in a long double's 64-bit significand (5^27 < 2^64).
constexpr std::array<long double, 28> exact_powers_of_ten = [] {
    std::array<long double, 28> p{};
    long double x = 1;
    for (long double& v : p) {
        v = x;
        x *= 10;
    }
    return p;
}();

// 0 ≤ x < 1e18 rounded to the nearest integer, as a long double and as an integer. With the
// x87's 64-bit significand, 2^63 + x has a unit of 1 in its last place, so the addition rounds and
// the significand's low bits are the integer: no change of the control word, which floor and a
// conversion cost (a fifth of a sweep's time). Elsewhere (the page's binary128) floor does it.
std::pair<long double, unsigned long long> nearest_integer(long double x)
{
    if constexpr (std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= 10) {
        const long double y = x + 0x1p63L;
        unsigned long long significand = 0;
        std::memcpy(&significand, &y, sizeof significand);
        return {y - 0x1p63L, significand - (1ULL << 63)};
    } else {
        const long double k = std::floor(x + 0.5L);
        return {k, static_cast<unsigned long long>(k)};
    }
}

// The digits of x ≠ 0 rounded half away from zero, found without printing: x scaled by an exact
// power of ten (one rounding, within ε of the exact product), in its decade for five digits,
// and the step k − ½ … k + ½ it lies in, well away from the step's ends. Nothing where x comes
// near a step's end or lies beyond the table: the printing path decides those.
struct ScaledDigits {
    unsigned long long k;
    int exponent;
    friend bool operator==(const ScaledDigits&, const ScaledDigits&) = default;
};

std::optional<ScaledDigits> scaled_digits(Digits d, long double x, std::optional<int> guess_exponent = std::nullopt)
{
    const long double a = std::fabs(x);
    const int size = static_cast<int>(exact_powers_of_ten.size());
    const auto scaled = [&](int shift) {
        const long double scale = exact_powers_of_ten[static_cast<std::size_t>(std::abs(shift))];
        return shift >= 0 ? a * scale : a / scale;
    };
    int exponent = 0, shift = 2;  // the scale 10^shift: five digits, or hundredths
    long double xs = 0;
    if (d == Digits::e5) {
        if (guess_exponent) {
            exponent = *guess_exponent;
        } else {
            const double guess = std::log10(static_cast<double>(a));
            if (!std::isfinite(guess)) return std::nullopt;
            exponent = static_cast<int>(std::floor(guess));
        }
        // The guess may be a decade off next to a power of ten: the scaled value says which.
        for (int attempt = 0; attempt < 2; ++attempt) {
            shift = 4 - exponent;
            if (shift <= -size || shift >= size) return std::nullopt;
            xs = scaled(shift);
            if (xs < 10000) --exponent;
            else if (xs >= 100000) ++exponent;
            else break;
        }
        if (!(xs >= 10000 && xs < 100000)) return std::nullopt;
    } else {
        xs = scaled(shift);
        if (!(xs < 1e18L)) return std::nullopt;
    }
    const auto [k, digits] = nearest_integer(xs);
    // Away from the step's halves, the nearest integer is the rounding half away from zero.
    const long double margin = xs * 8 * std::numeric_limits<long double>::epsilon();
    if (!(xs - margin > k - 0.5L && xs + margin < k + 0.5L)) return std::nullopt;
    if (d == Digits::e5 && digits == 100000) return ScaledDigits{10000, exponent + 1};  // 9.99995 and above carry
    return ScaledDigits{digits, exponent};
}

// compose's text of scaled digits, written straight into a buffer (a sweep prints millions):
// "-d.ddddE-0XX" for five digits with |exponent| < 100, "-ddd.dd" for hundredths.
std::string scaled_compose(Digits d, bool negative, ScaledDigits v)
{
    char buffer[40];
    char* out = buffer;
    if (d == Digits::e5) {
        if (v.exponent <= -100 || v.exponent >= 100) return compose(d, negative, std::to_string(v.k), v.exponent);
        char digits[5];
        unsigned long long k = v.k;
        for (int i = 4; i >= 0; --i, k /= 10) digits[i] = static_cast<char>('0' + k % 10);
        if (negative) *out++ = '-';
        *out++ = digits[0];
        *out++ = '.';
        for (int i = 1; i < 5; ++i) *out++ = digits[i];
        const int e = v.exponent < 0 ? -v.exponent : v.exponent;
        *out++ = 'E';
        *out++ = v.exponent < 0 ? '-' : '+';
        *out++ = '0';
        *out++ = static_cast<char>('0' + e / 10);
        *out++ = static_cast<char>('0' + e % 10);
        return std::string(buffer, out);
    }
    if (v.k == 0) return zero_text(d);  // no minus sign for a zero
    char digits[24];
    int n = 0;
    for (unsigned long long k = v.k; k != 0 || n < 3; k /= 10) digits[n++] = static_cast<char>('0' + k % 10);
    if (negative) *out++ = '-';
    for (int i = n - 1; i >= 2; --i) *out++ = digits[i];
    *out++ = '.';
    *out++ = digits[1];
    *out++ = digits[0];
    return std::string(buffer, out);
}

// The text every value in [lo, hi] (one sign, no zero) rounds to, where both ends' digits are
// found without printing and agree: the rounding is monotonic, so every value between gives them too.
std::optional<std::string> scaled_text(Digits d, long double lo, long double hi)
{
    const bool negative = hi < 0;
    if (negative ? !(lo < 0) : !(lo > 0)) return std::nullopt;
    const std::optional<ScaledDigits> low = scaled_digits(d, lo);
    if (!low) return std::nullopt;
    if (hi != lo) {
        // The other end lies in the same decade or next to it: the search corrects a guess by one.
        const std::optional<ScaledDigits> high = scaled_digits(d, hi, low->exponent);
        if (!high || !(*high == *low)) return std::nullopt;
    }
    return scaled_compose(d, negative, *low);
}

}  // namespace

std::string enclosed_text(Digits d, Enclosure where, const std::function<std::string()>& decide)
{
    if (!std::isfinite(where.lo) || !std::isfinite(where.hi)) return decide();
    if (std::optional<std::string> text = scaled_text(d, where.lo, where.hi)) return *std::move(text);
    if (where.lo == where.hi) return binary_text(d, where.lo);
    std::string low = binary_text(d, where.lo);
    return low == binary_text(d, where.hi) ? low : decide();
}

Rational typed_value(Real v)
{
    const std::string s = format_shortest(v);  // -0, 0.001, 8e-05, 2, 1.5e+20, 123456789012345678901
    std::size_t k = 0;
    const bool negative = s[0] == '-';
    if (negative) ++k;
    cpp_int digits = 0;
    int exponent = 0;
    bool after_point = false;
    for (; k < s.size() && s[k] != 'e'; ++k) {
        if (s[k] == '.') {
            after_point = true;
            continue;
        }
        digits = digits * 10 + (s[k] - '0');
        if (after_point) --exponent;
    }
    if (k < s.size()) exponent += std::atoi(s.c_str() + k + 1);
    const Rational r = Rational(digits) * scale_of_ten(exponent);
    return negative ? Rational(-r) : r;
}

}  // namespace lumira
