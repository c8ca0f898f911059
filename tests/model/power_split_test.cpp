// The power split and the spectrum's dB levels. The reference is exact rational arithmetic (GMP):
// the characteristic expanded binomially around Uo, each power of the sine or cosine reduced to
// harmonics by cosᵏx = 2⁻ᵏ·Σ C(k, j)·cos((k − 2j)·x) (for the sine, x − π/2), every power from
// the sums of squares, and only the final roots and quotients taken in 512-bit floating point.
#include <gtest/gtest.h>

#include <gmpxx.h>

#include <cmath>
#include <optional>

#include "model/power_split.h"

namespace lumira {
namespace {

constexpr int split_sine = 0;
constexpr int split_cosine = 1;

mpq_class exact(long double x)
{
    if (x == 0) return 0;
    int e = 0;
    const long double m = std::frexp(std::fabs(x), &e);
    const unsigned long long mant = static_cast<unsigned long long>(std::ldexp(m, 64));
    mpz_class z;
    mpz_import(z.get_mpz_t(), 1, 1, sizeof mant, 0, 0, &mant);
    mpq_class q(z);
    if (e - 64 >= 0)
        mpq_mul_2exp(q.get_mpq_t(), q.get_mpq_t(), e - 64);
    else
        mpq_div_2exp(q.get_mpq_t(), q.get_mpq_t(), 64 - e);
    return x < 0 ? mpq_class(-q) : q;
}

mpf_class root(const mpq_class& q) { return sqrt(mpf_class(q, 512)); }

struct Exact {
    mpq_class a[5], b[5];
    mpq_class p0, p1, p, s2, d2, thd2;  // thd2 < 0: no fundamental
    mpq_class share2[5];
};

Exact reference(const Params& prm, int drive)
{
    const mpq_class u0 = exact(prm.u0.value()), u1 = exact(prm.u1.value());
    const mpq_class c[5] = {exact(prm.c0.value()), exact(prm.c1.value()), exact(prm.c2.value()),
                            exact(prm.c3.value()), exact(prm.c4.value())};
    Exact r;
    mpz_class binom;
    for (int k = 0; k <= 4; ++k) {
        for (int l = 0; l <= k; ++l) {
            mpz_bin_uiui(binom.get_mpz_t(), k, l);
            mpq_class w = c[k] * binom;
            for (int t = 0; t < k - l; ++t) w *= u0;
            for (int t = 0; t < l; ++t) w *= u1;
            // s^l = 2^-l Σ_j C(l, j) cos(m·(x − shift)), m = l − 2j.
            for (int j = 0; j <= l; ++j) {
                mpz_class cj;
                mpz_bin_uiui(cj.get_mpz_t(), l, j);
                mpq_class term = w * cj;
                mpq_div_2exp(term.get_mpq_t(), term.get_mpq_t(), l);
                const int m = std::abs(l - 2 * j);
                if (m == 0) {
                    r.a[0] += term;
                    continue;
                }
                if (drive == split_cosine) {
                    r.a[m] += term;
                } else {
                    // cos(m·x − m·π/2) = cos(m·x)·cos(m·π/2) + sin(m·x)·sin(m·π/2)
                    static const int cos_q[4] = {1, 0, -1, 0}, sin_q[4] = {0, 1, 0, -1};
                    r.a[m] += term * cos_q[m % 4];
                    r.b[m] += term * sin_q[m % 4];
                }
            }
        }
    }
    const mpq_class in_phase = drive == split_sine ? r.b[1] : r.a[1];
    r.p0 = u0 * r.a[0];
    r.p1 = u1 * in_phase / 2;
    r.p = r.p0 + r.p1;
    mpq_class ac = 0, harmonics = 0;
    for (int n = 1; n <= 4; ++n) {
        const mpq_class h = r.a[n] * r.a[n] + r.b[n] * r.b[n];
        ac += h;
        if (n >= 2) harmonics += h;
        r.share2[n] = h;
    }
    for (int n = 1; n <= 4; ++n)
        if (ac != 0) r.share2[n] /= ac;
    const mpq_class fundamental = r.a[1] * r.a[1] + r.b[1] * r.b[1];
    r.thd2 = fundamental != 0 ? mpq_class(harmonics / fundamental) : mpq_class(-1);
    r.s2 = (u0 * u0 + u1 * u1 / 2) * (r.a[0] * r.a[0] + ac / 2);
    r.d2 = r.s2 - r.p * r.p;  // Q1 = 0: this is D² exactly
    return r;
}

// |actual − expected| ≤ 1e-15·|expected|, or ≤ 1e-15·scale where the exact value is cancelled.
::testing::AssertionResult near(const char* what, Real actual, const mpf_class& expected, const mpf_class& scale = 0)
{
    mpf_class err(mpq_class(exact(actual.value())), 512);
    err -= expected;
    const mpf_class bound = 1e-15 * (abs(expected) > scale ? mpf_class(abs(expected)) : scale);
    if (abs(err) <= bound) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << ": " << double(actual.value()) << " vs " << expected.get_d()
                                         << " (relative error " << mpf_class(abs(err) / bound * 1e-15).get_d() << ")";
}

struct Case {
    const char* name;
    long double u0, u1, c0, c1, c2, c3, c4;
};

// The defaults, the edges of the drive's range, a falling characteristic, no fundamental, no
// AC part, and a drive whose fourth power overflows while S stays finite.
const Case cases[] = {
    {"defaults", 2.0L, 5.0L, 0.001L, 0.001L, 8e-5L, 3.2e-5L, 1.28e-5L},
    {"u0 = 1e10, u1 = 1e-10", 1e10L, 1e-10L, 0.001L, 0.001L, 8e-5L, 3.2e-5L, 1.28e-5L},
    {"u0 = -1e10, u1 = -1e-10", -1e10L, -1e-10L, 0.001L, 0.001L, 8e-5L, 3.2e-5L, 1.28e-5L},
    {"u0 = -1e10, u1 = 3e9", -1e10L, 3e9L, -1e-3L, 2e-10L, 8e-5L, -3.2e-5L, 1.28e-5L},
    {"falling characteristic", 0.5L, 2.0L, 0.0L, -0.01L, 0.0L, 1e-4L, 0.0L},
    {"no fundamental", 0.0L, 3.0L, 0.0L, 0.0L, 3e-3L, 0.0L, 0.0L},
    {"no AC part", 2.0L, 5.0L, -0.25L, 0.0L, 0.0L, 0.0L, 0.0L},
    {"affine, u1 = 1.5e1233", 2.0L, 1.5e1233L, 0.001L, 0.001L, 0.0L, 0.0L, 0.0L},
};

TEST(PowerSplit, AgreesWithExactRationalArithmetic)
{
    for (const Case& c : cases) {
        for (int drive : {split_sine, split_cosine}) {
            SCOPED_TRACE(::testing::Message() << c.name << (drive == split_sine ? ", sine" : ", cosine"));
            Params p;
            p.u0 = c.u0;
            p.u1 = c.u1;
            p.c0 = c.c0;
            p.c1 = c.c1;
            p.c2 = c.c2;
            p.c3 = c.c3;
            p.c4 = c.c4;
            Fourier f;
            ASSERT_NO_THROW(fourier_analysis_values(p, drive, u_eff_of(p), f));
            PowerSplit s;
            ASSERT_NO_THROW(s = power_split(p, drive, f));
            const Exact r = reference(p, drive);
            const mpf_class sq = root(r.s2);

            EXPECT_TRUE(near("P0", s.p0, mpf_class(r.p0, 512)));
            EXPECT_TRUE(near("P1", s.p1, mpf_class(r.p1, 512)));
            EXPECT_EQ(s.p0 + s.p1, f.p_act);  // P = P0 + P1, bit for bit
            EXPECT_TRUE(identical(s.q1, Real(0.0L)));
            EXPECT_TRUE(identical(s.d, f.q_react));
            // D is small beside S where the element is nearly linear: rounding then scales with S.
            EXPECT_TRUE(near("D", s.d, root(r.d2), sq * 4));

            ASSERT_EQ(s.lambda.has_value(), r.s2 != 0);
            if (s.lambda) {
                EXPECT_TRUE(near("lambda", *s.lambda, mpf_class(r.p, 512) / sq, 4));
            }

            const mpq_class in_phase = drive == split_sine ? r.b[1] : r.a[1];
            ASSERT_EQ(s.cos_phi1.has_value(), in_phase != 0);
            if (s.cos_phi1) {
                EXPECT_EQ(s.cos_phi1->value(), sgn(in_phase) * sgn(exact(c.u1)));
            }

            ASSERT_EQ(s.thd_f.has_value(), r.thd2 >= 0);
            if (s.thd_f) {
                EXPECT_TRUE(near("THD-F", *s.thd_f, root(r.thd2)));
                // THD-F and the Klirrfaktor k describe the same harmonics: THD-F = k / √(1 − k²).
                const long double k = f.dist_factor->value();
                EXPECT_NEAR(s.thd_f->value(), k / std::sqrt(1 - k * k), 1e-12L * (1 + s.thd_f->value()));
            }
            EXPECT_EQ(s.ac_share[0].value(), 0.0L);
            for (int n = 1; n <= 4; ++n) EXPECT_TRUE(near("share", s.ac_share[n], root(r.share2[n]), 1)) << n;
        }
    }
}

// With U1 and S finite but u1⁴ beyond the extended range, nothing of the split overflows.
TEST(PowerSplit, NothingOverflowsWhereSIsFinite)
{
    for (long double u1 : {1.5e1233L, -1e2400L}) {
        Params p;
        p.u1 = u1;
        p.c2 = p.c3 = p.c4 = 0.0L;
        Fourier f;
        fourier_analysis_values(p, split_sine, u_eff_of(p), f);
        const PowerSplit s = power_split(p, split_sine, f);
        ASSERT_TRUE(s.lambda && s.cos_phi1 && s.thd_f);
        EXPECT_EQ(s.thd_f->value(), 0.0L);
        EXPECT_EQ(s.cos_phi1->value(), 1.0L);  // a rising characteristic: I1 follows U1 in either sign
        EXPECT_EQ(s.ac_share[1].value(), 1.0L);
        EXPECT_LE(std::fabs(s.lambda->value()), 1.0L);
    }
}

// The levels relative to the fundamental: exact decades, the floor, and "—" (empty) for a
// harmonic that is not there or for every level when the fundamental is missing.
TEST(SpectrumDb, LevelsFloorAndMissingHarmonics)
{
    struct Row {
        const char* name;
        std::array<long double, 5> amp;
        std::array<std::optional<long double>, 5> db;
    } rows[] = {
        {"decades", {-0.1L, 1.0L, 0.01L, 1e-3L, 10.0L}, {-20.0L, 0.0L, -40.0L, -60.0L, 20.0L}},
        {"floor", {1e-6L, 2.0L, 2e-7L, 2e-300L, 1e-4000L}, {-126.0206, 0.0L, -120.0L, -120.0L, -120.0L}},
        {"zero harmonics", {0.0L, 3.0L, 0.0L, -0.0L, 0.3L}, {std::nullopt, 0.0L, std::nullopt, std::nullopt, -20.0L}},
        {"no fundamental", {1.0L, 0.0L, 1.0L, 1.0L, 1.0L}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fourier f;
        for (int n = 0; n < 5; ++n) f.amp_n[n] = row.amp[n];
        const auto db = spectrum_db(f);
        for (int n = 0; n < 5; ++n) {
            ASSERT_EQ(db[n].has_value(), row.db[n].has_value()) << n;
            if (!db[n]) continue;
            const long double want = std::max(*row.db[n], -120.0L);
            EXPECT_NEAR(db[n]->value(), want, 1e-12L) << n;
        }
    }
}

}  // namespace
}  // namespace lumira
