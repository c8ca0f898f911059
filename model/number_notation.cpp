#include "number_notation.h"

#include <algorithm>

#include "number_format.h"

namespace lumira {

namespace {

// U+2070 … U+2079 with ¹ ² ³ from Latin-1, and the superscript minus U+207B.
constexpr std::string_view superscript_digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
constexpr std::string_view superscript_minus = "⁻";

bool is_notation_digit(char c) { return c >= '0' && c <= '9'; }

std::string exponent_text(long e, bool superscript)
{
    std::string digits = std::to_string(e < 0 ? -e : e);
    if (!superscript) {
        if (digits.size() < 2) digits.insert(0, 1, '0');
        return (e < 0 ? "-" : "+") + digits;
    }
    std::string out(e < 0 ? superscript_minus : "");
    for (const char d : digits) out += superscript_digits[d - '0'];
    return out;
}

}  // namespace

std::string format_in_notation(std::string_view text, const NumberNotation& notation, TrailingZeros zeros)
{
    std::string_view t = text;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    std::size_t at = 0;
    const bool negative = at < t.size() && t[at] == '-';
    if (at < t.size() && (t[at] == '-' || t[at] == '+')) ++at;
    // value = digits · 10^scale
    std::string digits;
    long scale = 0;
    while (at < t.size() && is_notation_digit(t[at])) digits += t[at++];
    if (at < t.size() && (t[at] == '.' || t[at] == ',')) {
        ++at;
        while (at < t.size() && is_notation_digit(t[at])) {
            digits += t[at++];
            --scale;
        }
    }
    if (digits.empty()) return std::string(text);
    if (at < t.size() && (t[at] == 'e' || t[at] == 'E')) {
        ++at;
        const bool below = at < t.size() && t[at] == '-';
        if (at < t.size() && (t[at] == '-' || t[at] == '+')) ++at;
        const std::size_t from = at;
        long e = 0;
        // Six digits hold every exponent of a long double and cannot overflow.
        while (at < t.size() && is_notation_digit(t[at]) && at - from < 6) e = e * 10 + (t[at++] - '0');
        if (at == from) return std::string(text);
        scale += below ? -e : e;
    }
    if (at != t.size()) return std::string(text);

    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (zeros == TrailingZeros::drop)
        while (!digits.empty() && scale < 0 && digits.back() == '0') {
            digits.pop_back();
            ++scale;
        }
    if (digits.empty()) {
        // A zero keeps its decimals (the panels' 0.00), never a sign.
        if (zeros == TrailingZeros::drop || scale >= 0) return "0";
        return "0" + std::string(notation.decimal_sign) + std::string(std::size_t(-scale), '0');
    }

    const long n = long(digits.size());
    const long power = n - 1 + scale;  // of the first digit
    std::string out;
    if (power >= -2 && power <= 3) {
        if (scale >= 0)
            out = digits + std::string(std::size_t(scale), '0');
        else if (n > -scale)
            out = digits.substr(0, std::size_t(n + scale)) + std::string(notation.decimal_sign) +
                  digits.substr(std::size_t(n + scale));
        else
            out = "0" + std::string(notation.decimal_sign) + std::string(std::size_t(-scale - n), '0') + digits;
    } else {
        out = digits.substr(0, 1);
        if (n > 1) out += std::string(notation.decimal_sign) + digits.substr(1);
        out += std::string(notation.power_of_ten) + exponent_text(power, notation.superscript);
    }
    return negative ? std::string(notation.minus) + out : out;
}

std::string format_in_notation(Real v, int significant, const NumberNotation& notation)
{
    const std::string text = detail::printed(v.value(), true, std::clamp(significant, 1, 21) - 1);
    return format_in_notation(text, notation, TrailingZeros::drop);
}

}  // namespace lumira
