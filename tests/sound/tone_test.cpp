// The tone's samples straight from the core: level, fades, equal loudness of the comparison
// tone, silence where there is nothing to hear, and the WAV bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/fourier.h"
#include "sound/tone.h"

namespace lumira {
namespace {

double largest_magnitude(const std::vector<double>& s, std::size_t from, std::size_t to)
{
    double m = 0.0;
    for (std::size_t k = from; k < to; ++k) m = std::max(m, std::abs(s[k]));
    return m;
}

// RMS over 11 whole periods (2400 samples) from sample `from`.
double rms_of_periods(const std::vector<double>& s, std::size_t from)
{
    double sum = 0.0;
    for (std::size_t k = from; k < from + 2400; ++k) sum += s[k] * s[k];
    return std::sqrt(sum / 2400.0);
}

TEST(Tone, PeaksAtHalfScaleBetweenSilentFadedEnds)
{
    for (const int drive : {0, 1}) {
        const std::vector<double> s = tone_samples(Params{}, drive, ToneKind::current);
        ASSERT_EQ(s.size(), std::size_t(tone_length));
        EXPECT_DOUBLE_EQ(largest_magnitude(s, tone_fade, tone_length - tone_fade), tone_peak) << drive;
        EXPECT_EQ(s.front(), 0.0);
        EXPECT_EQ(s.back(), 0.0);
        // The fade starts softly: the first 10 samples stay below 1 % of the steady level.
        EXPECT_LT(largest_magnitude(s, 0, 10), 0.01 * largest_magnitude(s, 24000, 26400));
        // No DC part: the mean over whole periods vanishes.
        double mean = 0.0;
        for (std::size_t k = 24000; k < 26400; ++k) mean += s[k];
        EXPECT_NEAR(mean / 2400.0, 0.0, 1e-12);
    }
}

TEST(Tone, TheFundamentalAloneIsEquallyLoudAndSinusoidal)
{
    Params p;
    p.u0 = 0.5L;
    p.c3 = 2e-3L;  // a strongly distorted current
    for (const int drive : {0, 1}) {
        const std::vector<double> full = tone_samples(p, drive, ToneKind::current);
        const std::vector<double> pure = tone_samples(p, drive, ToneKind::fundamental);
        EXPECT_NEAR(rms_of_periods(pure, 48000), rms_of_periods(full, 48000), 1e-9);
        EXPECT_GT(std::abs(largest_magnitude(pure, 48000, 50400) - tone_peak), 0.01);  // so not just a copy
        // A sine's peak is √2 times its RMS.
        EXPECT_NEAR(largest_magnitude(pure, 48000, 50400), std::sqrt(2.0) * rms_of_periods(pure, 48000), 1e-6);
    }
}

TEST(Tone, IsSilentWhereThereIsNothingToHear)
{
    Params no_ac;
    no_ac.c1 = no_ac.c2 = no_ac.c3 = no_ac.c4 = 0.0L;
    Params no_fundamental;  // i = u² about u0 = 0: harmonic 2 only
    no_fundamental.u0 = 0.0L;
    no_fundamental.c1 = no_fundamental.c3 = no_fundamental.c4 = 0.0L;
    const struct {
        Params p;
        ToneKind kind;
        bool silent;
    } cases[] = {
        {no_ac, ToneKind::current, true},
        {no_ac, ToneKind::fundamental, true},
        {no_fundamental, ToneKind::current, false},
        {no_fundamental, ToneKind::fundamental, true},
    };
    for (const auto& c : cases) {
        const std::vector<double> s = tone_samples(c.p, 0, c.kind);
        EXPECT_EQ(largest_magnitude(s, 0, s.size()) == 0.0, c.silent);
    }
}

TEST(Tone, ComputesHugeCurrentsWithoutOverflow)
{
    Params p;
    p.u1 = 1e10L;
    p.c4 = 1e300L;  // i ~ 1e340 A: beyond a double, within the analysis
    const std::vector<double> s = tone_samples(p, 0, ToneKind::current);
    EXPECT_DOUBLE_EQ(largest_magnitude(s, 0, s.size()), tone_peak);
}

TEST(Tone, SixteenBitSamplesAndTheWavFile)
{
    const std::vector<std::int16_t> pcm = pcm16({0.0, 0.5, -0.5, 1.0, -1.0, 2.0, 1.5e-5, -1.6e-5});
    EXPECT_EQ(pcm, (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, 32767, 0, -1}));
    const std::string wav = wav_file({1, -2}, 8000);
    const std::string expected("RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0"
                               "data\x04\0\0\0\x01\0\xfe\xff",
                               48);
    EXPECT_EQ(wav, expected);
}

}  // namespace
}  // namespace lumira
