// The fixed sample phases of one period, φ_l = l·π/160 (l = 0 … 320), as the time diagrams and
// the spectrum sample it, with the sine and cosine of φ_l and of the harmonics' angles n·φ_l.
//
// They depend on nothing the user sets, so each is computed once, by the very operations the
// drawing procedures used to repeat (the same values to the last bit). In the browser every
// sinl and cosl is a long binary128 soft-float routine: a step with the spectrum open needed
// some 3500 of them, a fifth of its time.
#pragma once

#include <array>

#include "model/real.h"

namespace lumira {

inline constexpr int period_samples = 320;

// Phase of sample l of 320 per period: l·π first, then divided by 160.
inline Real sample_phase(int l) { return Real(l) * pi / 160.0L; }

// sin and cos of n·φ_l for n = 1 … 4 (index 0 unused): angle n·φ_l as Real(n)·φ_l.
struct SampleTrig {
    std::array<std::array<Real, period_samples + 1>, 5> sin, cos;
};

// The table of n = 1 alone (the drive's samples); the harmonics' ones only for the spectrum,
// so that the main picture never pays for them.
inline const SampleTrig& sample_trig(int harmonics)
{
    auto make = [](int top) {
        SampleTrig t{};
        for (int l = 0; l <= period_samples; ++l) {
            const Real phase = sample_phase(l);
            for (int n = 1; n <= top; ++n) {
                const Real angle = Real(n) * phase;
                t.sin[n][l] = sin(angle);
                t.cos[n][l] = cos(angle);
            }
        }
        return t;
    };
    static const SampleTrig drive = make(1);
    if (harmonics <= 1) return drive;
    static const SampleTrig all = make(4);
    return all;
}

}  // namespace lumira
