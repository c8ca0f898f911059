#include "sound/tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "model/fourier.h"

namespace lumira {

namespace {

// Harmonics 1 … 4 as (cosine, sine) coefficients, scaled by the largest amplitude so that any
// current the analysis can give fits into a double (the level is set afterwards anyway).
struct Harmonics {
    double a[5]{};
    double b[5]{};
};

Harmonics scaled_harmonics(const Params& p, int drive_item, ToneKind kind)
{
    Fourier f;
    fourier_series(p, drive_item, f);
    Harmonics h;
    Real largest = 0.0L;
    for (int n = 1; n <= 4; ++n) largest = std::max(largest, f.amp_n[n]);
    if (largest == Real(0)) return h;
    Real sum_squares = 0.0L;
    for (int n = 1; n <= 4; ++n) {
        const Real a = f.a_n[n] / largest, b = f.b_n[n] / largest;
        h.a[n] = static_cast<double>(a.value());
        h.b[n] = static_cast<double>(b.value());
        sum_squares = sum_squares + a * a + b * b;
    }
    if (kind == ToneKind::fundamental) {
        // Harmonic 1 in its own phase, its amplitude the AC part's RMS times √2.
        const Real a1 = f.a_n[1] / largest, b1 = f.b_n[1] / largest;
        const Real amp1 = sqrt(a1 * a1 + b1 * b1);
        for (int n = 2; n <= 4; ++n) h.a[n] = h.b[n] = 0.0;
        if (amp1 == Real(0)) return Harmonics{};  // no fundamental: nothing to compare with
        const double gain = static_cast<double>((sqrt(sum_squares) / amp1).value());
        h.a[1] *= gain;
        h.b[1] *= gain;
    }
    return h;
}

// The AC part at sample k. The phase is taken modulo one period of the fundamental in whole
// samples' worth (k·f mod rate), so every period is computed alike and exactly.
double ac_value(const Harmonics& h, int k)
{
    const long long step = static_cast<long long>(k) * tone_frequency % tone_rate;
    const double x = 2.0 * std::numbers::pi * static_cast<double>(step) / tone_rate;
    double v = 0.0;
    for (int n = 1; n <= 4; ++n) v += h.a[n] * std::cos(n * x) + h.b[n] * std::sin(n * x);
    return v;
}

}  // namespace

std::vector<double> tone_samples(const Params& p, int drive_item, ToneKind kind)
{
    std::vector<double> out(tone_length, 0.0);
    const Harmonics current = scaled_harmonics(p, drive_item, ToneKind::current);
    // Every phase the samples reach lies in the first rate / gcd(rate, f) samples (2400).
    constexpr int cycle = tone_rate / std::gcd(tone_rate, tone_frequency);
    double peak = 0.0;
    for (int k = 0; k < cycle; ++k) peak = std::max(peak, std::abs(ac_value(current, k)));
    if (peak == 0.0) return out;
    const double gain = tone_peak / peak;  // the same for both kinds: equal RMS

    const Harmonics h = kind == ToneKind::current ? current : scaled_harmonics(p, drive_item, kind);
    for (int k = 0; k < tone_length; ++k) {
        // A raised-cosine fade in and out.
        const int edge = std::min(k, tone_length - 1 - k);
        const double fade =
            edge >= tone_fade ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * edge / tone_fade);
        out[k] = gain * fade * ac_value(h, k);
    }
    return out;
}

std::vector<std::int16_t> pcm16(const std::vector<double>& samples)
{
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t k = 0; k < samples.size(); ++k)
        out[k] = static_cast<std::int16_t>(std::lround(std::clamp(samples[k], -1.0, 1.0) * 32767.0));
    return out;
}

namespace {

void put_le(std::string& out, std::uint32_t value, int bytes)
{
    for (int k = 0; k < bytes; ++k) out += static_cast<char>((value >> (8 * k)) & 0xFF);
}

}  // namespace

std::string wav_file(const std::vector<std::int16_t>& samples, int rate)
{
    const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + data_bytes);
    out += "RIFF";
    put_le(out, 36 + data_bytes, 4);
    out += "WAVEfmt ";
    put_le(out, 16, 4);                                    // size of the format chunk
    put_le(out, 1, 2);                                     // PCM
    put_le(out, 1, 2);                                     // mono
    put_le(out, static_cast<std::uint32_t>(rate), 4);      // samples per second
    put_le(out, static_cast<std::uint32_t>(rate) * 2, 4);  // bytes per second
    put_le(out, 2, 2);                                     // bytes per frame
    put_le(out, 16, 2);                                    // bits per sample
    out += "data";
    put_le(out, data_bytes, 4);
    for (const std::int16_t s : samples) put_le(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

}  // namespace lumira
