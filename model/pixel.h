// Pixel coordinates: checked rounding of reals and checked 32-bit sums.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "real.h"

namespace lumira {

// R(v): nearest integer, ties to even, into 64 bits; beyond 64 bits it is an invalid operation.
inline std::int64_t round_even(Real v)
{
    const long double r = std::nearbyint(v.value());  // the default rounding mode is to nearest, ties to even
    if (!(r >= -0x1p63L && r < 0x1p63L)) throw Fault(FaultKind::invalid);
    return static_cast<std::int64_t>(r);
}

// A 64-bit integer that must fit a 32-bit pixel coordinate.
inline std::int32_t range_checked(std::int64_t v)
{
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        throw Fault(FaultKind::range);
    return static_cast<std::int32_t>(v);
}

// A rounded pixel coordinate.
inline std::int32_t to_pixel(Real v) { return range_checked(round_even(v)); }

// anchor ± R(v), formed in 64 bits, then checked for the 32-bit range.
inline std::int32_t anchor_plus(std::int32_t anchor, Real v)
{
    std::int64_t sum;
    if (__builtin_add_overflow(static_cast<std::int64_t>(anchor), round_even(v), &sum))
        throw Fault(FaultKind::int_overflow);
    return range_checked(sum);
}
inline std::int32_t anchor_minus(std::int32_t anchor, Real v)
{
    std::int64_t diff;
    if (__builtin_sub_overflow(static_cast<std::int64_t>(anchor), round_even(v), &diff))
        throw Fault(FaultKind::int_overflow);
    return range_checked(diff);
}

// Checked 32-bit sums and differences of pixel coordinates.
inline std::int32_t add(std::int32_t a, std::int32_t b)
{
    std::int32_t r;
    if (__builtin_add_overflow(a, b, &r)) throw Fault(FaultKind::int_overflow);
    return r;
}
inline std::int32_t sub(std::int32_t a, std::int32_t b)
{
    std::int32_t r;
    if (__builtin_sub_overflow(a, b, &r)) throw Fault(FaultKind::int_overflow);
    return r;
}
inline std::int32_t mul(std::int32_t a, std::int32_t b)
{
    std::int32_t r;
    if (__builtin_mul_overflow(a, b, &r)) throw Fault(FaultKind::int_overflow);
    return r;
}

}  // namespace lumira
