// The closed forms of the analysis, written once for every arithmetic: Real (the values the
// program computes and draws; these are its operations in its order, bit for bit), Rational
// (the exact values of the typed inputs) and Magnitude (the sums of the terms' magnitudes,
// from which the printed texts bound the rounding errors of the Real values).
#pragma once

#include <array>

namespace lumira::formulas {

template <typename T>
struct Inputs {
    T u0, u1, c0, c1, c2, c3, c4;
};

// Sum of the terms in the order given; the first term starts the sum, so its signed zero survives.
template <typename T, typename... R>
T sum(T first, R... rest)
{
    T s = first;
    ((s = s + rest), ...);
    return s;
}

template <typename T>
T sq(T x)
{
    return x * x;
}

// The expansion of (u0 + u1·s)^k with s = sin or cos, reduced to harmonics by
// sin²x = (1 − cos 2x)/2, sin³x = (3 sin x − sin 3x)/4, sin⁴x = (3 − 4 cos 2x + cos 4x)/8.
// Writes a[n], b[n] as it goes (a fault leaves what came before) and returns the fundamental
// F1 (b[1] for the sine drive, a[1] for the cosine); a[0] is the mean, the rest stays zero.
template <typename T>
T coefficients(const Inputs<T>& in, bool sine, std::array<T, 5>& a, std::array<T, 5>& b)
{
    const T u0 = in.u0, u1 = in.u1, c0 = in.c0, c1 = in.c1, c2 = in.c2, c3 = in.c3, c4 = in.c4;
    a.fill(T(0));
    b.fill(T(0));
    a[0] = sum(c1 * u0, c0, c2 * u0 * u0, c3 * u0 * u0 * u0, c4 * u0 * u0 * u0 * u0, T(0.5L) * c2 * u1 * u1,
               T(1.5L) * c3 * u0 * u1 * u1, T(0.375L) * c4 * u1 * u1 * u1 * u1, T(3.0L) * c4 * u0 * u0 * u1 * u1);

    const T f1 = sum(c1 * u1, T(2.0L) * c2 * u0 * u1, T(3.0L) * c3 * u0 * u0 * u1, T(0.75L) * c3 * u1 * u1 * u1,
                     T(4.0L) * c4 * u0 * u0 * u0 * u1, T(3.0L) * c4 * u0 * u1 * u1 * u1);

    if (sine) {
        b[1] = f1;
        a[2] = sum(T(-0.5L) * c2 * u1 * u1, T(-1.5L) * c3 * u0 * u1 * u1, T(-3.0L) * c4 * u0 * u0 * u1 * u1,
                   T(-0.5L) * c4 * u1 * u1 * u1 * u1);
        b[3] = sum(T(-0.25L) * c3 * u1 * u1 * u1, T(-1.0L) * c4 * u0 * u1 * u1 * u1);
    } else {
        a[1] = f1;
        a[2] = sum(T(0.5L) * c2 * u1 * u1, T(1.5L) * c3 * u0 * u1 * u1, T(3.0L) * c4 * u0 * u0 * u1 * u1,
                   T(0.5L) * c4 * u1 * u1 * u1 * u1);
        a[3] = sum(T(0.25L) * c3 * u1 * u1 * u1, c4 * u0 * u1 * u1 * u1);
    }
    a[4] = T(0.125L) * c4 * u1 * u1 * u1 * u1;
    return f1;
}

// P = u0·a0 + u1·F1/2.
template <typename T>
T active_power_of(T u0, T u1, T a0, T f1)
{
    return u0 * a0 + T(0.5L) * u1 * f1;
}

// u0·F1 − u1·a0 with the c1 terms, which cancel exactly, already removed:
//   u1·(c2·(u0² − 0.5·u1²) + c3·u0·(2·u0² − 0.75·u1²) + c4·(3·u0⁴ − 0.375·u1⁴) − c0).
// The c4 term takes its coefficient in before the fourth powers: u1⁴ alone overflows from
// |u1| ≈ 1.3e1233 on, where an affine element's Q (c4 = 0) is still finite.
template <typename T>
T reactive_cross(const Inputs<T>& in)
{
    const T u0 = in.u0, u1 = in.u1;
    const T u0_sq = u0 * u0, u1_sq = u1 * u1;
    const T c4_term = in.c4 * T(3.0L) * u0_sq * u0_sq - in.c4 * T(0.375L) * u1_sq * u1_sq;
    return u1 * (in.c2 * (u0_sq - T(0.5L) * u1_sq) + in.c3 * u0 * (T(2.0L) * u0_sq - T(0.75L) * u1_sq) + c4_term -
                 in.c0);
}

// U² = u0² + u1²/2, the drive's RMS value squared.
template <typename T>
T drive_square(T u0, T u1)
{
    return u0 * u0 + u1 * u1 * T(0.5L);
}

}  // namespace lumira::formulas
