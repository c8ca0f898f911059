#include "curve_points.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "time_diagrams.h"

namespace lumira {

namespace {

constexpr double unit_roundoff = DBL_EPSILON / 2;  // the largest relative error of one operation
// Magnitudes kept well inside double's normal numbers, so that the relative bounds hold.
constexpr double normal_floor = 1e-280, normal_ceiling = 1e280;
// The least error bound that can still round to a pixel other than the checked value's
// neighbour is 1/2; a quarter leaves room for the checked value's own rounding.
constexpr double point_slack = 0.25;
// Rounded pixel offsets stay far from the 32-bit limits the checked path guards.
constexpr double point_far = 1 << 24;

// The model in double, with the bounds the errors of its currents are measured by.
struct ModelBounds {
    double c[5];       // c0 … c4
    double u_top;      // ≥ |u0| + |u1|, so ≥ |u| of every drive sample
    double i_top;      // ≥ Σ |c_k|·u_top^k, so ≥ |i(u)| there
    double slope_top;  // ≥ Σ k·|c_k|·u_top^(k−1)
    double underflow;  // ≥ what results below double's normal numbers can lose in i(u)
};

std::optional<ModelBounds> model_bounds_of(const Params& p, double u_top)
{
    ModelBounds b;
    const Real c[5] = {p.c0, p.c1, p.c2, p.c3, p.c4};
    for (int k = 0; k < 5; ++k) b.c[k] = static_cast<double>(c[k].value());
    b.u_top = std::fmax(u_top, std::fabs(static_cast<double>(p.u0.value())) + std::fabs(static_cast<double>(p.u1.value()))) *
              (1 + 8 * unit_roundoff);
    double a = 0, d = 0;
    for (int k = 4; k >= 0; --k) {
        d = d * b.u_top + a;  // the derivative's bound, by Horner alongside
        a = a * b.u_top + std::fabs(b.c[k]);
    }
    b.i_top = a * (1 + 16 * unit_roundoff);
    b.slope_top = d * (1 + 16 * unit_roundoff);
    // Each of Horner's steps and each coefficient may lose up to the least double, carried on
    // through the later products.
    b.underflow = 16 * DBL_TRUE_MIN * std::pow(std::fmax(1.0, b.u_top), 4);
    for (double v : {b.u_top, b.i_top, b.slope_top, b.underflow})
        if (!(v <= normal_ceiling)) return std::nullopt;
    return b;
}

// The scales too.
struct CurveFrame : ModelBounds {
    double u_lo, u_range, i_lo, i_range;
};

std::optional<CurveFrame> curve_frame_of(const Params& p, const Scales& s)
{
    CurveFrame f;
    f.u_lo = static_cast<double>(s.u_lo.value());
    f.u_range = static_cast<double>((s.u_hi - s.u_lo).value());
    f.i_lo = static_cast<double>(s.i_lo.value());
    f.i_range = static_cast<double>((s.i_hi - s.i_lo).value());
    for (double v : {f.u_range, f.i_range})
        if (!(v >= normal_floor && v <= normal_ceiling)) return std::nullopt;
    const std::optional<ModelBounds> b = model_bounds_of(p, std::fmax(std::fabs(f.u_lo), std::fabs(f.u_lo + f.u_range)));
    if (!b) return std::nullopt;
    static_cast<ModelBounds&>(f) = *b;
    f.i_top = std::fmax(f.i_top, std::fmax(std::fabs(f.i_lo), std::fabs(f.i_lo + f.i_range)) * (1 + 8 * unit_roundoff));
    return f;
}

double i_of_u_double(const ModelBounds& f, double u)
{
    double r = f.c[4] * u;
    r = (r + f.c[3]) * u;
    r = (r + f.c[2]) * u;
    r = (r + f.c[1]) * u;
    return r + f.c[0];
}

// R(320 · (v − lo) / range) as the checked x_of_u and y_of_i round it, with the bound of its
// error for a v off by at most v_error; false where the bound or the offset is too large.
bool curve_offset(double v, double v_error, double lo, double range, double top, std::int64_t& out)
{
    const double q = (v - lo) / range * 2.0 * 160.0;
    // v − lo and the division, the factors and the conversions of lo and range: a few units
    // of roundoff of |v| + |lo| ≤ 2·top, and of q itself.
    const double error = 320 * (v_error + 8 * unit_roundoff * top) / range + 8 * unit_roundoff * std::fabs(q);
    if (!(error <= point_slack && std::fabs(q) <= point_far)) return false;
    out = static_cast<std::int64_t>(std::nearbyint(q));
    return true;
}

bool curve_column(const CurveFrame& f, const Layout& l, double u, double u_error, int& x)
{
    std::int64_t offset;
    if (!curve_offset(u, u_error, f.u_lo, f.u_range, f.u_top, offset)) return false;
    x = static_cast<int>(l.centre_x - 160 + offset);
    return true;
}

// Horner's rounding (γ₈ of Σ |c_k|·|u|^k, the coefficients' conversions) and u's own error
// through the slope.
double double_current_error(const ModelBounds& f, double u_error)
{
    return 12 * unit_roundoff * f.i_top + f.slope_top * u_error + f.underflow;
}

// u = s·u1 + u0 of a drive sample: the sine's and the inputs' conversions, a product and a sum.
double double_drive_error(const ModelBounds& f) { return 8 * unit_roundoff * f.u_top + 4 * DBL_TRUE_MIN; }

double double_drive_sample(const Params& p, int drive_item, int m)
{
    const SampleTrig& t = sample_trig(1);
    const Real& trig = is_sine_drive(drive_item) ? t.sin[1][m] : t.cos[1][m];
    return static_cast<double>(trig.value()) * static_cast<double>(p.u1.value()) + static_cast<double>(p.u0.value());
}

bool curve_row(const CurveFrame& f, const Layout& l, double u, double u_error, int& y)
{
    const double i_error = double_current_error(f, u_error);
    std::int64_t offset;
    if (!curve_offset(i_of_u_double(f, u), i_error, f.i_lo, f.i_range, f.i_top, offset)) return false;
    y = static_cast<int>(l.centre_y + 160 - offset);
    return true;
}

}  // namespace

std::optional<CurvePoints> characteristic_points(const Params& p, const Scales& s, const Layout& l)
{
    const std::optional<CurveFrame> f = curve_frame_of(p, s);
    if (!f) return std::nullopt;
    // u = m / 320 · range + u_lo: the quotient, the product, the sum and the conversions of
    // range and u_lo, each of at most 2·u_top.
    const double u_error = 16 * unit_roundoff * f->u_top + 4 * DBL_TRUE_MIN;
    CurvePoints out;
    for (int m = 0; m <= period_samples; ++m) {
        const double u = m / 320.0 * f->u_range + f->u_lo;
        if (!curve_column(*f, l, u, u_error, out.x[m]) || !curve_row(*f, l, u, u_error, out.y[m])) return std::nullopt;
    }
    return out;
}

std::optional<CurvePoints> time_curve_points(const Params& p, int drive_item, const Scales& s, const Layout& l)
{
    const std::optional<CurveFrame> f = curve_frame_of(p, s);
    if (!f) return std::nullopt;
    const double u_error = double_drive_error(*f);
    CurvePoints out;
    for (int m = 0; m <= period_samples; ++m) {
        const double u = double_drive_sample(p, drive_item, m);
        if (!curve_column(*f, l, u, u_error, out.x[m]) || !curve_row(*f, l, u, u_error, out.y[m])) return std::nullopt;
    }
    return out;
}

std::optional<SpectrumRows> spectrum_rows(const Params& p, int drive_item, const Fourier& f, int bottom, int height)
{
    const std::optional<ModelBounds> b = model_bounds_of(p, 0);
    if (!b) return std::nullopt;
    const SampleTrig& t = sample_trig(4);
    double a[5], sb[5], harmonics_top = 0;
    for (int n = 0; n <= 4; ++n) {
        a[n] = static_cast<double>(f.a_n[n].value());
        sb[n] = static_cast<double>(f.b_n[n].value());
        harmonics_top += std::fabs(a[n]) + std::fabs(sb[n]);
    }
    if (!(harmonics_top <= normal_ceiling)) return std::nullopt;
    // The samples as the checked path sums them; lo … hi holds every one, and 0.
    std::array<std::array<double, period_samples + 1>, 7> v;
    double lo = 0, hi = 0;
    for (int l = 0; l <= period_samples; ++l) {
        double sum = 0;
        for (int n = 0; n <= 4; ++n) {
            const double c = static_cast<double>(t.cos[n][l].value()), s = static_cast<double>(t.sin[n][l].value());
            v[n][l] = n == 0 ? a[0] : a[n] * c + sb[n] * s;
            sum = n == 0 ? v[0][l] : sum + v[n][l];
        }
        v[5][l] = sum;
        v[6][l] = i_of_u_double(*b, double_drive_sample(p, drive_item, l));
        for (int k = 0; k < 7; ++k) {
            lo = std::fmin(lo, v[k][l]);
            hi = std::fmax(hi, v[k][l]);
        }
    }
    // Each value's error: a harmonic's products and conversions, the sum's four additions
    // (each at most Σ |a_n| + |b_n|), the current's; lo and hi are off by as much.
    const double error = std::fmax(12 * unit_roundoff * harmonics_top, double_current_error(*b, double_drive_error(*b)));
    const double span = hi - lo;
    if (!(span >= normal_floor && span <= normal_ceiling)) return std::nullopt;  // none at all: the checked path's own scale
    const double pixel_error = height * (8 * error + 8 * unit_roundoff * span) / span;
    if (!(pixel_error <= point_slack)) return std::nullopt;
    const auto row_of = [&](double value) {
        return static_cast<int>(bottom - static_cast<std::int64_t>(std::nearbyint((value - lo) / span * height)));
    };
    SpectrumRows out;
    out.zero = row_of(0);
    for (int k = 0; k < 7; ++k)
        for (int l = 0; l <= period_samples; ++l) out.curves[k][l] = row_of(v[k][l]);
    return out;
}

}  // namespace lumira
