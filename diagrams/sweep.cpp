/*
 * Steps one parameter of a state through evenly spaced points and works out the chosen results at
 * these points, as numbers for a view or as printed texts for CSV and JSON. check_sweep_range
 * turns the typed ends into values, and SweepSteps derives each point's decimal text from them in
 * integer arithmetic. That text then goes through check_entry like a typed entry, and the accepted
 * value is put into a copy of the state for analyse_point. compute_sweep keeps numbers and
 * extremes, while sweep_point_texts feeds the two exports. A refused text or a faulting analysis
 * leaves a gap and the sweep goes on.
 */
#include "sweep.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include <boost/multiprecision/cpp_int.hpp>

#include "diagrams/text_builder.h"
#include "language/entry_refusal.h"
#include "language/texts.h"
#include "model/fault.h"
#include "model/number_format.h"
#include "model/number_notation.h"

namespace lumira {

namespace {

using BigInt = boost::multiprecision::cpp_int;
using Wide = __int128;

// A decimal: digits · 10^exponent.
struct SweepDecimal {
    // Signed: the sign of the whole decimal sits here. −0.025 is digits −25 with exponent −3.
    BigInt digits;
    int exponent = 0;
};

// The stored value's decimal as typed (its shortest text that reads back, as the files keep it).
SweepDecimal sweep_decimal_of(Real v)
{
    const std::string s = format_shortest(v);
    SweepDecimal d;
    std::size_t k = s[0] == '-' ? 1 : 0;
    // Reads the mantissa as one integer, ignoring the point; the loop stops at the 'e' or at the
    // end of the text.
    for (; k < s.size() && s[k] != 'e'; ++k) {
        if (s[k] == '.') continue;
        d.digits = d.digits * 10 + (s[k] - '0');
        // Digits after the point lower the exponent. Without a point find returns npos, which is
        // never below k, so a whole number keeps exponent 0.
        if (s.find('.') < k) --d.exponent;
    }
    // What follows the 'e' is added to the count from the point: 1.5e-07 gives digits 15 and
    // exponent −1 − 7 = −8.
    if (k < s.size()) d.exponent += std::stoi(s.substr(k + 1));
    if (s[0] == '-') d.digits = -d.digits;
    return d;
}

// Unsigned digits and a decimal exponent as a text the fields read: positional where the
// first digit's power of ten is −5 … 15 (0.0001, 2.5, 1500), else d.ddde±XX as files write
// numbers; trailing zeros dropped, a zero without sign.
std::string sweep_decimal_text(bool negative, std::string digits, int exponent)
{
    // Leading zeros do occur: sweep_quotient_text passes 1/40 as "0025" with exponent −3. Dropping
    // them keeps the value, because the exponent belongs to the last digit.
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return "0";
    digits.erase(0, first);
    // A dropped trailing zero moves into the exponent, so the value stays: "1500" with exponent 0
    // becomes "15" with exponent 2. One digit is always left.
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    const int lead = exponent + static_cast<int>(digits.size()) - 1;  // power of ten of the first digit
    std::string out = negative ? "-" : "";
    if (lead >= -5 && lead <= 15) {
        if (exponent >= 0) return out + digits + std::string(static_cast<std::size_t>(exponent), '0');
        // The number of digits before the point, zero or negative for values below 1. "25" with
        // exponent −1 gives 1 and so 2.5; with exponent −3 it gives −1, so one zero follows the
        // point: 0.025.
        const int before = static_cast<int>(digits.size()) + exponent;
        if (before > 0) return out + digits.substr(0, before) + "." + digits.substr(before);
        return out + "0." + std::string(static_cast<std::size_t>(-before), '0') + digits;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    // The exponent gets at least two digits and its sign is written separately: "15" with exponent
    // −8 has lead −7 and becomes 1.5e-07.
    std::string power = std::to_string(lead < 0 ? -lead : lead);
    if (power.size() < 2) power.insert(0, "0");
    return out + "e" + (lead < 0 ? "-" : "+") + power;
}

// Splits off the sign first, since str() of a negative integer would put a minus among the digits
// the other overload takes as unsigned.
std::string sweep_decimal_text(const SweepDecimal& d)
{
    const bool negative = d.digits < 0;
    return sweep_decimal_text(negative, (negative ? BigInt(-d.digits) : d.digits).str(), d.exponent);
}

// The standard library has no to_string for 128-bit integers. The digits are filled in from the
// end of the buffer; 2^128 has 39 of them, so 48 places are enough. Zero needs its own answer
// because the loop would write nothing.
std::string sweep_unsigned_text(unsigned __int128 v)
{
    if (v == 0) return "0";
    char buffer[48];
    int k = 48;
    while (v != 0) {
        buffer[--k] = static_cast<char>('0' + static_cast<int>(v % 10));
        v /= 10;
    }
    return std::string(buffer + k, buffer + 48);
}
std::string sweep_unsigned_text(const BigInt& v) { return v.str(); }

// The limit ends the division of the remainder only; a whole part with more digits than this is
// written in full.
constexpr int step_digits = 20;

// num / den · 10^exponent as sweep_decimal_text writes it, at most step_digits significant digits
// (rounded half away from zero beyond them); den > 0 fits in 63 bits.
template <class Int>
std::string sweep_quotient_text(Int num, long long den, int exponent)
{
    // The division runs on the magnitude, because % on a negative number would give a negative
    // remainder and wrong digits below. The sign is handed on to sweep_decimal_text.
    const bool negative = num < 0;
    if (negative) num = -num;
    const Int whole = num / den;
    long long rest = static_cast<long long>(num % den);
    std::string digits;
    if constexpr (std::is_same_v<Int, Wide>)
        digits = sweep_unsigned_text(static_cast<unsigned __int128>(whole));
    else
        digits = sweep_unsigned_text(whole);
    // A whole part of 0 is not a significant digit, so a small quotient still gets its full number
    // of digits.
    int significant = digits == "0" ? 0 : static_cast<int>(digits.size());
    int places = 0;
    // Long division, one decimal place a turn, until it comes out even or the limit is reached.
    // The middle of 0.1 … 0.2 in three points is 3 / 2 with exponent −1: whole part 1, rest 1,
    // next digit 5, so "15" with exponent −2, which is 0.15.
    while (rest != 0 && (significant < step_digits)) {
        // rest < den ≤ max_sweep_points, so rest · 10 fits 64 bits.
        const unsigned long long r = static_cast<unsigned long long>(rest) * 10;
        const int digit = static_cast<int>(r / static_cast<unsigned long long>(den));
        rest = static_cast<long long>(r % static_cast<unsigned long long>(den));
        digits += static_cast<char>('0' + digit);
        ++places;
        // Zeros ahead of the first other digit are not counted, though they do count as places:
        // 1/40 has three places and two significant digits.
        if (significant > 0 || digit != 0) ++significant;
    }
    // A rest is left only when the limit cut the division off. For 2/3 the rest is 2 after twenty
    // sixes, and 2 · 2 ≥ 3 raises the last one to 7.
    if (rest != 0 && static_cast<Wide>(rest) * 2 >= den) {  // half away from zero
        // The carry runs back over nines, turning them into zeros, and raises the digit before
        // them. If there were only nines, a 1 goes in front; places stays the same, so the value
        // is still right.
        std::size_t k = digits.size();
        while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
        if (k == 0)
            digits.insert(0, 1, '1');
        else
            ++digits[k - 1];
    }
    // The digits now end places further right than the whole part did, which lowers the exponent
    // by as much.
    return sweep_decimal_text(negative, std::move(digits), exponent - places);
}

// The harmonic rows' label "A [ n ] / A": the name before " / ", the unit after it.
std::pair<std::string, std::string> sweep_split_heading(const std::string& label)
{
    // The last " / " counts, so a slash inside the name stays with the name.
    const std::size_t slash = label.rfind(" / ");
    if (slash == std::string::npos) return {label, ""};
    return {label.substr(0, slash), label.substr(slash + 3)};
}

// Cuts at the first " = " and then at the first " :", so "P0 = Uo · I0 = " gives "P0" and "λ = P /
// S = " gives "λ". Spaces at both ends and colons at the end go as well.
std::string sweep_trimmed(std::string s)
{
    // A label's punctuation: "Klirrfaktor : ", "P0 = Uo · I0 = ", "λ = P / S = ".
    const std::size_t equals = s.find(" = ");
    if (equals != std::string::npos) s.erase(equals);
    const std::size_t colon = s.find(" :");
    if (colon != std::string::npos) s.erase(colon);
    while (!s.empty() && (s.back() == ' ' || s.back() == ':')) s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    return s;
}

// On a log scale this result is taken from the level_db row instead, in value and in text, and its
// unit changes to match. Other results keep their own row.
bool sweep_is_amplitude(const SweepResult& r) { return r.key == ResultKey::amp; }

// Indexed by the value of Field, so the order must be that of Field, of parameter_names and
// parameter_units, and of the values arrays in sweep_csv_head and sweep_json.
constexpr std::array<std::string_view, 7> sweep_parameter_ids = {"u0", "u1", "c0", "c1", "c2", "c3", "c4"};

std::string sweep_drive_id(int drive_item) { return is_sine_drive(drive_item) ? "sin" : "cos"; }

// A printed text as a spreadsheet of the language reads it (1,2346E-03), or as it is.
std::string sweep_csv_number(const std::string& text, CsvForm form)
{
    return form == CsvForm::machine ? text : format_in_notation(text, spreadsheet_notation());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The results offered.

std::vector<SweepResult> offered_sweep_results()
{
    std::vector<SweepResult> out;
    for (const ResultRow& row : result_rows()) {
        // A row without a json_key would have no id. Leaving it out here also keeps
        // sweep_result_of_id from finding it.
        if (row.json_key.empty()) continue;
        if (!has_harmonics(row)) {
            out.push_back({row.key, single_value});
            continue;
        }
        // One entry for each order, from the row's own first harmonic up to 4.
        for (int n = row.first_harmonic; n <= 4; ++n) out.push_back({row.key, n});
    }
    return out;
}

std::vector<SweepResult> default_sweep_results()
{
    return {{ResultKey::distortion, single_value}, {ResultKey::amp, 1}, {ResultKey::amp, 2}, {ResultKey::amp, 3}, {ResultKey::amp, 4}};
}

// The text sweep_result_of_id compares against, so a changed json_key also changes which lists are
// accepted. The log choice is not part of it: the CSV head appends ":log" and the JSON has a
// separate "scale".
std::string sweep_result_id(const SweepResult& r)
{
    std::string id(result_row(r.key).json_key);
    if (r.n != single_value) id += std::to_string(r.n);
    return id;
}

std::optional<SweepResult> sweep_result_of_id(std::string_view id)
{
    for (const SweepResult& r : offered_sweep_results())
        if (sweep_result_id(r) == id) return r;
    return std::nullopt;
}

// Reads ids separated by commas, each with an optional ":log". One unknown item refuses the whole
// list, and so does an empty one, as in an empty list or after a trailing comma, since no offered
// id is empty. Order and repeated items are kept.
std::optional<std::vector<SweepResult>> sweep_results_of_list(std::string_view list)
{
    std::vector<SweepResult> out;
    while (true) {
        const std::size_t comma = list.find(',');
        // Without a comma the count is npos, and substr then takes the rest of the list as the
        // last item.
        std::string_view item = list.substr(0, comma);
        bool log = false;
        if (item.size() > 4 && item.substr(item.size() - 4) == ":log") {
            log = true;
            item.remove_suffix(4);
        }
        std::optional<SweepResult> r = sweep_result_of_id(item);
        if (!r) return std::nullopt;
        r->log = log;
        out.push_back(*r);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return out;
}

std::string sweep_result_name(const SweepResult& r)
{
    const ResultRow& row = result_row(r.key);
    // Tested before the harmonics case, because this row's name comes from result_label for the
    // order r.n and not from a heading with a unit in it.
    if (row.key == ResultKey::ac_share) return sweep_trimmed(result_label(row, r.n));
    if (has_harmonics(row)) {
        std::string name = sweep_split_heading(std::string(row.label)).first;
        // Puts the order in place of the letter between two spaces: for n = 2 the label "A [ n ] /
        // A" is first split to "A [ n ]" and then becomes "A [ 2 ]".
        const std::size_t n = name.find(" n ");
        if (n != std::string::npos) name.replace(n + 1, 1, std::to_string(r.n));
        return name;
    }
    if (row.label.empty()) return std::string(row.json_key);
    return sweep_trimmed(std::string(row.label));
}

std::string sweep_result_unit(const SweepResult& r)
{
    const ResultRow& row = result_row(r.key);
    if (r.log && sweep_is_amplitude(r)) return std::string(texts::spectrum_db_unit);
    // Harmonic rows carry their unit in the label, "A" in "A [ n ] / A". ac_share is the exception
    // and uses the row's unit like the single values.
    if (has_harmonics(row) && row.key != ResultKey::ac_share) return sweep_split_heading(std::string(row.label)).second;
    return sweep_trimmed(std::string(row.unit));
}

std::string_view sweep_parameter_id(Field f) { return sweep_parameter_ids[static_cast<std::size_t>(f)]; }

std::optional<Field> sweep_parameter_of_id(std::string_view id)
{
    for (std::size_t k = 0; k < sweep_parameter_ids.size(); ++k)
        if (sweep_parameter_ids[k] == id) return static_cast<Field>(k);
    return std::nullopt;
}

std::string_view sweep_parameter_name(Field f) { return parameter_names[static_cast<std::size_t>(f)]; }
std::string_view sweep_parameter_unit(Field f) { return parameter_units[static_cast<std::size_t>(f)]; }

// ---------------------------------------------------------------------------------------------
// The range.

SweepRange default_sweep_range(Field over, const Params& p, int points)
{
    // Multiplies the decimal digits rather than the binary value, so the ends come out as round as
    // the entry: 0.025 times −2 is −50 with exponent −3, written "-0.05".
    const auto times = [](Real v, int k) {
        SweepDecimal d = sweep_decimal_of(v);
        d.digits *= k;
        return sweep_decimal_text(d);
    };
    SweepRange r;
    r.over = over;
    r.points = points;
    // p is const, while parameter_of is also used to assign through its result, so it is given a
    // copy.
    Params copy = p;
    const Real value = parameter_of(copy, over);
    // The range for U0 depends on the size of U1 and not on U0's own value: from −2·|U1| to
    // 2·|U1|.
    if (over == Field::u0) {
        const Real u1 = abs(p.u1);
        r.from = times(u1, -2);
        r.to = times(u1, 2);
    } else if (over == Field::u1) {
        r.from = "0";
        r.to = times(value, 2);
    } else if (value == 0) {
        // Twice zero would leave a range without extent, so a parameter at 0 gets a fixed upper
        // end.
        r.from = "0";
        r.to = "0.0001";
    } else {
        // A negative value gives a falling range: −3 runs from 6 to −6. Nothing later needs from
        // to be the smaller end.
        r.from = times(value, -2);
        r.to = times(value, 2);
    }
    return r;
}

// Checks from, to and the number of points in this order and returns the first refusal; its part
// is 0, 1 or 2 accordingly. On success the ends are held as values next to the range as typed.
std::variant<CheckedSweepRange, SweepRangeRefusal> check_sweep_range(const SweepRange& range)
{
    CheckedSweepRange c{range, 0.0L, 0.0L};
    const std::string* ends[] = {&range.from, &range.to};
    for (int part = 0; part < 2; ++part) {
        EntryResult r;
        try {
            r = check_entry(range.over, *ends[part]);
        } catch (const Fault&) {
            // A fault while reading the text is reported as a refusal of that end, so the caller
            // has one kind of failure to handle.
            return SweepRangeRefusal{part, refusal_message(Refused{EntryPart::plain, EntryProblem::not_a_number, *ends[part]})};
        }
        // U1 is swept through 0, where the field refuses it: an end of the range need not be a
        // state, so only the field's form and limits count here.
        if (const auto* refused = std::get_if<Refused>(&r)) {
            if (refused->problem != EntryProblem::too_small) return SweepRangeRefusal{part, refusal_message(*refused)};
            // A refused entry holds no Accepted value, so the number is read from the text again.
            const std::optional<Real> v = read_number(*ends[part]);
            (part == 0 ? c.from : c.to) = v.value_or(0.0L);
            continue;
        }
        (part == 0 ? c.from : c.to) = std::get<Accepted>(r).value;
    }
    // Two is the least because SweepSteps divides by points − 1. The upper limit is also what
    // keeps rest · 10 within 64 bits in sweep_quotient_text.
    if (range.points < 2 || range.points > max_sweep_points)
        return SweepRangeRefusal{2, std::string(texts::sweep_bad_points) + format_int(max_sweep_points) + "."};
    return c;
}

// ---------------------------------------------------------------------------------------------
// The points' texts.

struct SweepSteps::Impl {
    // The number of steps, points − 1, which is the common denominator of the points.
    long long den;
    int exponent;
    // Chooses the pair of numerators text() works with. The big pair is filled in either case, the
    // wide pair only when this is true.
    bool wide;
    Wide first_wide, step_wide;  // from · den and to − from, of one decimal exponent
    BigInt first_big, step_big;
};

// Prepares point k as (from · den + k · (to − from)) / den · 10^exponent, all in integers. The
// range must have passed check_sweep_range, since a single point would make den 0.
SweepSteps::SweepSteps(const CheckedSweepRange& range) : points_(range.range.points)
{
    SweepDecimal a = sweep_decimal_of(range.from), b = sweep_decimal_of(range.to);
    const int exponent = std::min(a.exponent, b.exponent);
    // Brings both ends to the smaller exponent without changing them. From 0.5 to 2, the digits
    // become 5 and 20 with exponent −1; with four points den is 3, and first and step are both 15,
    // so point 1 is 30 / 3 = 10, that is 1.
    a.digits *= boost::multiprecision::pow(BigInt(10), static_cast<unsigned>(a.exponent - exponent));
    b.digits *= boost::multiprecision::pow(BigInt(10), static_cast<unsigned>(b.exponent - exponent));
    auto impl = std::make_shared<Impl>();
    impl->den = points_ - 1;
    impl->exponent = exponent;
    impl->first_big = a.digits * impl->den;
    impl->step_big = b.digits - a.digits;
    // Every numerator from · den + k · (to − from) stays below 2^125: the wide integers do.
    const BigInt bound = abs(impl->first_big) + abs(impl->step_big) * impl->den;
    impl->wide = bound < (BigInt(1) << 125);
    if (impl->wide) {
        // cpp_int converts to 64-bit pieces only: build the wide values from the halves.
        const auto to_wide = [](const BigInt& v) {
            // Splits the magnitude and puts the sign back at the end. Below 2^125 it fits into two
            // 64-bit halves.
            const BigInt m = abs(v);
            const auto low = static_cast<unsigned long long>(m & BigInt(0xFFFFFFFFFFFFFFFFULL));
            const auto high = static_cast<unsigned long long>(m >> 64);
            const Wide w = static_cast<Wide>((static_cast<unsigned __int128>(high) << 64) | low);
            return v < 0 ? -w : w;
        };
        impl->first_wide = to_wide(impl->first_big);
        impl->step_wide = to_wide(impl->step_big);
    }
    impl_ = std::move(impl);
}

// Takes 0 ≤ k < points. Each point is computed directly from k and not from the one before, so no
// rounding adds up, points can be asked for in any order, and the division comes out even at both
// ends: k = 0 gives from and k = den gives to.
std::string SweepSteps::text(long long k) const
{
    const Impl& m = *impl_;
    if (m.wide) return sweep_quotient_text<Wide>(m.first_wide + m.step_wide * k, m.den, m.exponent);
    return sweep_quotient_text<BigInt>(m.first_big + m.step_big * k, m.den, m.exponent);
}

// ---------------------------------------------------------------------------------------------
// The analysis of a point.

bool sweep_needs_split(const std::vector<SweepResult>& results)
{
    // The power split is worked out only if a chosen result is read from it; this is asked once
    // for a sweep, not at each point.
    return std::any_of(results.begin(), results.end(),
                       [](const SweepResult& r) { return result_row(r.key).place == ResultPlace::power_split; });
}

// The order matters: u_eff goes into the Fourier analysis, which fills f, and the power split
// reads f. Without split that part stays as constructed, so results placed there must not be asked
// for. A Fault passes through to the callers here, which turn it into a gap.
PointAnalysis analyse_point(const Params& p, int drive_item, bool split)
{
    PointAnalysis a;
    a.p = p;
    a.drive_item = drive_item;
    a.u_eff = u_eff_of(p);
    fourier_analysis_values(p, drive_item, a.u_eff, a.f);
    if (split) a.split = power_split(p, drive_item, a.f);
    return a;
}

std::optional<Real> sweep_value(const SweepResult& r, const AnalysisResults& results)
{
    // Returns before the test for positive values below, because a level in dB may well be zero or
    // negative.
    if (r.log && sweep_is_amplitude(r)) return result_row(ResultKey::level_db).value(results, r.n);
    // Percent rows are scaled to match their printed text: a share of 0.05 becomes 5.
    std::optional<Real> v = result_row(r.key).value(results, r.n);
    // The rows printed in percent are shares: the view shows them as printed.
    if (v && result_row(r.key).unit.str() == texts::percent.str()) v = *v * Real(100.0L);
    // A logarithmic scale has no place for zero or less, so such a value is a gap. Written as a
    // negation, the test also catches a value that is not a number.
    if (r.log && v && !(*v > 0)) return std::nullopt;
    return v;
}

// Chooses the row as sweep_value does, but does not test for gaps; sweep_point_texts asks
// sweep_value first.
std::string sweep_text(const SweepResult& r, const AnalysisResults& results)
{
    if (r.log && sweep_is_amplitude(r)) return result_row(ResultKey::level_db).text(results, r.n);
    return result_row(r.key).text(results, r.n);
}

namespace {

// The point's state, or nothing where the field refuses its text.
std::optional<Params> sweep_state_at(Field over, const std::string& text, Params p)
{
    // Stricter than check_sweep_range: an end admitted there although it is too small for the
    // field is refused here and becomes a gap.
    const EntryResult r = check_entry(over, text);
    if (!std::holds_alternative<Accepted>(r)) return std::nullopt;
    parameter_of(p, over) = std::get<Accepted>(r).value;
    return p;
}

}  // namespace

// The values of a point, the minima and the maxima all run parallel to results, so index j means
// the same result in each. p supplies the parameters that are not swept.
Sweep compute_sweep(const CheckedSweepRange& range, const std::vector<SweepResult>& results, const Params& p, int drive_item)
{
    Sweep s{range, results, {}, {}, {}};
    const SweepSteps steps(range);
    const bool split = sweep_needs_split(results);
    s.points.resize(static_cast<std::size_t>(steps.size()));
    s.minimum.assign(results.size(), {});
    s.maximum.assign(results.size(), {});
    for (long long k = 0; k < steps.size(); ++k) {
        SweepPoint& point = s.points[static_cast<std::size_t>(k)];
        // The analysis starts from this text, not from a separately computed number, so the
        // exports, which use the same text, describe the same state.
        point.text = steps.text(k);
        // Starts as gaps throughout; a refused point keeps these and its text, and its parameter
        // stays unset.
        point.values.assign(results.size(), std::nullopt);
        const std::optional<Params> state = sweep_state_at(range.range.over, point.text, p);
        if (!state) continue;
        Params accepted = *state;
        // Set before the analysis, so a point whose analysis faults still knows its parameter
        // value.
        point.parameter = parameter_of(accepted, range.range.over);
        try {
            const PointAnalysis a = analyse_point(*state, drive_item, split);
            for (std::size_t j = 0; j < results.size(); ++j) point.values[j] = sweep_value(results[j], a);
        } catch (const Fault&) {
            // A state whose analysis faults is a gap in every result.
            continue;
        }
        for (std::size_t j = 0; j < results.size(); ++j) {
            const std::optional<Real>& v = point.values[j];
            if (!v) continue;
            // A negative point marks an extreme not found yet, and it stays so for a result
            // without any value. The strict comparison keeps the first of equal values.
            if (s.minimum[j].point < 0 || *v < s.minimum[j].value) s.minimum[j] = {k, *v};
            if (s.maximum[j].point < 0 || *v > s.maximum[j].value) s.maximum[j] = {k, *v};
        }
    }
    return s;
}

// The state p with the swept parameter taken from the given point. A point the field refused has
// no parameter and gives p unchanged; an index outside the sweep makes at() throw.
Params sweep_point_state(const Sweep& s, const Params& p, long long point)
{
    Params q = p;
    const SweepPoint& at = s.points.at(static_cast<std::size_t>(point));
    if (at.parameter) parameter_of(q, s.range.range.over) = *at.parameter;
    return q;
}

// ---------------------------------------------------------------------------------------------
// CSV and JSON.

namespace {

// One point's printed texts (empty: a gap), the parameter's first.
void sweep_point_texts(const SweepSteps& steps, long long k, Field over, const std::vector<SweepResult>& results, const Params& p,
                 int drive_item, bool split, std::vector<std::string>& out)
{
    // Entry 0 is the parameter and entry j + 1 is result j. Assigning afresh also clears the texts
    // of the point before, as the callers reuse the vector.
    out.assign(results.size() + 1, std::string());
    out[0] = steps.text(k);
    const std::optional<Params> state = sweep_state_at(over, out[0], p);
    if (!state) return;
    try {
        const PointAnalysis a = analyse_point(*state, drive_item, split);
        // One check of the inputs and one enclosure of the coefficients for all the point's texts.
        const AnalysisTexts shared(a.f);
        // r only points to shared, so shared has to be declared first and outlive it.
        AnalysisResults r = a.results();
        r.texts = &shared;
        for (std::size_t j = 0; j < results.size(); ++j)
            if (sweep_value(results[j], r)) out[j + 1] = sweep_text(results[j], r);
    } catch (const Fault&) {
        // The fault may come after some results are already printed. These are cleared too, while
        // the parameter's text in entry 0 stays.
        for (std::size_t j = 1; j < out.size(); ++j) out[j].clear();
    }
}

}  // namespace

// Three lines: the headings of the parameters and the drive, their values, and the column headings
// for the rows of sweep_csv_rows. The machine form uses ids and commas, the other one names and
// the separator of its form.
std::string sweep_csv_head(const CheckedSweepRange& range, const std::vector<SweepResult>& results, const Params& p,
                           int drive_item, CsvForm form)
{
    const bool machine = form == CsvForm::machine;
    const std::string separator = csv_separator(form);
    const Real values[] = {p.u0, p.u1, p.c0, p.c1, p.c2, p.c3, p.c4};
    std::string out;
    if (machine) {
        for (std::size_t i = 0; i < sweep_parameter_ids.size(); ++i)
            out += std::string(sweep_parameter_ids[i]) + "/" + std::string(parameter_units[i]) + ",";
        out += "drive\n";
    } else {
        // The byte order mark has to be the first thing in the output, so nothing may be written
        // ahead of this head.
        out += spreadsheet_bom;
        for (std::size_t i = 0; i < parameter_names.size(); ++i) out += csv_field(parameter_heading(i), separator) + separator;
        out += csv_field(texts::values_drive.str(), separator) + "\n";
    }
    // The state is written as given, including the swept parameter's own value, which the rows
    // then replace.
    for (const Real v : values) out += (machine ? format_shortest(v) : spreadsheet_number(v)) + separator;
    out += sweep_drive_id(drive_item) + "\n";
    const auto over = static_cast<std::size_t>(range.range.over);
    if (machine) {
        out += std::string(sweep_parameter_ids[over]) + "/" + std::string(parameter_units[over]);
        for (const SweepResult& r : results) {
            // Up to the unit this is the form sweep_results_of_list reads, an id with an optional
            // ":log".
            out += "," + sweep_result_id(r) + (r.log ? ":log" : "");
            const std::string unit = sweep_result_unit(r);
            if (!unit.empty()) out += "/" + unit;
        }
    } else {
        out += csv_field(parameter_heading(over), separator);
        for (const SweepResult& r : results) {
            const std::string unit = sweep_result_unit(r);
            out += separator + csv_field(sweep_result_name(r) + (unit.empty() ? "" : "/" + unit), separator);
        }
    }
    return out + "\n";
}

// Writes the points first … end − 1. Since SweepSteps computes any point by itself, a long sweep
// can be written in slices, which joined in order equal the whole. first must not exceed end,
// because the difference is converted to an unsigned size.
std::string sweep_csv_rows(const CheckedSweepRange& range, const std::vector<SweepResult>& results, const Params& p,
                           int drive_item, CsvForm form, long long first, long long end)
{
    const SweepSteps steps(range);
    const bool split = sweep_needs_split(results);
    const std::string separator = csv_separator(form);
    std::string out;
    // About 14 characters a field is an estimate that saves reallocations; longer rows still fit,
    // as the string grows.
    out.reserve(static_cast<std::size_t>(end - first) * (14 * (results.size() + 1)));
    std::vector<std::string> texts;
    for (long long k = first; k < end; ++k) {
        sweep_point_texts(steps, k, range.range.over, results, p, drive_item, split, texts);
        for (std::size_t j = 0; j < texts.size(); ++j) {
            if (j > 0) out += separator;
            // A gap writes nothing between its separators, so the later columns stay in place.
            if (!texts[j].empty()) out += sweep_csv_number(texts[j], form);
        }
        out += '\n';
    }
    return out;
}

std::string sweep_csv(const CheckedSweepRange& range, const std::vector<SweepResult>& results, const Params& p,
                      int drive_item, CsvForm form)
{
    return sweep_csv_head(range, results, p, drive_item, form) +
           sweep_csv_rows(range, results, p, drive_item, form, 0, range.range.points);
}

namespace {

// Quotes and backslashes get a backslash in front. Going byte by byte does not disturb UTF-8,
// whose multi-byte characters contain neither of the two.
std::string sweep_json_string(std::string_view s)
{
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

}  // namespace

std::string sweep_json(const CheckedSweepRange& range, const std::vector<SweepResult>& results, const Params& p, int drive_item)
{
    const SweepSteps steps(range);
    const bool split = sweep_needs_split(results);
    const Field over = range.range.over;
    TextBuilder out;
    // The ends are written from the checked values and not as typed, so they have the plain
    // decimal form that JSON numbers need.
    out << "{\n  \"over\": " << sweep_json_string(sweep_parameter_id(over)) << ",\n  \"from\": " << sweep_decimal_text(sweep_decimal_of(range.from))
        << ",\n  \"to\": " << sweep_decimal_text(sweep_decimal_of(range.to)) << ",\n  \"count\": " << range.range.points
        << ",\n  \"drive\": " << sweep_json_string(sweep_drive_id(drive_item)) << ",\n  \"state\": {";
    const Real values[] = {p.u0, p.u1, p.c0, p.c1, p.c2, p.c3, p.c4};
    for (std::size_t i = 0; i < sweep_parameter_ids.size(); ++i)
        out << (i ? ", " : "") << sweep_json_string(sweep_parameter_ids[i]) << ": " << format_shortest(values[i]);
    out << "},\n  \"results\": [";
    for (std::size_t j = 0; j < results.size(); ++j)
        out << (j ? ", " : "") << "{\"id\": " << sweep_json_string(sweep_result_id(results[j]))
            << ", \"name\": " << sweep_json_string(sweep_result_name(results[j])) << ", \"unit\": " << sweep_json_string(sweep_result_unit(results[j]))
            << ", \"scale\": " << sweep_json_string(results[j].log ? "log" : "linear") << "}";
    out << "],\n  \"points\": [\n";
    std::vector<std::string> texts;
    for (long long k = 0; k < steps.size(); ++k) {
        sweep_point_texts(steps, k, over, results, p, drive_item, split, texts);
        // The printed texts go in without quotes, as JSON numbers, so they must stay in the form
        // with a decimal point.
        out << "    {\"x\": " << texts[0] << ", \"values\": [";
        // Starts at 1 because entry 0 is already written as "x". A gap becomes null, which keeps
        // the values aligned with "results".
        for (std::size_t j = 1; j < texts.size(); ++j) out << (j > 1 ? ", " : "") << (texts[j].empty() ? "null" : texts[j]);
        out << "]}" << (k + 1 < steps.size() ? ",\n" : "\n");
    }
    out << "  ]\n}\n";
    // The text is a member of a local object, which a plain return would copy; the move hands over
    // its buffer.
    return std::move(out.text);
}

}  // namespace lumira
