#include "power_split.h"

#include <cmath>

namespace lumira {

namespace {

Real magnitude_max(std::initializer_list<Real> values)
{
    Real m = 0.0L;
    for (Real v : values)
        if (abs(v) > m) m = abs(v);
    return m;
}

// √(Σ x²) without the overflow or underflow of the squares: every x is scaled by m = max |x|.
Real scaled_norm(std::initializer_list<Real> values)
{
    const Real m = magnitude_max(values);
    if (m == 0) return m;
    Real s = 0.0L;
    for (Real v : values) {
        const Real r = v / m;
        s = s + r * r;
    }
    return m * sqrt(s);
}

// log10 of a positive finite value: finite, so the checked arithmetic need not see it.
Real log10_of(Real x) { return Real(std::log10(x.value())); }

}  // namespace

PowerSplit power_split(const Params& p, int drive_item, const Fourier& f)
{
    PowerSplit r;
    const bool sine = is_sine_drive(drive_item);
    // The current's fundamental split into the part in phase with the drive's fundamental and the
    // part in quadrature (for u1·sin the cosine part, for u1·cos the sine part).
    const Real in_phase = sine ? f.b_n[1] : f.a_n[1];
    const Real quadrature = sine ? -f.a_n[1] : f.b_n[1];

    // The same products active_power sums, so that P0 + P1 is P bit for bit.
    r.p0 = p.u0 * f.a_n[0];
    r.p1 = 0.5L * p.u1 * in_phase;
    r.q1 = 0.5L * p.u1 * quadrature;
    if (r.q1 == 0) r.q1 = 0.0L;  // no −0 from a positive and a negative zero factor
    // S² = P² + Q1² + D², and Q1 = 0: D is Q, which is computed without the cancellation of S² − P².
    r.d = f.q_react;

    if (f.s_app != 0) r.lambda = f.p_act / f.s_app;
    if (p.u1 != 0 && (in_phase != 0 || quadrature != 0)) {
        const Real c = abs(in_phase) / scaled_norm({in_phase, quadrature});
        r.cos_phi1 = c != 0 && (in_phase < 0) != (p.u1 < 0) ? -c : c;
    }

    const auto& a = f.a_n;
    const auto& b = f.b_n;
    const Real i1 = scaled_norm({a[1], b[1]});
    // A quotient of two scaled norms: it overflows only where THD-F itself is beyond the range.
    if (i1 != 0) r.thd_f = scaled_norm({a[2], b[2], a[3], b[3], a[4], b[4]}) / i1;
    const Real ac = scaled_norm({a[1], b[1], a[2], b[2], a[3], b[3], a[4], b[4]});
    if (ac != 0)
        for (int n = 1; n <= 4; ++n) r.ac_share[n] = scaled_norm({a[n], b[n]}) / ac;
    return r;
}

std::array<std::optional<Real>, 5> spectrum_db(const Fourier& f)
{
    std::array<std::optional<Real>, 5> db;
    const Real a1 = abs(f.amp_n[1]);
    if (a1 == 0) return db;
    const Real ref = log10_of(a1);
    for (int n = 0; n <= 4; ++n) {
        const Real an = abs(f.amp_n[n]);
        if (an == 0) continue;
        const Real level = 20.0L * (log10_of(an) - ref);
        db[n] = level < Real(spectrum_db_floor) ? Real(spectrum_db_floor) : level;
    }
    return db;
}

}  // namespace lumira
