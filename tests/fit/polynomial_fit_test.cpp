// The least-squares fit: exact polynomials come back, noisy ones within their statistics, and
// a fit that would mean nothing is refused with its reason.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <optional>
#include <random>
#include <algorithm>

#include "fit/polynomial_fit.h"
#include "model/entry_check.h"
#include "model/number_format.h"

namespace {

using namespace lumira;

using Coefficients = std::array<long double, 5>;

long double horner(const Coefficients& c, long double u)
{
    return (((c[4] * u + c[3]) * u + c[2]) * u + c[1]) * u + c[0];
}

std::vector<MeasuredPoint> sampled(const Coefficients& c, long double from, long double to, int n)
{
    std::vector<MeasuredPoint> points;
    for (int k = 0; k < n; ++k) {
        const long double u = from + (to - from) * k / (n - 1);
        points.push_back({u, horner(c, u)});
    }
    return points;
}

PolynomialFit fitted(const std::vector<MeasuredPoint>& points, int degree)
{
    const FitOutcome r = fit_polynomial(points, degree);
    if (const auto* refusal = std::get_if<FitRefusal>(&r)) {
        ADD_FAILURE() << refusal->reason;
        return {};
    }
    return std::get<PolynomialFit>(r);
}

// A polynomial sampled without noise is fitted back to 1e-15 of each coefficient, for ranges
// of u around zero, beside it and of millivolts; a lower degree in a higher fit gets zeros
// above it. Far from zero the coefficients are extrapolated to u = 0: the samples' own
// rounding (1e-19) then grows by about (1 + m/h)⁴, whatever the method, hence a wider bound.
TEST(PolynomialFit, ExactSamplesAreFittedBack)
{
    struct Case {
        const char* name;
        Coefficients c;
        long double from, to;
        int n, degree;
        long double relative = 1e-15L;
    } cases[] = {
        {"the default element", {0.001L, 0.001L, 8e-5L, 3.2e-5L, 1.28e-5L}, -3, 7, 41, 4},
        {"few points", {0.001L, 0.001L, 8e-5L, 3.2e-5L, 1.28e-5L}, -3, 7, 5, 4},
        {"a diode-like curve", {-2e-3L, 5e-3L, -4e-3L, 1.5e-3L, 4e-4L}, -1, 2.5L, 200, 4},
        {"beside zero", {1, 0.1L, 0.01L, 1e-3L, 1e-4L}, 2, 12, 101, 4},
        {"far from zero", {3L, -0.25L, 7e-3L, -9e-5L, 4.5e-7L}, 90, 110, 101, 4, 1e-12L},
        {"millivolts", {1e-9L, 2e-6L, 3e-3L, 4L, 5e3L}, -5e-3L, 5e-3L, 51, 4},
        {"a line", {0.5L, -2L, 0, 0, 0}, -10, 10, 3, 1},
        {"a parabola", {1e-3L, 2e-3L, -5e-4L, 0, 0}, 0, 4, 9, 2},
        {"a cubic", {0, 1e-3L, 0, 2e-4L, 0}, -2, 2, 30, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PolynomialFit fit = fitted(sampled(c.c, c.from, c.to, c.n), c.degree);
        EXPECT_EQ(fit.degree, c.degree);
        for (std::size_t j = 0; j < 5; ++j) {
            if (c.c[j] == 0 && j > std::size_t(c.degree)) {
                EXPECT_EQ(fit.c[j].value(), 0.0L) << "C" << j;
            } else {
                const long double tolerance = c.relative * std::fabs(c.c[j] == 0 ? c.c[1] : c.c[j]);
                EXPECT_LE(std::fabs(fit.c[j].value() - c.c[j]), tolerance) << "C" << j << " = " << format_round_trip(fit.c[j]);
            }
        }
        EXPECT_GT(fit.r_squared.value(), 1 - 1e-15L);
        EXPECT_LE(fit.r_squared.value(), 1.0L);
        ASSERT_EQ(fit.residuals.size(), std::size_t(c.n));
        EXPECT_LT(std::fabs(fit.residuals[fit.largest].value()), 1e-15L * std::fabs(horner(c.c, c.to)) + 1e-30L);
        EXPECT_GE(fit.condition.value(), 1.0L);
        EXPECT_LT(fit.condition.value(), 1e3L);
    }
}

// A degree-4 polynomial through noise of a known σ: each coefficient within four standard
// errors σ·√((XᵀX)⁻¹)ⱼⱼ of the truth, the residuals' RMS near σ, R² below 1.
TEST(PolynomialFit, NoisySamplesLieWithinTheirStandardErrors)
{
    const Coefficients truth = {0.001L, 0.001L, 8e-5L, 3.2e-5L, 1.28e-5L};
    const long double sigma = 2e-4L;
    std::mt19937_64 engine(20240611);
    // Normal deviates by Box–Muller from the engine's raw 64 bits, so that the numbers are the
    // same with every standard library.
    auto uniform = [&] { return ((engine() >> 11) + 0.5L) * 0x1p-53L; };  // in (0, 1)
    auto normal = [&] { return std::sqrt(-2 * std::log(uniform())) * std::cos(2 * 3.14159265358979323846L * uniform()); };

    const int n = 301;
    std::vector<MeasuredPoint> points = sampled(truth, -3, 7, n);
    for (MeasuredPoint& p : points) p.i = p.i.value() + sigma * normal();
    const PolynomialFit fit = fitted(points, 4);

    Eigen::Matrix<long double, Eigen::Dynamic, 5> x(n, 5);
    for (int r = 0; r < n; ++r)
        for (int k = 0; k < 5; ++k) x(r, k) = std::pow(points[std::size_t(r)].u.value(), k);
    const Eigen::Matrix<long double, 5, 5> covariance = sigma * sigma * (x.transpose() * x).inverse();
    for (int j = 0; j < 5; ++j) {
        const long double standard_error = std::sqrt(covariance(j, j));
        EXPECT_LE(std::fabs(fit.c[std::size_t(j)].value() - truth[std::size_t(j)]), 4 * standard_error)
            << "C" << j << ": standard error " << double(standard_error);
        // The noise is seen: the fit is not the truth to rounding.
        EXPECT_GT(std::fabs(fit.c[std::size_t(j)].value() - truth[std::size_t(j)]), 1e-6L * standard_error) << "C" << j;
    }
    long double sum = 0;
    for (const Real& r : fit.residuals) sum += r.value() * r.value();
    EXPECT_NEAR(double(std::sqrt(sum / (n - 5))), double(sigma), 0.15 * double(sigma));
    EXPECT_LT(fit.r_squared.value(), 1.0L);
    EXPECT_GT(fit.r_squared.value(), 0.99L);
    for (const Real& r : fit.residuals) EXPECT_LE(std::fabs(r.value()), std::fabs(fit.residuals[fit.largest].value()));
}

// What is set is what is shown: each coefficient is the value of its 21-digit text as the entry
// field reads it, and the residuals are those of that characteristic.
TEST(PolynomialFit, CoefficientsAreTheirEntryTexts)
{
    std::vector<MeasuredPoint> points = sampled({1.0L / 3, 2.0L / 7, 1e-4L / 3, 0, 0}, -1, 1, 7);
    points[3].i = points[3].i + 1e-3L;
    const PolynomialFit fit = fitted(points, 4);
    const Field fields[5] = {Field::c0, Field::c1, Field::c2, Field::c3, Field::c4};
    for (std::size_t j = 0; j < 5; ++j) {
        const EntryResult entry = check_entry(fields[j], format_round_trip(fit.c[j]));
        ASSERT_TRUE(std::holds_alternative<Accepted>(entry));
        EXPECT_EQ(std::get<Accepted>(entry).value.value(), fit.c[j].value());
    }
    const Params p = with_fitted_coefficients(Params{}, fit);
    EXPECT_EQ(p.u0.value(), Params{}.u0.value());
    EXPECT_EQ(p.c3.value(), fit.c[3].value());
    for (std::size_t k = 0; k < points.size(); ++k)
        EXPECT_EQ(fit.residuals[k].value(), (points[k].i - i_of_u(p, points[k].u)).value());
    EXPECT_EQ(fit.largest, 3u);

    const std::vector<MeasuredPoint> curve = fitted_curve(points, fit, 11);
    ASSERT_EQ(curve.size(), 11u);
    EXPECT_EQ(curve.front().u.value(), -1.0L);
    EXPECT_EQ(curve.back().u.value(), 1.0L);
    EXPECT_EQ(curve[5].i.value(), i_of_u(p, curve[5].u).value());
}

// A constant current: every coefficient but C0 is zero, R² is 1 by definition.
TEST(PolynomialFit, ConstantCurrent)
{
    const PolynomialFit fit = fitted(sampled({2e-3L, 0, 0, 0, 0}, 0, 5, 6), 4);
    EXPECT_NEAR(double(fit.c[0].value()), 2e-3, 1e-18);
    for (std::size_t j = 1; j < 5; ++j) EXPECT_LE(std::fabs(fit.c[j].value()), 1e-17L) << j;
    EXPECT_EQ(fit.r_squared.value(), 1.0L);
}

// Each refusal with its reason (the start of it where a computed number follows).
TEST(PolynomialFit, MeaninglessFitsAreRefused)
{
    // Four points within 3e-5 V and one at 1 V: at degree 4 the scaled problem's condition is
    // far beyond 1e12; at degree 1 it is small.
    const std::vector<MeasuredPoint> clustered = {{0, 0}, {1e-5L, 1}, {2e-5L, 0}, {3e-5L, 1}, {1, 0}};
    struct Case {
        const char* name;
        std::vector<MeasuredPoint> points;
        int degree;
        std::string reason;
    } cases[] = {
        {"no point", {}, 1, "für den Grad 1 sind mindestens 2 Messpunkte mit verschiedenen Spannungen u nötig, es gibt 0"},
        {"one point", {{1, 2}}, 4, "für den Grad 4 sind mindestens 5 Messpunkte mit verschiedenen Spannungen u nötig, es gibt 1"},
        {"all u equal", {{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}}, 1,
         "für den Grad 1 sind mindestens 2 Messpunkte mit verschiedenen Spannungen u nötig, es gibt 1"},
        {"repeated u", {{0, 1}, {1, 2}, {1, 3}, {-0.0L, 4}}, 2,
         "für den Grad 2 sind mindestens 3 Messpunkte mit verschiedenen Spannungen u nötig, es gibt 2"},
        {"degree 0", {{0, 1}, {1, 2}}, 0, "unzulässiger Grad 0 (erlaubt 1 bis 4)"},
        {"degree 5", {{0, 1}, {1, 2}}, 5, "unzulässiger Grad 5 (erlaubt 1 bis 4)"},
        {"clustered u", clustered, 4, "die Anpassung ist zu schlecht konditioniert (Kondition "},
        {"slope beyond the entry range", {{0, 0}, {0.5L, 1e10L}}, 1, "der Koeffizient C1 = 2.0000000000000000"},
        {"beyond any range", {{0, 0}, {1e-4900L, 1}, {2e-4900L, 0}}, 2,
         "die Koeffizienten der Anpassung liegen jenseits jedes darstellbaren Bereichs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FitOutcome r = fit_polynomial(c.points, c.degree);
        ASSERT_TRUE(std::holds_alternative<FitRefusal>(r));
        const std::string& reason = std::get<FitRefusal>(r).reason;
        EXPECT_EQ(reason.substr(0, c.reason.size()), c.reason);
        EXPECT_TRUE(reason.size() == c.reason.size() || c.reason.back() == ' ' || c.reason.back() == '0') << reason;
    }
    EXPECT_TRUE(std::holds_alternative<PolynomialFit>(fit_polynomial(clustered, 1)));
}

// The verdict: a diode's exponential over 0 … 0.7 V is poor at every degree; a cubic with a
// little noise is good; each bound on its own makes a fit poor (a spike that leaves R² high).
TEST(PolynomialFit, PoorFitsAreNamed)
{
    std::vector<MeasuredPoint> diode;
    for (int k = 0; k <= 24; ++k) {
        const long double u = 0.7L * k / 24;
        diode.push_back({u, 1e-12L * std::expm1(u / 0.025L)});
    }
    for (int degree = 1; degree <= 4; ++degree) {
        SCOPED_TRACE(degree);
        const PolynomialFit fit = fitted(diode, degree);
        EXPECT_TRUE(fit.poor);
        EXPECT_LT(fit.r_squared.value(), 0.9L);
        EXPECT_GT(fit.residual_share.value(), 0.2L);
        const std::string verdict = fit_verdict(fit);
        EXPECT_EQ(verdict.rfind("Anpassung schlecht: R² = 0.", 0), 0u) << verdict;
        EXPECT_NE(verdict.find("Ein Polynom vom Grad höchstens 4 kann einer exponentiellen Kennlinie"), std::string::npos);
    }
    // R² 0.8497… cut down, the share 22.3… % rounded up.
    const PolynomialFit quartic = fitted(diode, 4);
    EXPECT_EQ(fit_verdict(quartic).rfind("Anpassung schlecht: R² = 0.8497, größtes Residuum 22.4 % des größten |i| (gut ist R² ≥ "
                                         "0.99 und höchstens 5 %). ",
                                         0),
              0u)
        << fit_verdict(quartic) << " " << format_round_trip(quartic.r_squared) << " " << format_round_trip(quartic.residual_share);

    std::vector<MeasuredPoint> cubic = sampled({1e-3L, 2e-3L, -1e-4L, 5e-5L, 0}, -3, 7, 41);
    for (std::size_t k = 0; k < cubic.size(); ++k) cubic[k].i += (k % 2 ? 1 : -1) * 1e-6L;
    const PolynomialFit good = fitted(cubic, 3);
    EXPECT_FALSE(good.poor);
    EXPECT_EQ(fit_verdict(good), "Anpassung gut: R² ≥ 0.99 und größtes Residuum höchstens 5 % des größten |i|.");

    // One point off by 12 % of the largest |i| among 41: R² stays above 0.99, the share is beyond.
    std::vector<MeasuredPoint> spiked = sampled({0, 1, 0, 0, 0}, -1, 1, 41);
    spiked[20].i += 0.12L;
    const PolynomialFit spike = fitted(spiked, 1);
    EXPECT_GT(spike.r_squared.value(), 0.99L);
    EXPECT_TRUE(spike.poor);
    EXPECT_NE(fit_verdict(spike).find("R² = 0.99"), std::string::npos) << fit_verdict(spike);
}

// The drive for the measured range: Uo the middle, U1 half the width, as short decimals that
// the fields accept and that keep Uo ± U1 within the points.
TEST(PolynomialFit, DriveForTheMeasuredRange)
{
    struct Case {
        const char* name;
        std::vector<long double> u;
        std::optional<MeasuredDrive> expected;
    } cases[] = {
        {"a diode", {0, 0.35L, 0.7L}, MeasuredDrive{"0.35", "0.35"}},
        {"the default drive", {-3, 1, 7}, MeasuredDrive{"2", "5"}},
        {"unsorted, off zero", {0.6L, 0.1L, 0.3L}, MeasuredDrive{"0.35", "0.25"}},
        {"millivolts", {-0.012L, 0.008L}, MeasuredDrive{"-0.002", "0.010"}},
        {"an odd width", {0, 1.0L / 3}, MeasuredDrive{"0.1667", "0.1666"}},
        {"kilovolts", {-1500, 2500}, MeasuredDrive{"500", "2000"}},
        {"too narrow for U1", {1, 1 + 1e-10L}, std::nullopt},
        {"no points", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MeasuredPoint> points;
        for (const long double u : c.u) points.push_back({u, 0});
        const std::optional<MeasuredDrive> drive = drive_for_measured_range(points);
        EXPECT_EQ(drive, c.expected) << (drive ? drive->u0 + " " + drive->u1 : "none");
        if (!drive) continue;
        const long double u0 = std::get<Accepted>(check_entry(Field::u0, drive->u0)).value.value();
        const long double u1 = std::get<Accepted>(check_entry(Field::u1, drive->u1)).value.value();
        const auto [low, high] = std::minmax_element(c.u.begin(), c.u.end());
        EXPECT_GE(u0 - u1, *low - 1e-15L * (*high - *low));
        EXPECT_LE(u0 + u1, *high + 1e-15L * (*high - *low));
        EXPECT_GE(2 * u1, 0.999L * (*high - *low));
    }
}

}  // namespace
