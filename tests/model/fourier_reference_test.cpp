// The closed-form analysis against an independent reference: a 16-point DFT of i(u(t)) in
// quad precision. A degree-4 polynomial of one sinusoid holds only harmonics 0 … 4, and u·i
// only 0 … 5, all below the 8 a 16-point DFT resolves, so the DFT is exact up to rounding
// (about 1e-33 here); it shares no formula with the closed form.
#include <gtest/gtest.h>

#include <quadmath.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

#include "model/fourier.h"

namespace lumira {
namespace {

using quad = __float128;

quad qabs(quad x) { return x < 0 ? -x : x; }

struct Reference {
    quad a[5]{}, b[5]{};
    quad u_eff, i_eff, sigma_ac, dist, s, p, q;
    quad scale;  // Σ|ck|·(|u0| + |u1|)^k: bounds every term of every coefficient
};

Reference reference(const Params& prm, int drive_item)
{
    const quad u0 = prm.u0.value(), u1 = prm.u1.value();
    const quad c[5] = {prm.c0.value(), prm.c1.value(), prm.c2.value(), prm.c3.value(), prm.c4.value()};
    constexpr int N = 16;
    Reference r;
    quad mean_ui = 0, mean_uu = 0;
    for (int k = 0; k < N; ++k) {
        const quad theta = 2 * M_PIq * k / N;
        const quad u = u0 + u1 * (drive_item == 0 ? sinq(theta) : cosq(theta));
        quad i = 0, power = 1;
        for (int j = 0; j < 5; ++j, power *= u) i += c[j] * power;
        r.a[0] += i / N;
        for (int n = 1; n < 5; ++n) {
            r.a[n] += 2 * i * cosq(n * theta) / N;
            r.b[n] += 2 * i * sinq(n * theta) / N;
        }
        mean_ui += u * i / N;
        mean_uu += u * u / N;
    }
    quad reach = 1;
    r.scale = 0;
    for (int j = 0; j < 5; ++j, reach *= qabs(u0) + qabs(u1)) r.scale += qabs(c[j]) * reach;
    // Components that are exactly zero come out as rounding noise of the sums; make them zero.
    for (int n = 0; n < 5; ++n) {
        if (qabs(r.a[n]) < 1e-28Q * r.scale) r.a[n] = 0;
        if (qabs(r.b[n]) < 1e-28Q * r.scale) r.b[n] = 0;
    }
    quad sigma2 = 0;
    r.sigma_ac = 0;
    for (int n = 1; n < 5; ++n) {
        const quad h = r.a[n] * r.a[n] + r.b[n] * r.b[n];
        r.sigma_ac += h;
        if (n >= 2) sigma2 += h;
    }
    r.u_eff = sqrtq(mean_uu);
    r.i_eff = sqrtq(r.sigma_ac / 2 + r.a[0] * r.a[0]);
    r.dist = r.sigma_ac > 0 ? sqrtq(sigma2 / r.sigma_ac) : 0;
    r.s = r.u_eff * r.i_eff;
    r.p = mean_ui;
    const quad q2 = r.s * r.s - r.p * r.p;
    r.q = q2 > 0 ? sqrtq(q2) : 0;
    return r;
}

// Relative agreement 1e-15. Where a result is the sum of terms that cancel (its exact value is
// small beside `scale`, the size of its largest terms), rounding of the terms alone gives an
// error of order ε·scale, so the bound is 1e-15·scale there instead.
::testing::AssertionResult agrees(const char* what, Real actual, quad expected, quad scale)
{
    const quad err = qabs(quad(actual.value()) - expected);
    const quad bound = 1e-15Q * std::max(qabs(expected), scale);
    if (err <= bound) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << ": " << double(actual.value()) << " vs reference "
                                         << double(expected) << ", error " << double(err) << " > "
                                         << double(bound);
}

// A value with a random sign and a magnitude log-uniform in [1e-10, 1e10]; sometimes zero.
struct Draw {
    std::mt19937_64 rng{20260914};
    long double operator()(bool may_be_zero)
    {
        std::uniform_real_distribution<double> exponent(-10.0, 10.0);
        std::uniform_int_distribution<int> die(0, 9);
        if (may_be_zero && die(rng) == 0) return 0.0L;
        const long double m = std::pow(10.0L, static_cast<long double>(exponent(rng)));
        return die(rng) < 5 ? -m : m;
    }
};

TEST(FourierReference, AgreesWithQuadPrecisionDft)
{
    Draw draw;
    int compared = 0;
    for (int set = 0; set < 400; ++set) {
        Params p;
        p.u0 = draw(true);
        p.u1 = draw(false);
        p.c0 = draw(true);
        p.c1 = draw(true);
        p.c2 = draw(true);
        p.c3 = draw(true);
        p.c4 = draw(true);
        for (int drive : {0, 1}) {
            std::ostringstream trace;
            trace.precision(21);
            trace << "set " << set << " drive " << drive << ": u0 " << p.u0.value() << " u1 " << p.u1.value()
                  << " c " << p.c0.value() << ' ' << p.c1.value() << ' ' << p.c2.value() << ' '
                  << p.c3.value() << ' ' << p.c4.value();
            SCOPED_TRACE(trace.str());

            Fourier f;
            try {
                fourier_analysis_values(p, drive, u_eff_of(p), f);
            } catch (const Fault&) {
                continue;  // beyond the extended range: nothing to compare
            }
            const Reference r = reference(p, drive);
            const quad m = r.scale;
            const quad reach = qabs(p.u0.value()) + qabs(p.u1.value());
            ++compared;

            for (int n = 0; n < 5; ++n) {
                EXPECT_TRUE(agrees("a_n", f.a_n[n], r.a[n], m)) << "n = " << n;
                EXPECT_TRUE(agrees("b_n", f.b_n[n], r.b[n], m)) << "n = " << n;
                const quad amp = n == 0 ? r.a[0] : sqrtq(r.a[n] * r.a[n] + r.b[n] * r.b[n]);
                EXPECT_TRUE(agrees("amp_n", f.amp_n[n], amp, m)) << "n = " << n;
                // The phase only where the sign of the nonzero component is beyond rounding doubt.
                if (n > 0 && std::max(qabs(r.a[n]), qabs(r.b[n])) > 1e-12Q * m) {
                    const quad phi = atan2q(r.a[n], r.b[n]) * 180 / M_PIq;
                    EXPECT_TRUE(agrees("phi_n", f.phi_n[n], phi, 180)) << "n = " << n;
                }
            }
            EXPECT_TRUE(agrees("u_eff", u_eff_of(p), r.u_eff, 0));
            // Root sums of squares: errors of the coefficients carry over at most 1:1 (i_eff) or
            // divided by the RMS of the AC part (the distortion factor).
            EXPECT_TRUE(agrees("i_eff", f.i_eff, r.i_eff, m));
            ASSERT_EQ(f.dist_factor.has_value(), r.sigma_ac > 0);
            if (f.dist_factor) {
                EXPECT_TRUE(agrees("dist_factor", *f.dist_factor, r.dist, m / sqrtq(r.sigma_ac)));
            }
            EXPECT_TRUE(agrees("s_app", f.s_app, r.s, r.u_eff * m));
            // P and Q combine coefficients weighted by u0 and u1; Q ≈ 0 for nearly linear elements.
            EXPECT_TRUE(agrees("p_act", f.p_act, r.p, reach * m));
            EXPECT_TRUE(agrees("q_react", f.q_react, r.q, reach * m));
        }
    }
    EXPECT_GT(compared, 700);
}

}  // namespace
}  // namespace lumira
