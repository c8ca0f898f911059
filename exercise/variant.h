// Exercise variants for teachers: whole states drawn reproducibly from a seed and a number,
// each one checked before it is handed out. No Qt: lumira-cli, the window and the page share it.
//
// The k-th variant of seed S (k = 1 … N) comes from std::mt19937_64 seeded with
// splitmix64(S) ^ k, using the engine's raw 64-bit outputs only (its sequence is fixed by the
// standard, unlike the distributions'). Each attempt takes eight outputs in this order: the
// drive, then u0, u1, c0 … c4; a fixed value or a fixed drive still takes its output, so that
// fixing one value leaves the others as they were. An output x becomes u = (x >> 11) · 2^-53
// in [0, 1) and the value from + u · (to − from), rounded to the settings' significant digits.
// A mixed drive is sine when the top bit of its output is clear. An attempt that fails a check
// is followed by the next eight outputs, at most max_attempts times.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/display_flags.h"
#include "model/entry_check.h"
#include "model/params.h"

namespace lumira::exercise {

inline constexpr int max_count = 1000;
inline constexpr int max_attempts = 1000;
inline constexpr int min_digits = 1;
inline constexpr int max_digits = 6;
// A sheet run's settings unless the teacher says otherwise (lumira-cli sheets, the window's
// dialog, the page's variant link).
// Every value within ± this many percent of the base.
inline constexpr long double default_spread_percent = 20.0L;
inline constexpr int default_digits = 2;
// The distortion factor band in percent.
inline constexpr long double default_band_from_percent = 1.0L;
inline constexpr long double default_band_to_percent = 60.0L;
// The answers' relative tolerance in percent.
inline constexpr long double default_tolerance_percent = 1.0L;

// One parameter's range. A fixed value (from == to, given as one text) keeps its text as given.
struct Range {
    Real from = 0;
    Real to = 0;
    std::optional<std::string> fixed_text;  // set: the value is not drawn
};

enum class DriveChoice { sine, cosine, mixed };

struct Settings {
    std::array<Range, 7> ranges;  // in field order u0, u1, c0 … c4
    DriveChoice drive = DriveChoice::sine;
    int digits = default_digits;
    Real band_from = default_band_from_percent / 100.0L;  // distortion factor band, as fractions
    Real band_to = default_band_to_percent / 100.0L;
    int count = 1;
};

// A refusal: the whole message, "\r" breaking lines as in the entry messages.
struct Refusal {
    std::string message;
};

// The range a text gives for `field`: "VALUE" (fixed) or "FROM..TO"; every number (a fraction
// too) goes through the field's entry check, whose message a refused one gets. An empty text
// or side and from > to are refused. A fraction's 5/0 throws its Fault as the entry check does.
std::variant<Range, Refusal> parse_range(Field field, std::string_view text);

// Every parameter drawn within ± percent of `base` (a fixed value when percent is 0), the
// drive fixed to the base's.
Settings settings_around(const Params& base, int drive_item, Real percent);

// Nothing when the settings are usable; else why not (count, digits, band).
std::optional<Refusal> check_settings(const Settings& s);

// `value` with `digits` significant digits as a short text the entry check accepts
// ("0.0012", "3.2e-05", "-1.5"); the point is always ".".
std::string nice_text(Real value, int digits);

struct Variant {
    std::uint64_t seed = 0;
    int k = 1;                           // 1 … N
    std::array<std::string, 7> texts;    // the seven values as entry texts, field order
    Params params;                       // their accepted values
    int drive_item = 0;                  // 0 sine, 1 cosine
    DisplayFlags flags;                  // the defaults
    int attempts = 1;                    // draws it took
};

// The engine's seed for variant k of `seed`.
std::uint64_t variant_stream_seed(std::uint64_t seed, int k);

// Variant k of `seed`, checked: every value accepted by its entry check, the analysis without
// a fault, the distortion factor defined and within the band. Settings are checked first.
std::variant<Variant, Refusal> draw_variant(const Settings& s, std::uint64_t seed, int k);

// Variants 1 … s.count; the first refusal ends the run.
std::variant<std::vector<Variant>, Refusal> draw_variants(const Settings& s, std::uint64_t seed);

}  // namespace lumira::exercise
