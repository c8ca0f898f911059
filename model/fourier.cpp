#include "fourier.h"

#include "fourier_formulas.h"

namespace lumira {

namespace {

using formulas::sq;
using formulas::sum;

formulas::Inputs<Real> inputs_of(const Params& p) { return {p.u0, p.u1, p.c0, p.c1, p.c2, p.c3, p.c4}; }

}  // namespace

void fourier_series(const Params& p, int drive_item, Fourier& out)
{
    out.source = p;
    out.source_drive = drive_item;
    out.amp_n.fill(Real(0));
    out.phi_n.fill(Real(0));
    formulas::coefficients(inputs_of(p), is_sine_drive(drive_item), out.a_n, out.b_n);
    const auto& a = out.a_n;
    const auto& b = out.b_n;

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
    return formulas::active_power_of(p.u0, p.u1, f.a_n[0], fundamental);
}

// S² − P² split by Lagrange's identity into ((u0·F1 − u1·a0)² + U²·Σ2)/2, with U² = u0² + u1²/2:
// the same quantity without the cancellation of S² − P². The cross term (formulas::reactive_cross)
// makes Q exactly 0 for a linear element (c0 = c2 = c3 = c4 = 0).
Real reactive_power(const Params& p, const Fourier& f)
{
    const Real cross = formulas::reactive_cross(inputs_of(p));
    const Real u_square = formulas::drive_square(p.u0, p.u1);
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
