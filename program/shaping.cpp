#include "shaping.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "language/filled.h"
#include "language/texts.h"
#include "model/decimal_rounding.h"
#include "model/number_format.h"
#include "program/picture_description.h"

namespace lumira {

namespace {

constexpr Field shape_fields[] = {Field::c0, Field::c1, Field::c2, Field::c3, Field::c4};

// The exact value of the polynomial with coefficients c at u (Horner's scheme).
Rational shape_polynomial_at(const std::array<Rational, 5>& c, const Rational& u)
{
    Rational r = c[4];
    for (int n = 3; n >= 0; --n) r = r * u + c[std::size_t(n)];
    return r;
}

}  // namespace

std::optional<int> shape_handle_at(const ProgramState& state, int x, int y, int radius)
{
    if (!state.shaping.on || !state.flags.show_char_curve) return std::nullopt;  // no rings to grab
    std::optional<int> best;
    long long best_d2 = 0;
    for (int k = 0; k < shape_handle_count; ++k) {
        std::optional<ShapePixel> c;
        try {
            c = shape_handle_pixel(state, k);
        } catch (const Fault&) {
        }
        if (!c) continue;
        const long long dx = c->x - x, dy = c->y - y, d2 = dx * dx + dy * dy;
        // The nearest wins; of two at the same distance (handles that meet) the later one,
        // which is drawn on top.
        if (d2 <= (long long)radius * radius && (!best || d2 <= best_d2)) {
            best = k;
            best_d2 = d2;
        }
    }
    return best;
}

Real shape_key_step(const ProgramState& state, bool large)
{
    // The grid's lines stand 16 pixels apart (draw_characteristic).
    const Real step = (state.scales.i_hi - state.scales.i_lo) * 16.0L / 320.0L;
    return large ? step * 10.0L : step;
}

ShapeResult shaped_model(const Params& p, int k, Real i)
{
    // The handles' voltages exactly, from the typed drive: Uo + (j − 2)/2 · |U1|.
    const Rational u0 = typed_value(p.u0), half = abs(typed_value(p.u1)) / 2;
    std::array<Rational, 5> u, target, typed;
    Params given = p;
    for (std::size_t n = 0; n < 5; ++n) typed[n] = typed_value(parameter_of(given, shape_fields[n]));
    for (int j = 0; j < shape_handle_count; ++j) {
        u[std::size_t(j)] = u0 + (j - 2) * half;
        target[std::size_t(j)] = j == k ? typed_value(i) : shape_polynomial_at(typed, u[std::size_t(j)]);
    }
    // Lagrange's form of the Vandermonde system's solution: c = Σ_j i_j · Π_{m≠j} (u − u_m) / (u_j − u_m).
    std::array<Rational, 5> c{};
    for (std::size_t j = 0; j < 5; ++j) {
        std::array<Rational, 5> basis{};
        basis[0] = 1;
        Rational denominator = 1;
        int degree = 0;
        for (std::size_t m = 0; m < 5; ++m) {
            if (m == j) continue;
            for (int n = degree + 1; n >= 1; --n) basis[std::size_t(n)] = basis[std::size_t(n - 1)] - u[m] * basis[std::size_t(n)];
            basis[0] = -u[m] * basis[0];
            ++degree;
            denominator *= u[j] - u[m];
        }
        const Rational weight = target[j] / denominator;
        for (std::size_t n = 0; n < 5; ++n) c[n] += weight * basis[n];
    }
    ShapedModel shaped{p, {}};
    for (std::size_t n = 0; n < 5; ++n) {
        std::string text = exact_text(Digits::e5, {c[n]});
        const EntryResult checked = check_entry(shape_fields[n], text);
        if (std::holds_alternative<Refused>(checked)) return ShapeRefusal{shape_fields[n], std::move(text)};
        parameter_of(shaped.model, shape_fields[n]) = std::get<Accepted>(checked).value;
        shaped.texts[n] = std::move(text);
    }
    return shaped;
}

std::string shape_refusal_message(const ShapeRefusal& refusal)
{
    static constexpr std::string_view names[] = {"C0", "C1", "C2", "C3", "C4"};
    const std::string_view name = names[int(refusal.field) - int(Field::c0)];
    return filled(texts::shape_refused, {name, refusal.text});
}

std::string shape_handle_name(const ProgramState& state, int k)
{
    const Real u = shape_voltage(state.model, k);
    std::string i;
    try {
        i = format_e5(i_of_u(state.model, u));
    } catch (const Fault&) {
        i = "?";
    }
    return filled(texts::shape_handle,
                  {std::to_string(k + 1), std::to_string(shape_handle_count), format_e5(u), i});
}

std::string shape_notice(const ProgramState& state, int k)
{
    return shape_handle_name(state, k) + ". " + results_text(state);
}

}  // namespace lumira
