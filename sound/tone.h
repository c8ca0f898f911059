// i(t) as a tone to listen to: the fundamental at 220 Hz with its harmonics, computed from the
// closed-form Fourier coefficients, so the tone is exact and periodic. No toolkit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/params.h"

namespace lumira {

inline constexpr int tone_rate = 48000;           // samples per second
inline constexpr int tone_frequency = 220;        // Hz, the fundamental
inline constexpr int tone_length = 2 * tone_rate; // 2 s
inline constexpr int tone_fade = tone_rate / 100; // 10 ms in and out, against clicks
inline constexpr double tone_peak = 0.5;          // of full scale: loud enough, never harsh

enum class ToneKind {
    current,      // the AC part of i(t), its peak at tone_peak
    fundamental,  // harmonic 1 alone, at the RMS of the AC part, for comparison
};

// The tone's samples, −1 … 1, tone_length of them. Silence when i(t) has no AC part. A fault of
// the analysis propagates.
std::vector<double> tone_samples(const Params& p, int drive_item, ToneKind kind);

// Samples −1 … 1 as 16-bit PCM (×32767, rounded to nearest, clamped).
std::vector<std::int16_t> pcm16(const std::vector<double>& samples);

// A whole WAV file (RIFF, PCM, 16 bit, mono) of the samples at `rate`.
std::string wav_file(const std::vector<std::int16_t>& samples, int rate);

}  // namespace lumira
