#include "fourier.h"

namespace lumira {

namespace {

// Sum of the terms in the order given; the first term starts the sum, so its signed zero survives.
template <typename... T>
Real sum(Real first, T... rest)
{
    Real s = first;
    ((s = s + rest), ...);
    return s;
}

Real sq(Real x) { return x * x; }

}  // namespace

void fourier_series(const Params& p, int drive_item, Fourier& out)
{
    const Real u0 = p.u0, u1 = p.u1, c0 = p.c0, c1 = p.c1, c2 = p.c2, c3 = p.c3, c4 = p.c4;
    auto& a = out.a_n;
    auto& b = out.b_n;

    a.fill(Real(0));
    b.fill(Real(0));
    out.amp_n.fill(Real(0));
    out.phi_n.fill(Real(0));

    // The expansion of (u0 + u1·s)^k with s = sin or cos, reduced to harmonics by
    // sin²x = (1 − cos 2x)/2, sin³x = (3 sin x − sin 3x)/4, sin⁴x = (3 − 4 cos 2x + cos 4x)/8.
    a[0] = sum(c1 * u0, c0, c2 * u0 * u0, c3 * u0 * u0 * u0, c4 * u0 * u0 * u0 * u0,
               0.5L * c2 * u1 * u1, 1.5L * c3 * u0 * u1 * u1, 0.375L * c4 * u1 * u1 * u1 * u1,
               3.0L * c4 * u0 * u0 * u1 * u1);

    const Real f1 = sum(c1 * u1, 2.0L * c2 * u0 * u1, 3.0L * c3 * u0 * u0 * u1, 0.75L * c3 * u1 * u1 * u1,
                        4.0L * c4 * u0 * u0 * u0 * u1, 3.0L * c4 * u0 * u1 * u1 * u1);

    if (is_sine_drive(drive_item)) {
        b[1] = f1;
        a[2] = sum(-0.5L * c2 * u1 * u1, -1.5L * c3 * u0 * u1 * u1, -3.0L * c4 * u0 * u0 * u1 * u1,
                   -0.5L * c4 * u1 * u1 * u1 * u1);
        b[3] = sum(-0.25L * c3 * u1 * u1 * u1, -1.0L * c4 * u0 * u1 * u1 * u1);
    } else {
        a[1] = f1;
        a[2] = sum(0.5L * c2 * u1 * u1, 1.5L * c3 * u0 * u1 * u1, 3.0L * c4 * u0 * u0 * u1 * u1,
                   0.5L * c4 * u1 * u1 * u1 * u1);
        a[3] = sum(0.25L * c3 * u1 * u1 * u1, c4 * u0 * u1 * u1 * u1);
    }
    a[4] = 0.125L * c4 * u1 * u1 * u1 * u1;

    const Real sigma_ac =
        sum(sq(a[1]), sq(b[1]), sq(a[2]), sq(b[2]), sq(a[3]), sq(b[3]), sq(a[4]), sq(b[4]));
    out.i_eff = sqrt(sigma_ac / 2.0L + sq(a[0]));

    // Σ2 / ΣAC: the RMS of harmonics 2 … 4 relative to all AC parts. Without AC content
    // (c1 … c4 all zero) the quotient is 0/0: the factor is undefined, not an error.
    out.sigma2 = sum(sq(a[2]), sq(b[2]), sq(a[3]), sq(b[3]), sq(a[4]), sq(b[4]));
    out.dist_factor.reset();
    if (sigma_ac != Real(0)) out.dist_factor = sqrt(out.sigma2 / sigma_ac);

    out.amp_n[0] = a[0];
    out.phi_n[0] = 0.0L;
    for (int n = 1; n <= 4; ++n) {
        out.amp_n[n] = sqrt(sq(a[n]) + sq(b[n]));
        out.phi_n[n] = atan2(a[n], b[n]) * degrees_per_radian;
    }
}

Real apparent_power(Real u_eff, const Fourier& f) { return u_eff * f.i_eff; }

Real active_power(const Params& p, int drive_item, const Fourier& f)
{
    const Real fundamental = is_sine_drive(drive_item) ? f.b_n[1] : f.a_n[1];
    return p.u0 * f.a_n[0] + 0.5L * p.u1 * fundamental;
}

// S² − P² split by Lagrange's identity into ((u0·F1 − u1·a0)² + U²·Σ2)/2, with U² = u0² + u1²/2:
// the same quantity without the cancellation of S² − P². In u0·F1 − u1·a0 the c1 terms cancel
// exactly, so it is formed with them already removed:
//   u0·F1 − u1·a0 = u1·(c2·(u0² − 0.5·u1²) + c3·u0·(2·u0² − 0.75·u1²) + c4·(3·u0⁴ − 0.375·u1⁴) − c0),
// which makes Q exactly 0 for a linear element (c0 = c2 = c3 = c4 = 0). The c4 term takes its
// coefficient in before the fourth powers: u1⁴ alone overflows from |u1| ≈ 1.3e1233 on, where
// an affine element's Q (c4 = 0) is still finite.
Real reactive_power(const Params& p, const Fourier& f)
{
    const Real u0 = p.u0, u1 = p.u1;
    const Real u0_sq = u0 * u0, u1_sq = u1 * u1;
    const Real c4_term = p.c4 * 3.0L * u0_sq * u0_sq - p.c4 * 0.375L * u1_sq * u1_sq;
    const Real cross = u1 * (p.c2 * (u0_sq - 0.5L * u1_sq) + p.c3 * u0 * (2.0L * u0_sq - 0.75L * u1_sq) +
                             c4_term - p.c0);
    const Real u_square = u0_sq + u1_sq * 0.5L;
    return sqrt((sq(cross) + u_square * f.sigma2) / 2.0L);
}

void fourier_analysis_values(const Params& p, int drive_item, Real u_eff, Fourier& out)
{
    fourier_series(p, drive_item, out);
    out.s_app = apparent_power(u_eff, out);
    out.p_act = active_power(p, drive_item, out);
    out.q_react = reactive_power(p, out);
}

}  // namespace lumira
