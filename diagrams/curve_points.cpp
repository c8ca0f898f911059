#include "curve_points.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "time_diagrams.h"

namespace lumira {

namespace {

constexpr double eps = DBL_EPSILON / 2;  // the unit roundoff of double
// Magnitudes kept well inside double's normal numbers, so that the relative bounds hold.
constexpr double tiny = 1e-280, huge = 1e280;
// The least error bound that can still round to a pixel other than the checked value's
// neighbour is 1/2; a quarter leaves room for the checked value's own rounding.
constexpr double pixel_slack = 0.25;
// Rounded pixel offsets stay far from the 32-bit limits the checked path guards.
constexpr double far_offset = 1 << 24;

// The scales and model in double, with the bounds the points' errors are measured by.
struct Frame {
    double u_lo, u_range, i_lo, i_range;
    double c[5];  // c0 … c4
    double u_top;         // ≥ |u| of every point
    double i_top;         // ≥ Σ |c_k|·u_top^k, |i_lo|, |i_hi|
    double slope_top;     // ≥ Σ k·|c_k|·u_top^(k−1)
    double underflow;     // ≥ what results below double's normal numbers can lose in i(u)
};

std::optional<Frame> frame_of(const Params& p, const Scales& s)
{
    Frame f;
    f.u_lo = static_cast<double>(s.u_lo.value());
    f.u_range = static_cast<double>((s.u_hi - s.u_lo).value());
    f.i_lo = static_cast<double>(s.i_lo.value());
    f.i_range = static_cast<double>((s.i_hi - s.i_lo).value());
    const Real c[5] = {p.c0, p.c1, p.c2, p.c3, p.c4};
    for (int k = 0; k < 5; ++k) f.c[k] = static_cast<double>(c[k].value());
    f.u_top = std::fabs(static_cast<double>(p.u0.value())) + std::fabs(static_cast<double>(p.u1.value()));
    f.u_top = std::fmax(f.u_top, std::fmax(std::fabs(f.u_lo), std::fabs(f.u_lo + f.u_range))) * (1 + 8 * eps);
    double a = 0, d = 0;
    for (int k = 4; k >= 0; --k) {
        d = d * f.u_top + a;  // the derivative's bound, by Horner alongside
        a = a * f.u_top + std::fabs(f.c[k]);
    }
    f.i_top = std::fmax(a, std::fmax(std::fabs(f.i_lo), std::fabs(f.i_lo + f.i_range))) * (1 + 16 * eps);
    f.slope_top = d * (1 + 16 * eps);
    // Each of Horner's steps and each coefficient may lose up to the least double, carried on
    // through the later products.
    f.underflow = 16 * DBL_TRUE_MIN * std::pow(std::fmax(1.0, f.u_top), 4);
    for (double v : {f.u_range, f.i_range})
        if (!(v >= tiny && v <= huge)) return std::nullopt;
    for (double v : {f.u_top, f.i_top, f.slope_top, f.underflow})
        if (!(v <= huge)) return std::nullopt;
    return f;
}

double i_of_u_double(const Frame& f, double u)
{
    double r = f.c[4] * u;
    r = (r + f.c[3]) * u;
    r = (r + f.c[2]) * u;
    r = (r + f.c[1]) * u;
    return r + f.c[0];
}

// R(320 · (v − lo) / range) as the checked x_of_u and y_of_i round it, with the bound of its
// error for a v off by at most v_error; false where the bound or the offset is too large.
bool pixel_offset(double v, double v_error, double lo, double range, double top, std::int64_t& out)
{
    const double q = (v - lo) / range * 2.0 * 160.0;
    // v − lo and the division, the factors and the conversions of lo and range: a few units
    // of roundoff of |v| + |lo| ≤ 2·top, and of q itself.
    const double error = 320 * (v_error + 8 * eps * top) / range + 8 * eps * std::fabs(q);
    if (!(error <= pixel_slack && std::fabs(q) <= far_offset)) return false;
    out = static_cast<std::int64_t>(std::nearbyint(q));
    return true;
}

bool column(const Frame& f, const Layout& l, double u, double u_error, int& x)
{
    std::int64_t offset;
    if (!pixel_offset(u, u_error, f.u_lo, f.u_range, f.u_top, offset)) return false;
    x = static_cast<int>(l.centre_x - 160 + offset);
    return true;
}

bool row(const Frame& f, const Layout& l, double u, double u_error, int& y)
{
    // Horner's rounding (γ₈ of Σ |c_k|·|u|^k, the coefficients' conversions) and u's own error
    // through the slope.
    const double i_error = 12 * eps * f.i_top + f.slope_top * u_error + f.underflow;
    std::int64_t offset;
    if (!pixel_offset(i_of_u_double(f, u), i_error, f.i_lo, f.i_range, f.i_top, offset)) return false;
    y = static_cast<int>(l.centre_y + 160 - offset);
    return true;
}

}  // namespace

std::optional<CurvePoints> characteristic_points(const Params& p, const Scales& s, const Layout& l)
{
    const std::optional<Frame> f = frame_of(p, s);
    if (!f) return std::nullopt;
    // u = m / 320 · range + u_lo: the quotient, the product, the sum and the conversions of
    // range and u_lo, each of at most 2·u_top.
    const double u_error = 16 * eps * f->u_top + 4 * DBL_TRUE_MIN;
    CurvePoints out;
    for (int m = 0; m <= period_samples; ++m) {
        const double u = m / 320.0 * f->u_range + f->u_lo;
        if (!column(*f, l, u, u_error, out.x[m]) || !row(*f, l, u, u_error, out.y[m])) return std::nullopt;
    }
    return out;
}

std::optional<CurvePoints> time_curve_points(const Params& p, int drive_item, const Scales& s, const Layout& l)
{
    const std::optional<Frame> f = frame_of(p, s);
    if (!f) return std::nullopt;
    const SampleTrig& t = sample_trig(1);
    const double u0 = static_cast<double>(p.u0.value()), u1 = static_cast<double>(p.u1.value());
    // u = s·u1 + u0: the sine's and the inputs' conversions, a product and a sum.
    const double u_error = 8 * eps * f->u_top + 4 * DBL_TRUE_MIN;
    CurvePoints out;
    for (int m = 0; m <= period_samples; ++m) {
        const Real& trig = is_sine_drive(drive_item) ? t.sin[1][m] : t.cos[1][m];
        const double u = static_cast<double>(trig.value()) * u1 + u0;
        if (!column(*f, l, u, u_error, out.x[m]) || !row(*f, l, u, u_error, out.y[m])) return std::nullopt;
    }
    return out;
}

}  // namespace lumira
