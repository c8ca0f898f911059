// libFuzzer target: bytes → a parameter set the entry checks accept, a drive choice and the four
// display flags → the whole picture (and the construction over it), on the recording canvas
// and on the raster canvas over a client-area image.
//
// Every run either completes or ends in a Fault; nothing else may escape, nothing may crash.
// No NaN or infinity may reach the picture: no drawn text contains "nan" or "inf", and after a
// completed run every value of the analysis, the scales and u_eff is finite. The two canvases
// must agree on the outcome: the canvas only rasterises, it decides nothing. A second redraw
// from the state the first left must end the same way.
#include <fuzzer/FuzzedDataProvider.h>

#include <QGuiApplication>
#include <QImage>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "diagrams/construction.h"
#include "program/program.h"
#include "diagrams/recording_canvas.h"
#include "diagrams/state.h"
#include "model/fault.h"
#include "devices/raster/raster_canvas.h"

namespace {

using namespace lumira;

// Magnitudes worth hitting exactly: the range limits, the smallest values, the drive amplitudes
// where u1·u1 and the powers of the characteristic begin to overflow.
constexpr long double coefficient_specials[] = {
    0.0L, 1e10L, 1e-10L, 1.0L, 0.5L, 2.0L, 5.0L, 0.001L, 8e-5L, 3.2e-5L, 1.28e-5L, 9.999999999e9L,
    LDBL_MIN, LDBL_TRUE_MIN, LDBL_MIN - LDBL_TRUE_MIN, 1e-4000L, 3.0L, 1e5L,
};
constexpr long double u1_specials[] = {
    1e-10L, 1.0L, 5.0L, 1e10L, 1e100L, 1e616L, 1e1000L, 1e1233L, 1e2000L, 1.0908e2466L, 1.0909e2466L,
    1e2466L, 1e2467L, 1e3000L, 1e4000L, LDBL_MAX, 1e4932L, 1.0000000001e-10L,
};

template <std::size_t N>
long double special(FuzzedDataProvider& in, const long double (&table)[N])
{
    return table[in.ConsumeIntegralInRange<std::size_t>(0, N - 1)];
}

// The first byte of a value: bit 0 the sign, bits 1–2 the kind: 0 a value from the table,
// 1 and 2 a binary exponent in the everyday range, 3 one anywhere in the field's range
// (uniform exponents would otherwise almost never leave the subnormal and huge ends).
//
// u0 and c0 … c4: −1e10 … 1e10, zeros of both signs and subnormals included.
long double coefficient(FuzzedDataProvider& in)
{
    const std::uint8_t how = in.ConsumeIntegral<std::uint8_t>();
    const int kind = (how >> 1) & 3;
    long double v;
    if (kind == 0) {
        v = special(in, coefficient_specials);
    } else {
        const auto mantissa = in.ConsumeIntegral<std::uint64_t>();
        const int exponent = kind == 3 ? in.ConsumeIntegralInRange<int>(-16445 - 64, 34)
                                       : in.ConsumeIntegralInRange<int>(-80, 34);
        v = std::ldexp(static_cast<long double>(mantissa), exponent - 64);
        if (v > 1e10L) v = 1e10L;
    }
    return (how & 1) ? -v : v;
}

// u1: 1e-10 ≤ |v| up to the largest finite extended value.
long double amplitude(FuzzedDataProvider& in)
{
    const std::uint8_t how = in.ConsumeIntegral<std::uint8_t>();
    const int kind = (how >> 1) & 3;
    long double v;
    if (kind == 0) {
        v = special(in, u1_specials);
    } else {
        const auto mantissa = in.ConsumeIntegral<std::uint64_t>() | (std::uint64_t{1} << 63);
        const int exponent = kind == 3 ? in.ConsumeIntegralInRange<int>(-34, 16384)
                                       : in.ConsumeIntegralInRange<int>(-34, 80);
        v = std::ldexp(static_cast<long double>(mantissa), exponent - 64);
        if (v < 1e-10L) v = 1e-10L;
    }
    return (how & 1) ? -v : v;
}

struct Input {
    Params model;
    int drive_item = 0;
    DisplayFlags flags;
    bool raster = false;
};

Input decode(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    Input r;
    const std::uint8_t bits = in.ConsumeIntegral<std::uint8_t>();
    r.flags.inverted = bits & 1;
    r.flags.colour_mode = bits & 2;
    r.flags.show_i_curve = bits & 4;
    r.flags.show_char_curve = bits & 8;
    constexpr int items[] = {0, 1, 0, 1, -1, 2, 255, -2147483647 - 1};
    r.drive_item = items[(bits >> 4) & 7];
    r.raster = bits & 0x80;
    r.model.u0 = coefficient(in);
    r.model.u1 = amplitude(in);
    r.model.c0 = coefficient(in);
    r.model.c1 = coefficient(in);
    r.model.c2 = coefficient(in);
    r.model.c3 = coefficient(in);
    r.model.c4 = coefficient(in);
    return r;
}

void describe(const Input& in)
{
    const Params& p = in.model;
    std::fprintf(stderr,
                 "  u0=%.21Lg u1=%.21Lg\n  c0=%.21Lg c1=%.21Lg c2=%.21Lg c3=%.21Lg c4=%.21Lg\n"
                 "  drive_item=%d inverted=%d colour_mode=%d show_i_curve=%d show_char_curve=%d\n",
                 p.u0.value(), p.u1.value(), p.c0.value(), p.c1.value(), p.c2.value(), p.c3.value(),
                 p.c4.value(), in.drive_item, in.flags.inverted, in.flags.colour_mode, in.flags.show_i_curve,
                 in.flags.show_char_curve);
}

[[noreturn]] void fail(const Input& in, const char* what, const std::string& detail = {})
{
    std::fprintf(stderr, "fuzz_picture: %s %s\n", what, detail.c_str());
    describe(in);
    std::abort();
}

// The outcome of one redraw and construction: empty when both completed, else the fault's kind.
using Outcome = std::optional<FaultKind>;

Outcome draw(Canvas& canvas, ProgramState& state)
{
    try {
        draw_picture(canvas, state);
        run_construction(canvas, state, [](int) {});
    } catch (const Fault& f) {
        return f.kind();
    }
    return std::nullopt;
}

ProgramState fresh_state(const Input& in)
{
    ProgramState s;
    s.model = in.model;
    s.drive_item = in.drive_item;
    s.flags = in.flags;
    return s;
}

bool finite(Real r) { return std::isfinite(r.value()); }

void check_finite(const Input& in, const ProgramState& s)
{
    const Fourier& f = s.fourier;
    for (int n = 0; n < 5; ++n)
        if (!finite(f.a_n[n]) || !finite(f.b_n[n]) || !finite(f.amp_n[n]) || !finite(f.phi_n[n]))
            fail(in, "non-finite Fourier coefficient, harmonic", std::to_string(n));
    if (!finite(f.i_eff) || !finite(f.s_app) || !finite(f.p_act) || !finite(f.q_react) ||
        !finite(f.sigma2) || (f.dist_factor && !finite(*f.dist_factor)))
        fail(in, "non-finite characteristic value or power");
    const Scales& sc = s.scales;
    if (!finite(sc.u_min) || !finite(sc.u_max) || !finite(sc.u_lo) || !finite(sc.u_hi) || !finite(sc.i_min) ||
        !finite(sc.i_max) || !finite(sc.i_lo) || !finite(sc.i_hi) || !finite(s.u_eff))
        fail(in, "non-finite scale or u_eff");
}

bool contains_nan_or_inf(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
}

const char* kind_name(const Outcome& o)
{
    if (!o) return "completed";
    switch (*o) {
    case FaultKind::invalid: return "invalid";
    case FaultKind::zero_divide: return "zero_divide";
    case FaultKind::overflow: return "overflow";
    case FaultKind::int_overflow: return "int_overflow";
    case FaultKind::range: return "range";
    }
    return "?";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);  // the raster canvas's font needs it; lives for the run
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Input in = decode(data, size);

    ProgramState recorded = fresh_state(in);
    RecordingCanvas recorder;
    const Outcome outcome = draw(recorder, recorded);
    for (const Op& op : recorder.ops())
        if (contains_nan_or_inf(op.text)) fail(in, "a drawn text shows NaN or infinity:", op.text);
    if (!outcome) check_finite(in, recorded);

    // The window redraws from whatever the last redraw left, a fault's half-written scales
    // included; the next redraw must not depend on them.
    RecordingCanvas again;
    const Outcome second = draw(again, recorded);
    if (second != outcome || again.ops().size() != recorder.ops().size())
        fail(in, "a second redraw from the state the first one left ends otherwise:",
             std::string(kind_name(second)) + " / " + kind_name(outcome) + ", " +
                 std::to_string(again.ops().size()) + " / " + std::to_string(recorder.ops().size()) + " operations");
    static const bool verbose = std::getenv("FUZZ_PICTURE_VERBOSE") != nullptr;
    if (verbose) {
        std::fprintf(stderr, "fuzz_picture: %s, %zu operations\n", kind_name(outcome), recorder.ops().size());
        describe(in);
    }

    if (in.raster) {
        static QImage image = make_client_image();
        image.fill(Qt::white);
        ProgramState rastered = fresh_state(in);
        Outcome raster_outcome;
        {
            RasterCanvas canvas(image);
            raster_outcome = draw(canvas, rastered);
        }
        if (raster_outcome != outcome)
            fail(in, "the raster canvas ends otherwise than the recording canvas:",
                 std::string(kind_name(raster_outcome)) + " / " + kind_name(outcome));
    }
    return 0;
}
