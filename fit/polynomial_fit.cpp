#include "polynomial_fit.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/entry_check.h"
#include "model/number_format.h"
#include "language/texts.h"

namespace lumira {

namespace {

using FitMatrix = Eigen::Matrix<long double, Eigen::Dynamic, Eigen::Dynamic>;
using FitVector = Eigen::Matrix<long double, Eigen::Dynamic, 1>;

constexpr Field coefficient_fields[5] = {Field::c0, Field::c1, Field::c2, Field::c3, Field::c4};

std::string fit_text(std::string_view text, std::string_view a, std::string_view b = {}, std::string_view c = {})
{
    std::string t(text);
    const std::string_view values[3] = {a, b, c};
    const char* marks[3] = {"%1", "%2", "%3"};
    for (int k = 0; k < 3; ++k)
        if (const std::size_t at = t.find(marks[k]); at != std::string::npos) t.replace(at, 2, values[k]);
    return t;
}

std::size_t distinct_u(const std::vector<MeasuredPoint>& points)
{
    std::vector<long double> u;
    u.reserve(points.size());
    for (const MeasuredPoint& p : points) u.push_back(p.u.value());
    std::sort(u.begin(), u.end());
    return std::size_t(std::unique(u.begin(), u.end()) - u.begin());  // -0 and +0 are one voltage
}

long double binomial(int n, int k)
{
    long double r = 1;
    for (int j = 1; j <= k; ++j) r = r * (n - k + j) / j;  // exact: small integers
    return r;
}

}  // namespace

FitOutcome fit_polynomial(const std::vector<MeasuredPoint>& points, int degree)
{
    if (degree < min_fit_degree || degree > max_fit_degree)
        return FitRefusal{fit_text(texts::fit_bad_degree, std::to_string(degree))};
    const std::size_t needed = std::size_t(degree) + 1;
    if (const std::size_t distinct = distinct_u(points); distinct < needed)
        return FitRefusal{fit_text(texts::fit_too_few_points, std::to_string(degree), std::to_string(needed),
                                   std::to_string(distinct))};

    // The scaled problem: t = (u − m)/h in [−1, 1], i/s in [−1, 1]. The points lie within
    // ±1e10 (the reader's limit), so none of these overflows.
    long double u_min = points.front().u.value(), u_max = u_min, s = 0;
    for (const MeasuredPoint& p : points) {
        u_min = std::min(u_min, p.u.value());
        u_max = std::max(u_max, p.u.value());
        s = std::max(s, std::fabs(p.i.value()));
    }
    const long double m = u_min + (u_max - u_min) / 2;
    const long double h = (u_max - u_min) / 2;  // > 0: at least two distinct u
    if (s == 0) s = 1;

    // Householder QR of [A | b] in blocks of rows, each stacked under the triangle of those
    // before: the same R (up to signs) and Qᵀb as one QR of the whole tall matrix, in a work
    // area that stays in the cache however many points there are.
    const Eigen::Index rows = Eigen::Index(points.size()), cols = degree + 1;
    constexpr Eigen::Index block = 256;
    FitMatrix work(block + cols + 1, cols + 1);
    Eigen::Index kept = 0;  // rows of the triangle so far, at the top of work
    for (Eigen::Index first = 0; first < rows; first += block) {
        const Eigen::Index n = std::min(block, rows - first);
        for (Eigen::Index r = 0; r < n; ++r) {
            const MeasuredPoint& p = points[std::size_t(first + r)];
            const long double t = (p.u.value() - m) / h;
            long double power = 1;
            for (Eigen::Index k = 0; k < cols; ++k, power *= t) work(kept + r, k) = power;
            work(kept + r, cols) = p.i.value() / s;
        }
        const Eigen::HouseholderQR<FitMatrix> qr(work.topRows(kept + n));
        kept = std::min(kept + n, cols + 1);
        work.topRows(kept) = qr.matrixQR().topRows(kept).template triangularView<Eigen::Upper>();
    }
    // A = Q·R with Q orthonormal: A has the singular values of the small R.
    const FitMatrix r = work.topLeftCorner(cols, cols);
    const FitVector singular = Eigen::JacobiSVD<FitMatrix>(r).singularValues();
    const long double smallest = singular(cols - 1);
    const long double condition = smallest > 0 ? singular(0) / smallest : INFINITY;
    if (!(condition <= max_fit_condition))
        return FitRefusal{fit_text(texts::fit_ill_conditioned, std::isfinite(condition) ? format_e5(condition) : "∞")};

    // The least-squares solution: R·x = the first cols entries of Qᵀb.
    const FitVector scaled = Eigen::ColPivHouseholderQR<FitMatrix>(r).solve(FitVector(work.col(cols).head(cols)));

    // Back to u: Σ_k a_k ((u − m)/h)^k = Σ_j u^j Σ_{k≥j} a_k C(k, j) (−m)^(k−j) / h^k, times s.
    // Checked arithmetic: a range of u narrow against its distance from zero can give
    // coefficients beyond any range.
    PolynomialFit fit;
    fit.degree = degree;
    fit.condition = condition;
    try {
        for (int j = 0; j <= degree; ++j) {
            Real sum = 0;
            for (int k = j; k <= degree; ++k) {
                Real term = Real(scaled(k)) * binomial(k, j);
                for (int q = 0; q < k - j; ++q) term = term * -Real(m);
                for (int q = 0; q < k; ++q) term = term / Real(h);
                sum += term;
            }
            fit.c[std::size_t(j)] = sum * Real(s);
        }
    } catch (const Fault&) {
        return FitRefusal{std::string(texts::fit_overflow)};
    }
    for (int j = 0; j <= degree; ++j) {
        const std::string text = format_round_trip(fit.c[std::size_t(j)]);
        const EntryResult entry = check_entry(coefficient_fields[j], text);  // a plain number: no fault
        if (!std::holds_alternative<Accepted>(entry))
            return FitRefusal{fit_text(texts::fit_coefficient_out_of_range, std::to_string(j), text)};
        fit.c[std::size_t(j)] = std::get<Accepted>(entry).value;
    }

    // Residuals and R² of the coefficients as set, by the model's own i(u).
    const Params fitted = with_fitted_coefficients(Params{}, fit);
    Real mean = 0;
    for (const MeasuredPoint& p : points) mean += p.i;
    mean = mean / Real(static_cast<long double>(points.size()));
    Real ss_res = 0, ss_tot = 0;
    fit.residuals.reserve(points.size());
    for (const MeasuredPoint& p : points) {
        const Real r = p.i - i_of_u(fitted, p.u);
        fit.residuals.push_back(r);
        ss_res += r * r;
        ss_tot += (p.i - mean) * (p.i - mean);
        if (abs(r) > abs(fit.residuals[fit.largest])) fit.largest = fit.residuals.size() - 1;
    }
    fit.r_squared = ss_tot == 0 ? Real(1) : Real(1) - ss_res / ss_tot;
    Real largest_i = 0;
    for (const MeasuredPoint& p : points) largest_i = std::max(largest_i, abs(p.i));
    fit.residual_share = largest_i == 0 ? Real(0) : abs(fit.residuals[fit.largest]) / largest_i;
    fit.poor = fit.r_squared.value() < min_good_r_squared || fit.residual_share.value() > max_good_residual_share;
    return fit;
}

Params with_fitted_coefficients(Params base, const PolynomialFit& fit)
{
    for (int j = 0; j < 5; ++j) parameter_of(base, coefficient_fields[j]) = fit.c[std::size_t(j)];
    return base;
}

std::string fit_verdict(const PolynomialFit& fit)
{
    if (!fit.poor) return std::string(texts::fit_good);
    // R² cut down and the share rounded up, so that neither reads as if it met its bound.
    char r_squared[32], share[32];
    std::snprintf(r_squared, sizeof r_squared, "%.4Lf", std::floor(fit.r_squared.value() * 1e4L) / 1e4L);
    std::snprintf(share, sizeof share, "%.1Lf", std::ceil(fit.residual_share.value() * 1e3L) / 10);
    return fit_text(texts::fit_poor, r_squared, share);
}

namespace {

std::optional<long double> entry_value(Field field, const std::string& text)
{
    const EntryResult entry = check_entry(field, text);  // a plain number: no fault
    if (!std::holds_alternative<Accepted>(entry)) return std::nullopt;
    return std::get<Accepted>(entry).value.value();
}

}  // namespace

std::optional<MeasuredDrive> drive_for_measured_range(const std::vector<MeasuredPoint>& points)
{
    if (points.empty()) return std::nullopt;
    long double low = points.front().u.value(), high = low;
    for (const MeasuredPoint& p : points) {
        low = std::min(low, p.u.value());
        high = std::max(high, p.u.value());
    }
    const long double width = high - low, middle = low + width / 2;
    if (!(width / 2 >= 1e-10L)) return std::nullopt;
    // The drive may reach beyond the points by rounding alone, never by a visible amount.
    const long double slack = width * 1e-15L;
    const int first_places = std::max(0, -int(std::floor(std::log10(width))));
    for (int places = first_places; places <= first_places + 20; ++places) {
        char text[96];
        std::snprintf(text, sizeof text, "%.*Lf", places, middle);
        const std::string u0 = text;
        const std::optional<long double> centre = entry_value(Field::u0, u0);
        if (!centre) return std::nullopt;
        // Half the width, rounded down at these places to what fits on both sides of Uo.
        const long double room = std::min(*centre - low, high - *centre);
        const long double step = std::pow(10.0L, -places);
        const long double steps = std::floor(room / step * (1 + 1e-15L));
        if (steps < 1) continue;
        std::snprintf(text, sizeof text, "%.*Lf", places, steps * step);
        const std::string u1 = text;
        const std::optional<long double> half = entry_value(Field::u1, u1);
        if (!half) continue;
        const bool inside = *centre - *half >= low - slack && *centre + *half <= high + slack;
        if (inside && 2 * *half >= 0.999L * width) return MeasuredDrive{u0, u1};
    }
    return std::nullopt;
}

std::vector<MeasuredPoint> fitted_curve(const std::vector<MeasuredPoint>& points, const PolynomialFit& fit, int n)
{
    std::vector<MeasuredPoint> curve;
    if (points.empty() || n < 2) return curve;
    long double u_min = points.front().u.value(), u_max = u_min;
    for (const MeasuredPoint& p : points) {
        u_min = std::min(u_min, p.u.value());
        u_max = std::max(u_max, p.u.value());
    }
    const Params fitted = with_fitted_coefficients(Params{}, fit);
    curve.reserve(std::size_t(n));
    for (int k = 0; k < n; ++k) {
        const Real u = u_min + (u_max - u_min) * k / (n - 1);
        curve.push_back({u, i_of_u(fitted, u)});
    }
    return curve;
}

}  // namespace lumira
