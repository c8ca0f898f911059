#include "printed_values.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <boost/math/constants/constants.hpp>

#include "decimal_rounding.h"
#include "fourier_formulas.h"
#include "number_format.h"

namespace lumira {

namespace {

constexpr long double eps = std::numeric_limits<long double>::epsilon();
constexpr long double tiny = std::numeric_limits<long double>::denorm_min();

// The sum of the magnitudes of a closed form's terms: the formulas evaluated on |inputs| with
// every operation adding magnitudes. `nonzero` tells a term that is there from one that is not,
// so an exact zero (a harmonic the drive leaves out, a zero input) keeps no error bound.
struct Magnitude {
    long double m = 0;
    bool nonzero = false;

    Magnitude() = default;
    Magnitude(long double x) : m(std::fabs(x)), nonzero(x != 0) {}  // NOLINT: the formulas' literals
    Magnitude(Real x) : Magnitude(x.value()) {}                      // NOLINT

    friend Magnitude operator+(Magnitude a, Magnitude b) { return of(a.m + b.m, a.nonzero || b.nonzero); }
    friend Magnitude operator-(Magnitude a, Magnitude b) { return a + b; }
    friend Magnitude operator*(Magnitude a, Magnitude b) { return of(a.m * b.m, a.nonzero && b.nonzero); }

private:
    static Magnitude of(long double m, bool nonzero)
    {
        Magnitude r;
        r.m = m;
        r.nonzero = nonzero;
        return r;
    }
};

// The error of a Real closed form against the exact value of its typed inputs: each input is
// within u = ε/2 of its typed decimal, each term a product of at most 5 inputs by at most 5
// rounded multiplications, each sum at most 9 terms (P and the cross term a few operations more):
// below 25·u·M to first order for the sum M of the terms' magnitudes. 128·u·M leaves room
// for the higher orders, and the underflow of a subnormal term adds 64 of its smallest steps.
using Interval = detail::PrintedInterval;

Interval widened(long double lo, long double hi)
{
    return {lo - (std::fabs(lo) * 4 * eps + 4 * tiny), hi + (std::fabs(hi) * 4 * eps + 4 * tiny)};
}

Interval enclosure_of(Real x, Magnitude m)
{
    if (!m.nonzero) return {x.value(), x.value()};
    const long double err = m.m * 64 * eps + 64 * tiny;
    return widened(x.value() - err, x.value() + err);
}

// Outward interval arithmetic: each result widened by 4ε and four subnormal steps, far more than
// the half unit its rounding to nearest can lose.
Interval operator+(Interval x, Interval y) { return widened(x.lo + y.lo, x.hi + y.hi); }
Interval operator-(Interval x) { return {-x.hi, -x.lo}; }
Interval operator*(Interval x, Interval y)
{
    const long double c[] = {x.lo * y.lo, x.lo * y.hi, x.hi * y.lo, x.hi * y.hi};
    return widened(*std::min_element(c, c + 4), *std::max_element(c, c + 4));
}
Interval scaled(Interval x, long double k) { return widened(x.lo * k, x.hi * k); }  // k > 0, exact
Interval square(Interval x)
{
    const long double l = x.lo * x.lo, h = x.hi * x.hi;
    Interval r = x.lo <= 0 && x.hi >= 0 ? widened(0, std::max(l, h)) : widened(std::min(l, h), std::max(l, h));
    r.lo = std::max(r.lo, 0.0L);
    return r;
}
// x/y for y > 0; else no bound at all.
Interval quotient(Interval x, Interval y)
{
    if (!(y.lo > 0)) return {-HUGE_VALL, HUGE_VALL};
    const long double c[] = {x.lo / y.lo, x.lo / y.hi, x.hi / y.lo, x.hi / y.hi};
    return widened(*std::min_element(c, c + 4), *std::max_element(c, c + 4));
}
Interval root(Interval x)
{
    Interval r = widened(std::sqrt(std::max(x.lo, 0.0L)), std::sqrt(std::max(x.hi, 0.0L)));
    r.lo = std::max(r.lo, 0.0L);
    return r;
}

Enclosure enclosure(Interval x) { return {x.lo, x.hi}; }

formulas::Inputs<Magnitude> magnitudes_of(const Params& p) { return {p.u0, p.u1, p.c0, p.c1, p.c2, p.c3, p.c4}; }

Interval input(Real v) { return enclosure_of(v, Magnitude(v)); }

// Where the exact coefficients lie.
using Enclosed = detail::PrintedEnclosures;

Enclosed enclosed_coefficients(const Fourier& f)
{
    std::array<Magnitude, 5> ma, mb;
    const bool sine = is_sine_drive(f.source_drive);
    formulas::coefficients(magnitudes_of(*f.source), sine, ma, mb);
    Enclosed e;
    for (int n = 0; n <= 4; ++n) {
        e.a[n] = enclosure_of(f.a_n[n], ma[n]);
        e.b[n] = enclosure_of(f.b_n[n], mb[n]);
    }
    e.f1 = sine ? e.b[1] : e.a[1];
    for (int n = 0; n <= 4; ++n) e.h[n] = square(e.a[n]) + square(e.b[n]);
    return e;
}

Interval active_power_enclosure(const Fourier& f)
{
    const formulas::Inputs<Magnitude> m = magnitudes_of(*f.source);
    std::array<Magnitude, 5> ma, mb;
    const Magnitude mf1 = formulas::coefficients(m, is_sine_drive(f.source_drive), ma, mb);
    return enclosure_of(f.p_act, formulas::active_power_of(m.u0, m.u1, ma[0], mf1));
}

Interval harmonic_square(const Enclosed& e, int n) { return e.h[std::size_t(n)]; }
Interval sigma_ac(const Enclosed& e)
{
    return harmonic_square(e, 1) + harmonic_square(e, 2) + harmonic_square(e, 3) + harmonic_square(e, 4);
}
Interval sigma2(const Enclosed& e) { return harmonic_square(e, 2) + harmonic_square(e, 3) + harmonic_square(e, 4); }
Interval drive_square(const Params& p)
{
    return square(input(p.u0)) + scaled(square(input(p.u1)), 0.5L);
}

// The exact analysis of the typed inputs, computed only for a value at a rounding boundary.
struct Exact {
    std::array<Rational, 5> a, b;
    Rational f1, u0, u1, p, cross, u_square, sigma_ac, sigma2;

    Rational harmonic_square(int n) const { return a[n] * a[n] + b[n] * b[n]; }
    Rational i_square() const { return sigma_ac / 2 + a[0] * a[0]; }
};

Exact exact_of(const Params& p, int drive_item)
{
    const formulas::Inputs<Rational> in{typed_value(p.u0), typed_value(p.u1), typed_value(p.c0), typed_value(p.c1),
                                        typed_value(p.c2), typed_value(p.c3), typed_value(p.c4)};
    Exact x;
    x.f1 = formulas::coefficients(in, is_sine_drive(drive_item), x.a, x.b);
    x.u0 = in.u0;
    x.u1 = in.u1;
    x.p = formulas::active_power_of(in.u0, in.u1, x.a[0], x.f1);
    x.cross = formulas::reactive_cross(in);
    x.u_square = formulas::drive_square(in.u0, in.u1);
    x.sigma2 = x.harmonic_square(2) + x.harmonic_square(3) + x.harmonic_square(4);
    x.sigma_ac = x.harmonic_square(1) + x.sigma2;
    return x;
}

std::string e5(Interval where, const std::function<ExactValue()>& exact)
{
    return enclosed_text(Digits::e5, enclosure(where), [&] { return exact_text(Digits::e5, exact()); });
}

// A quotient's exact value where the denominator is not zero; else the computed value's digits.
std::string text_or(Interval where, const std::function<std::optional<ExactValue>()>& exact, Digits d, Real computed)
{
    return enclosed_text(d, enclosure(where), [&] {
        const std::optional<ExactValue> v = exact();
        return v ? exact_text(d, *v) : binary_text(d, computed.value());
    });
}

// The phase atan2(a, b) in degrees. Its only rational values are multiples of 45° (the tangent
// of a rational multiple of π is rational only there), none a tie: so it is never at a rounding
// boundary, and 100 digits decide where the fast path cannot. A zero coefficient keeps the sign
// convention of its computed zero (a vanishing harmonic's 0, 180 or −180).
std::string phase_text(const Fourier& f, const Enclosed& e, int n)
{
    const Interval a = e.a[n], b = e.b[n];
    const long double spread = (a.hi - a.lo) / 2 + (b.hi - b.lo) / 2;
    const long double radius = std::sqrt(square(a).lo + square(b).lo);
    // The jump from 180 to −180; an exact zero a keeps to its side (its computed zero's sign).
    const bool across_cut = b.lo < 0 && a.lo < a.hi && a.lo <= 0 && a.hi >= 0;
    const long double phi = f.phi_n[n].value();
    Interval where{-HUGE_VALL, HUGE_VALL};
    if (spread == 0) {
        // atan2l and the product with 180/π: a few units of the last place.
        where = widened(phi - std::fabs(phi) * 8 * eps, phi + std::fabs(phi) * 8 * eps);
    } else if (!across_cut && radius > 4 * spread) {
        // The point (b, a) moves at most `spread` from its computed place: the angle at most
        // asin(spread / radius) < 2·spread/radius radians.
        const long double turn = 2 * spread / radius * degrees_per_radian + std::fabs(phi) * 8 * eps;
        where = widened(phi - turn, phi + turn);
    }
    return enclosed_text(Digits::f2, enclosure(where), [&] {
        const Exact x = exact_of(*f.source, f.source_drive);
        const Rational &ea = x.a[n], &eb = x.b[n];
        // Exact zeros take the computed zero's sign where the computed value is a zero too.
        const auto signed_zero = [](Real computed) { return computed == 0 ? computed.value() : 0.0L; };
        if (ea == 0 || eb == 0) {
            const long double y = ea == 0 ? signed_zero(f.a_n[n]) : ea > 0 ? 1.0L : -1.0L;
            const long double z = eb == 0 ? signed_zero(f.b_n[n]) : eb > 0 ? 1.0L : -1.0L;
            return binary_text(Digits::f2, (atan2(Real(y), Real(z)) * degrees_per_radian).value());
        }
        const Precise deg = atan2(Precise(ea), Precise(eb)) * 180 / boost::math::constants::pi<Precise>();
        return precise_text(Digits::f2, deg);
    });
}

// The level 20·lg(A[n]/A[1]) = 10·lg(R[n]/R[1]) of the squares R, not below the floor. A
// rational level that is not a multiple of 10 dB would need an irrational ratio of squares, so
// no level is at a tie: 100 digits decide where the fast path cannot.
std::string level_text(const Fourier& f, const Enclosed& e, int n)
{
    const Interval r0 = square(e.a[0]);
    const Interval rn = n == 0 ? r0 : harmonic_square(e, n);
    const Interval ratio = quotient(rn, harmonic_square(e, 1));
    const auto level = [](long double q) {
        if (!(q > 0)) return spectrum_db_floor;
        return std::max(10 * std::log10(q), spectrum_db_floor);
    };
    Interval where{-HUGE_VALL, HUGE_VALL};
    if (std::isfinite(ratio.hi)) where = widened(level(ratio.lo) - 1e-12L, level(ratio.hi) + 1e-12L);
    return enclosed_text(Digits::f2, enclosure(where), [&] {
        const Exact x = exact_of(*f.source, f.source_drive);
        const Rational rn_exact = n == 0 ? Rational(x.a[0] * x.a[0]) : x.harmonic_square(n);
        const Rational r1 = x.harmonic_square(1);
        if (rn_exact == 0 || r1 == 0) return binary_text(Digits::f2, spectrum_db_floor);
        Precise db = 10 * log10(Precise(rn_exact / r1));
        if (db < Precise(spectrum_db_floor)) db = Precise(spectrum_db_floor);
        return precise_text(Digits::f2, db);
    });
}

// Whether the exact path stays cheap: every input within about 10^±330 (the range of a double,
// far beyond any element a class meets). Rationals of inputs near the long double's own limits
// (1E-4000) would have thousands of digits in every product; those states print their computed
// values' own digits.
bool exact_affordable(const Params& p)
{
    // |ilogb(v)| > 1100, by comparison (a sweep asks this for every state).
    for (Real v : {p.u0, p.u1, p.c0, p.c1, p.c2, p.c3, p.c4}) {
        const long double a = std::fabs(v.value());
        if (a != 0 && (a < 0x1p-1100L || a >= 0x1p1101L)) return false;
    }
    return true;
}

// The computed values' own digits, for an analysis written by hand.
std::string plain_text(const Fourier& f, AnalysisValue what, int n)
{
    switch (what) {
    case AnalysisValue::a: return format_e5(f.a_n[n]);
    case AnalysisValue::b: return format_e5(f.b_n[n]);
    case AnalysisValue::amp: return format_e5(f.amp_n[n]);
    case AnalysisValue::phi: return binary_text(Digits::f2, f.phi_n[n].value());
    case AnalysisValue::i_eff: return format_e5(f.i_eff);
    case AnalysisValue::dc: return format_e5(f.a_n[0]);
    case AnalysisValue::distortion_percent:
        return binary_text(Digits::f2, f.dist_factor ? (Real(100.0L) * *f.dist_factor).value() : 0.0L);
    case AnalysisValue::s_app: return format_e5(f.s_app);
    case AnalysisValue::p_act: return format_e5(f.p_act);
    case AnalysisValue::q_react: return format_e5(f.q_react);
    case AnalysisValue::level_db: {
        const auto db = spectrum_db(f)[n];
        return binary_text(Digits::f2, db ? db->value() : spectrum_db_floor);
    }
    }
    return {};
}

}  // namespace

AnalysisTexts::AnalysisTexts(const Fourier& f) : f_(f), exact_(f.source && exact_affordable(*f.source))
{
    if (exact_) enclosed_ = enclosed_coefficients(f);
}

std::string printed_text(const Fourier& f, AnalysisValue what, int n) { return AnalysisTexts(f).text(what, n); }

std::string printed_split_text(const Fourier& f, const PowerSplit& s, SplitValue what, int n)
{
    return AnalysisTexts(f).split_text(s, what, n);
}

std::string AnalysisTexts::text(AnalysisValue what, int n) const
{
    const Fourier& f = f_;
    if (!exact_) return plain_text(f, what, n);
    const Params& p = *f.source;
    const Enclosed& e = enclosed_;
    const auto exact = [&] { return exact_of(p, f.source_drive); };
    switch (what) {
    case AnalysisValue::a: return e5(e.a[n], [&] { return ExactValue{exact().a[n]}; });
    case AnalysisValue::b: return e5(e.b[n], [&] { return ExactValue{exact().b[n]}; });
    case AnalysisValue::dc: return e5(e.a[0], [&] { return ExactValue{exact().a[0]}; });
    case AnalysisValue::amp:
        if (n == 0) return e5(e.a[0], [&] { return ExactValue{exact().a[0]}; });
        return e5(root(harmonic_square(e, n)), [&] { return exact_root(exact().harmonic_square(n)); });
    case AnalysisValue::phi: return phase_text(f, e, n);
    case AnalysisValue::i_eff:
        return e5(root(scaled(sigma_ac(e), 0.5L) + square(e.a[0])), [&] { return exact_root(exact().i_square()); });
    case AnalysisValue::distortion_percent:
        return text_or(
            root(scaled(quotient(sigma2(e), sigma_ac(e)), 10000)),
            [&]() -> std::optional<ExactValue> {
                const Exact x = exact();
                if (x.sigma_ac == 0) return std::nullopt;
                return exact_root(10000 * x.sigma2 / x.sigma_ac);
            },
            Digits::f2, f.dist_factor ? Real(100.0L) * *f.dist_factor : Real(0.0L));
    case AnalysisValue::s_app:
        return e5(root(drive_square(p) * (scaled(sigma_ac(e), 0.5L) + square(e.a[0]))), [&] {
            const Exact x = exact();
            return exact_root(x.u_square * x.i_square());
        });
    case AnalysisValue::p_act: return e5(active_power_enclosure(f), [&] { return ExactValue{exact().p}; });
    case AnalysisValue::q_react: {
        const Magnitude mc = formulas::reactive_cross(magnitudes_of(p));
        const Real cross = formulas::reactive_cross(formulas::Inputs<Real>{p.u0, p.u1, p.c0, p.c1, p.c2, p.c3, p.c4});
        const Interval where = root(scaled(square(enclosure_of(cross, mc)) + drive_square(p) * sigma2(e), 0.5L));
        return e5(where, [&] {
            const Exact x = exact();
            return exact_root((x.cross * x.cross + x.u_square * x.sigma2) / 2);
        });
    }
    case AnalysisValue::level_db: return level_text(f, e, n);
    }
    return {};
}

std::string AnalysisTexts::split_text(const PowerSplit& s, SplitValue what, int n) const
{
    const Fourier& f = f_;
    if (!exact_) {
        switch (what) {
        case SplitValue::p0: return format_e5(s.p0);
        case SplitValue::p1: return format_e5(s.p1);
        case SplitValue::q1: return format_e5(s.q1);
        case SplitValue::d: return format_e5(s.d);
        case SplitValue::lambda: return format_e5(s.lambda.value_or(0.0L));
        case SplitValue::cos_phi1: return format_e5(s.cos_phi1.value_or(0.0L));
        case SplitValue::thd_f_percent: return binary_text(Digits::f2, (Real(100.0L) * s.thd_f.value_or(0.0L)).value());
        case SplitValue::ac_share_percent: return binary_text(Digits::f2, (Real(100.0L) * s.ac_share[n]).value());
        }
        return {};
    }
    const Params& p = *f.source;
    const bool sine = is_sine_drive(f.source_drive);
    const Enclosed& e = enclosed_;
    const auto exact = [&] { return exact_of(p, f.source_drive); };
    const Interval in_phase = sine ? e.b[1] : e.a[1];
    const Interval quadrature = sine ? -e.a[1] : e.b[1];
    switch (what) {
    case SplitValue::p0:
        return e5(input(p.u0) * e.a[0], [&] {
            const Exact x = exact();
            return ExactValue{x.u0 * x.a[0]};
        });
    case SplitValue::p1:
        return e5(scaled(input(p.u1) * in_phase, 0.5L), [&] {
            const Exact x = exact();
            return ExactValue{x.u1 * x.f1 / 2};
        });
    case SplitValue::q1:
        // The element has no memory: the quadrature part is a structural zero, Q1 exactly 0.
        return e5(scaled(input(p.u1) * quadrature, 0.5L), [&] {
            const Exact x = exact();
            return ExactValue{x.u1 * (sine ? Rational(-x.a[1]) : x.b[1]) / 2};
        });
    case SplitValue::d: return text(AnalysisValue::q_react);
    case SplitValue::lambda: {
        const Interval power = active_power_enclosure(f);
        const Interval apparent = root(drive_square(p) * (scaled(sigma_ac(e), 0.5L) + square(e.a[0])));
        return text_or(
            quotient(power, apparent),
            [&]() -> std::optional<ExactValue> {
                const Exact x = exact();
                const Rational s_square = x.u_square * x.i_square();
                if (s_square == 0) return std::nullopt;
                return exact_root(x.p * x.p / s_square, x.p < 0);
            },
            Digits::e5, s.lambda.value_or(0.0L));
    }
    case SplitValue::cos_phi1:
        // ±1 exactly whenever defined: the quadrature part is a structural zero.
        return format_e5(s.cos_phi1.value_or(0.0L));
    case SplitValue::thd_f_percent:
        return text_or(
            root(scaled(quotient(sigma2(e), harmonic_square(e, 1)), 10000)),
            [&]() -> std::optional<ExactValue> {
                const Exact x = exact();
                if (x.harmonic_square(1) == 0) return std::nullopt;
                return exact_root(10000 * x.sigma2 / x.harmonic_square(1));
            },
            Digits::f2, Real(100.0L) * s.thd_f.value_or(0.0L));
    case SplitValue::ac_share_percent:
        return text_or(
            root(scaled(quotient(harmonic_square(e, n), sigma_ac(e)), 10000)),
            [&]() -> std::optional<ExactValue> {
                const Exact x = exact();
                if (x.sigma_ac == 0) return ExactValue{Rational(0)};
                return exact_root(10000 * x.harmonic_square(n) / x.sigma_ac);
            },
            Digits::f2, Real(100.0L) * s.ac_share[n]);
    }
    return {};
}

std::string printed_drive_text(const Params& p, DriveValue what)
{
    if (!exact_affordable(p)) {
        return format_e5(what == DriveValue::u_eff ? u_eff_of(p) : what == DriveValue::u_min ? u_min_of(p) : u_max_of(p));
    }
    const auto exact_u = [&] { return std::pair{typed_value(p.u0), typed_value(p.u1)}; };
    switch (what) {
    case DriveValue::u_eff:
        return e5(root(drive_square(p)), [&] {
            const auto [u0, u1] = exact_u();
            return exact_root(formulas::drive_square(u0, u1));
        });
    case DriveValue::u_min:
    case DriveValue::u_max: {
        const Interval u1 = input(abs(p.u1));
        const Interval where = what == DriveValue::u_min ? input(p.u0) + -u1 : input(p.u0) + u1;
        return e5(where, [&] {
            const auto [u0, e1] = exact_u();
            return ExactValue{what == DriveValue::u_min ? Rational(u0 - abs(e1)) : Rational(u0 + abs(e1))};
        });
    }
    }
    return {};
}

namespace {

// The error of the characteristic's value i(u) by Horner's scheme at a u computed with a few
// roundings itself: u within 16ε of U = |u0| + 3·|u1| (which bounds |u| and every term of u), and
// i within 64ε·Σ (1 + j)·|c_j|·U^j, the spread of u carried by the slope included, four times the
// first-order bound. Infinite where U^j overflows: then the exact value decides.
Interval current_enclosure(const Params& p, Real computed)
{
    const long double U = std::fabs(p.u0.value()) + 3 * std::fabs(p.u1.value());
    const long double c[] = {p.c0.value(), p.c1.value(), p.c2.value(), p.c3.value(), p.c4.value()};
    long double m = 0, power = 1;
    for (int j = 0; j <= 4; ++j, power *= U) m += (1 + j) * std::fabs(c[j]) * power;
    const long double err = m * 64 * eps + 64 * tiny;
    return widened(computed.value() - err, computed.value() + err);
}

template <typename T>
T polynomial(const std::array<T, 5>& c, const T& u)
{
    return (((c[4] * u + c[3]) * u + c[2]) * u + c[1]) * u + c[0];
}

Precise precise_of(const Rational& x) { return Precise(numerator(x)) / Precise(denominator(x)); }

std::array<Rational, 5> typed_coefficients(const Params& p)
{
    return {typed_value(p.c0), typed_value(p.c1), typed_value(p.c2), typed_value(p.c3), typed_value(p.c4)};
}

}  // namespace

std::string printed_scan_current(const Params& p, int k, int n, Real computed)
{
    if (!exact_affordable(p)) return format_e5(computed);
    return e5(current_enclosure(p, computed), [&] {
        const Rational u0 = typed_value(p.u0), u1 = abs(typed_value(p.u1));
        const Rational u = Rational(k) / Rational(n) * (2 * u1) + (u0 - u1);
        return ExactValue{polynomial(typed_coefficients(p), u)};
    });
}

std::string printed_instant_text(const Params& p, int drive_item, int offset, InstantValue what, Real computed)
{
    if (what == InstantValue::t) {
        return exact_text(Digits::f2, ExactValue{Rational(offset) / Rational(320)});
    }
    if (!exact_affordable(p)) return format_e5(computed);
    // sin and cos of 2π·offset/320 are rational (0, ±1) at the quarter periods only; elsewhere
    // u and i are irrational and 100 digits decide.
    const bool sine = is_sine_drive(drive_item);
    const int quarter = offset % 80 == 0 ? (offset / 80) % 4 : -1;
    const Rational u0 = typed_value(p.u0), u1 = typed_value(p.u1);
    const auto exact_u = [&](int q) { return u0 + u1 * quarter_drive_factor(drive_item, q); };
    const auto precise_u = [&] {
        const Precise phase = 2 * boost::math::constants::pi<Precise>() * offset / 320;
        return precise_of(u0) + precise_of(u1) * (sine ? sin(phase) : cos(phase));
    };
    if (what == InstantValue::u) {
        const long double err = (std::fabs(p.u0.value()) + std::fabs(p.u1.value())) * 64 * eps + 64 * tiny;
        return enclosed_text(Digits::e5, enclosure(widened(computed.value() - err, computed.value() + err)), [&] {
            return quarter >= 0 ? exact_text(Digits::e5, ExactValue{exact_u(quarter)}) : precise_text(Digits::e5, precise_u());
        });
    }
    return enclosed_text(Digits::e5, enclosure(current_enclosure(p, computed)), [&] {
        const std::array<Rational, 5> c = typed_coefficients(p);
        if (quarter >= 0) return exact_text(Digits::e5, ExactValue{polynomial(c, exact_u(quarter))});
        const std::array<Precise, 5> pc = {precise_of(c[0]), precise_of(c[1]), precise_of(c[2]), precise_of(c[3]), precise_of(c[4])};
        return precise_text(Digits::e5, polynomial(pc, precise_u()));
    });
}

}  // namespace lumira
