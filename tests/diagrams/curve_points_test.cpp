#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "diagrams/characteristic.h"
#include "diagrams/curve_points.h"
#include "diagrams/sample_phases.h"
#include "diagrams/scales.h"
#include "diagrams/spectrum.h"
#include "diagrams/time_diagrams.h"
#include "drawing_fixture.h"
#include "model/fourier.h"

namespace lumira {
namespace {

// The state with the scales its characteristic sets.
ProgramState scaled(const Params& p, int drive_item)
{
    ProgramState s = test::ready_state([&](ProgramState& st) {
        st.model = p;
        st.drive_item = drive_item;
    });
    RecordingCanvas canvas;
    try {
        draw_characteristic(canvas, s);
    } catch (const Fault&) {
        // The curve off every pixel range: the scales are set before it.
    }
    return s;
}

struct Case {
    const char* name;
    Params p;
    bool in_double;  // the points come from double; else the checked path draws them
    bool spectrum_too = true;  // and the spectrum's rows (a curve at all to scale)
};

Params params(long double u0, long double u1, long double c0, long double c1, long double c2, long double c3, long double c4)
{
    return Params{u0, u1, c0, c1, c2, c3, c4};
}

const Case cases[] = {
    {"defaults", Params{}, true},
    {"negative amplitude", params(2, -5, 0.001L, 0.001L, 8e-5L, 3.2e-5L, 1.28e-5L), true},
    {"drive beside zero", params(-30, 0.5L, 0, 1e-3L, 0, 0, 0), true},
    {"steep quartic", params(0, 1e4L, 1, -1, 1e-2L, 1e-6L, 1e-9L), true},
    {"all coefficients zero", params(2, 5, 0, 0, 0, 0, 0), true, false},
    {"tiny currents", params(1, 1, 1e-200L, 1e-201L, 0, 0, 0), true},
    {"large voltages", params(1e10L, 1e10L, 0, 1, 0, 0, 1e-30L), true},
    {"narrow drive far from zero", params(1e10L, 1e-10L, 0, 1, 0, 0, 0), true},
    // The current's range is a hundred-trillionth of its terms (1 − u about u = 1): Horner's
    // rounding in double is pixels of that scale.
    {"terms cancelling", params(1, 1e-14L, 1, -1, 0, 0, 0), false},
    // Beyond double's range: an extended value, so the checked path decides (and faults).
    {"beyond double", params(2, 5, 1e-3L, 1e-3L, 0, 0, 1e400L), false},
    {"below double's normals", params(2, 5, 1e-310L, 1e-310L, 0, 0, 0), false},
};

TEST(CurvePoints, WithinAPixelOfTheCheckedPointsOrLeftToThem)
{
    for (const Case& c : cases) {
        for (int drive = 0; drive <= 1; ++drive) {
            SCOPED_TRACE(std::string(c.name) + (drive ? ", cosine" : ", sine"));
            const ProgramState s = scaled(c.p, drive);
            const auto characteristic = characteristic_points(c.p, s.scales, s.layout);
            const auto time = time_curve_points(c.p, drive, s.scales, s.layout);
            ASSERT_EQ(characteristic.has_value(), c.in_double);
            ASSERT_EQ(time.has_value(), c.in_double);
            if (!c.in_double) continue;
            const Real range = s.scales.u_hi - s.scales.u_lo;
            int differing = 0;
            for (int m = 0; m <= period_samples; ++m) {
                const Real u = Real(m) / 320.0L * range + s.scales.u_lo;
                const Real v = sample_voltage(c.p, drive, m);
                const int want[4] = {x_of_u(s.scales, s.layout, u), y_of_i(s.scales, s.layout, i_of_u(c.p, u)),
                                     x_of_u(s.scales, s.layout, v), y_of_i(s.scales, s.layout, i_of_u(c.p, v))};
                const int got[4] = {characteristic->x[m], characteristic->y[m], time->x[m], time->y[m]};
                for (int k = 0; k < 4; ++k) {
                    EXPECT_LE(std::abs(got[k] - want[k]), 1) << "point " << m << ", coordinate " << k;
                    differing += got[k] != want[k];
                }
            }
            EXPECT_LE(differing, 8);  // a tie now and then, never a curve shifted
        }
    }
}

// The spectrum's rows as its checked path computes them: the samples, their range with 0, and
// bottom − R((v − lo) / span · height).
std::array<std::array<int, period_samples + 1>, 7> checked_spectrum_rows(const Params& p, int drive, const Fourier& f,
                                                                         int bottom, int height, int& zero)
{
    std::array<std::array<Real, period_samples + 1>, 7> v;
    Real lo = 0, hi = 0;
    for (int l = 0; l <= period_samples; ++l) {
        Real sum = 0;
        for (int n = 0; n <= 4; ++n) {
            v[n][l] = harmonic(f, n, sample_phase(l));
            sum = n == 0 ? v[0][l] : sum + v[n][l];
        }
        v[5][l] = sum;
        v[6][l] = i_of_u(p, sample_voltage(p, drive, l));
        for (int k = 0; k < 7; ++k) {
            lo = v[k][l] < lo ? v[k][l] : lo;
            hi = v[k][l] > hi ? v[k][l] : hi;
        }
    }
    if (hi == lo) hi = lo + 1.0L;
    const Real span = hi - lo;
    const auto row = [&](Real value) { return anchor_minus(bottom, (value - lo) / span * Real(height)); };
    zero = row(0.0L);
    std::array<std::array<int, period_samples + 1>, 7> out;
    for (int k = 0; k < 7; ++k)
        for (int l = 0; l <= period_samples; ++l) out[k][l] = row(v[k][l]);
    return out;
}

TEST(CurvePoints, SpectrumRowsWithinAPixelOfTheCheckedOnesOrLeftToThem)
{
    const int bottom = 540, height = 240;
    for (const Case& c : cases) {
        for (int drive = 0; drive <= 1; ++drive) {
            SCOPED_TRACE(std::string(c.name) + (drive ? ", cosine" : ", sine"));
            Fourier f;
            try {
                fourier_series(c.p, drive, f);
            } catch (const Fault&) {
                continue;  // no analysis, no spectrum
            }
            const auto rows = spectrum_rows(c.p, drive, f, bottom, height);
            // The curves' range holds the current, so its cancelling and double's limits
            // leave the spectrum to the checked path as well.
            ASSERT_EQ(rows.has_value(), c.in_double && c.spectrum_too);
            if (!rows) continue;
            int zero = 0;
            const auto want = checked_spectrum_rows(c.p, drive, f, bottom, height, zero);
            EXPECT_LE(std::abs(rows->zero - zero), 1);
            int differing = 0;
            for (int k = 0; k < 7; ++k)
                for (int l = 0; l <= period_samples; ++l) {
                    EXPECT_LE(std::abs(rows->curves[k][l] - want[k][l]), 1) << "curve " << k << ", sample " << l;
                    differing += rows->curves[k][l] != want[k][l];
                }
            EXPECT_LE(differing, 20);
        }
    }
}

}  // namespace
}  // namespace lumira
