#include "stepping.h"

#include <cstdlib>

#include "number_format.h"

namespace lumira {

namespace {

// A value of five significant digits: mantissa × 10^(exponent − 4), |mantissa| 10000 … 99999
// (0 for zero). Read from the number format, so the digits are those the field shows.
struct Decimal {
    long long mantissa;
    int exponent;
};

Decimal decimal_of(Real v)
{
    if (v == 0) return {0, 0};
    const std::string s = format_e5(v);  // [-]d.ddddE±xxx
    const bool negative = s.front() == '-';
    const std::size_t d = negative ? 1 : 0;
    const long long m = std::atoll(s.substr(d, 1).c_str()) * 10000 + std::atoll(s.substr(d + 2, 4).c_str());
    const int e = std::atoi(s.c_str() + s.find('E') + 1);
    return {negative ? -m : m, e};
}

std::string text_of(Decimal x)
{
    return std::to_string(x.mantissa) + "E" + std::to_string(x.exponent - 4);
}

Decimal stepped(Field field, Decimal x, int direction, bool large)
{
    const int sign = direction > 0 ? 1 : -1;
    if (x.mantissa == 0) {  // ±1 in the decade of the field's start value
        Params start;
        const Decimal home = decimal_of(parameter_of(start, field));
        return {sign * 10000LL, home.exponent + (large ? 1 : 0)};
    }
    const long long unit = large ? 10000 : 1000;
    const bool away_from_zero = (sign > 0) == (x.mantissa > 0);
    if (!away_from_zero && std::llabs(x.mantissa) - unit < 10000) {
        x.mantissa *= 10;  // the unit of the decade below
        x.exponent -= 1;
    }
    x.mantissa += sign * unit;
    if (std::llabs(x.mantissa) >= 100000) {  // into the next decade: five digits again, ties to even
        const long long q = x.mantissa / 10, r = x.mantissa % 10;
        long long rounded = q;
        if (std::llabs(r) > 5 || (std::llabs(r) == 5 && q % 2 != 0)) rounded += x.mantissa > 0 ? 1 : -1;
        x = {rounded, x.exponent + 1};
    }
    return x;
}

}  // namespace

std::optional<std::string> step_entry(Field field, std::string_view text, int direction, bool large)
{
    if (direction == 0) return std::nullopt;
    try {
        const EntryResult now = check_entry(field, text);
        const auto* value = std::get_if<Accepted>(&now);
        if (!value) return std::nullopt;
        const Decimal next = stepped(field, decimal_of(value->value), direction, large);
        const EntryResult result = check_entry(field, text_of(next));
        const auto* accepted = std::get_if<Accepted>(&result);
        if (!accepted) return std::nullopt;  // beyond the field's range: the step does nothing
        return " " + format_e5_typed(accepted->value);
    } catch (const Fault&) {  // a fraction in the field that divides by zero: nothing to step from
        return std::nullopt;
    }
}

}  // namespace lumira
