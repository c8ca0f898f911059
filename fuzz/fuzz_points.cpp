// libFuzzer target: arbitrary bytes as a file of measured points.
//
// Every input must end in exactly one of two outcomes:
//  - points, at most max_measured_points, every value finite and within ±1e10, which written
//    back as 21-digit text read back bit for bit; their fit either refused with a reason or a
//    characteristic whose coefficients the entry fields accept; or
//  - one refusal with a non-empty reason of at most 400 bytes and no raw control byte, and a
//    line within the text (0 for the text as a whole).
// Never a crash, a hang, an exception that escapes, or a sanitizer report.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fit/measured_points.h"
#include "fit/polynomial_fit.h"
#include "model/entry_check.h"
#include "model/number_format.h"

namespace {

using namespace lumira;

[[noreturn]] void fail(const char* what, const std::string& detail = {})
{
    std::fprintf(stderr, "fuzz_points: %s %s\n", what, detail.c_str());
    std::abort();
}

void check_refusal(const PointsRefusal& r, std::string_view bytes)
{
    if (r.reason.empty()) fail("refusal without a reason, line", std::to_string(r.line));
    std::size_t lines = 1;
    for (char c : bytes) lines += c == '\n';
    if (r.line > lines) fail("refusal names a line beyond the text:", std::to_string(r.line));
    if (points_refusal_message(r).find(r.reason) == std::string::npos) fail("message lacks its reason");
    // A field is quoted in a few characters, its control bytes named, never written raw.
    if (r.reason.size() > 400) fail("reason longer than 400 bytes:", std::to_string(r.reason.size()));
    for (const char c : r.reason)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) fail("reason with a raw control byte");
}

void check_fit(const std::vector<MeasuredPoint>& points, int degree)
{
    const FitOutcome outcome = fit_polynomial(points, degree);
    if (const auto* refusal = std::get_if<FitRefusal>(&outcome)) {
        if (refusal->reason.empty()) fail("fit refused without a reason");
        return;
    }
    const PolynomialFit& fit = std::get<PolynomialFit>(outcome);
    const Field fields[5] = {Field::c0, Field::c1, Field::c2, Field::c3, Field::c4};
    for (std::size_t j = 0; j < 5; ++j) {
        const std::string text = format_round_trip(fit.c[j]);
        const EntryResult entry = check_entry(fields[j], text);
        if (!std::holds_alternative<Accepted>(entry)) fail("a fitted coefficient is refused by its field:", text);
        if (std::get<Accepted>(entry).value.value() != fit.c[j].value()) fail("a coefficient is not its text:", text);
        if (j > std::size_t(degree) && fit.c[j].value() != 0) fail("a coefficient above the degree:", text);
    }
    if (fit.residuals.size() != points.size() || fit.largest >= points.size()) fail("residuals of other points");
    if (!(fit.r_squared.value() <= 1)) fail("R² above 1:", format_round_trip(fit.r_squared));
    if (!(fit.condition.value() >= 1 - 1e-12L && fit.condition.value() <= max_fit_condition))
        fail("condition:", format_round_trip(fit.condition));
}

void check_points(const std::vector<MeasuredPoint>& points, std::size_t size)
{
    if (points.empty() || points.size() > max_measured_points) fail("point count", std::to_string(points.size()));
    std::string written;
    bool tiny = false;
    for (const MeasuredPoint& p : points) {
        for (const Real v : {p.u, p.i}) {
            if (!(std::fabs(v.value()) <= max_point_magnitude)) fail("value out of range:", format_round_trip(v));
            tiny = tiny || (v.value() != 0 && std::fabs(v.value()) < LDBL_MIN);
        }
        written += format_round_trip(p.u) + "," + format_round_trip(p.i) + "\n";
    }
    // Subnormal values have fewer digits than 21 can carry; a read of their texts may differ.
    if (!tiny && written.size() <= max_points_text_bytes) {
        const PointsRead again = parse_points(written);
        if (!std::holds_alternative<std::vector<MeasuredPoint>>(again)) fail("the written points are refused");
        const auto& back = std::get<std::vector<MeasuredPoint>>(again);
        if (back.size() != points.size()) fail("the written points read back as others");
        for (std::size_t k = 0; k < back.size(); ++k)
            if (back[k].u.value() != points[k].u.value() || back[k].i.value() != points[k].i.value())
                fail("a written point reads back differently:", format_round_trip(points[k].u));
    }
    // The fit of the points, at a degree the input chooses; small inputs only, for speed.
    if (points.size() <= 4096) check_fit(points, int(size % 4) + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    PointsRead r;
    try {
        r = parse_points(bytes);
        if (const auto* refusal = std::get_if<PointsRefusal>(&r))
            check_refusal(*refusal, bytes);
        else
            check_points(std::get<std::vector<MeasuredPoint>>(r), size);
    } catch (const std::exception& e) {
        fail("exception escaped:", e.what());
    }
    return 0;
}
