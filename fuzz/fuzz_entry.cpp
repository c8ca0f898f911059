// libFuzzer target: arbitrary bytes as the text of each of the seven entry fields.
//
// Every text must end in exactly one outcome:
//  - an accepted, finite value within the field's range (u0, c0 … c4: −1e10 … 1e10; u1: |v| ≥ 1e-10),
//  - a refusal whose message is one of N1 … R2 for the processed text, or
//  - a Fault of one of the three floating-point kinds, and only for a fraction.
// Beyond that, the outcome must equal the one the independent oracle (entry_oracle.h) expects,
// which also makes the six fields with the same range agree with each other.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "entry_oracle.h"
#include "model/entry_check.h"
#include "model/fault.h"
#include "language/texts.h"
#include "language/visible_controls.h"
#include "language/entry_refusal.h"

namespace {

using namespace lumira;
using lumira::fuzz::Outcome;

constexpr Field fields[] = {Field::u0, Field::u1, Field::c0, Field::c1, Field::c2, Field::c3, Field::c4};

const char* field_name(Field f)
{
    switch (f) {
    case Field::u0: return "u0";
    case Field::u1: return "u1";
    case Field::c0: return "c0";
    case Field::c1: return "c1";
    case Field::c2: return "c2";
    case Field::c3: return "c3";
    case Field::c4: return "c4";
    }
    return "?";
}

std::string escaped(std::string_view s)
{
    std::string r;
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            r += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            r += buf;
        }
    }
    return r;
}

[[noreturn]] void fail(Field f, std::string_view text, const char* what, const std::string& detail = {})
{
    std::fprintf(stderr, "fuzz_entry: field %s, text \"%s\": %s %s\n", field_name(f), escaped(text).c_str(),
                 what, escaped(detail).c_str());
    std::abort();
}

bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool ends_with(std::string_view s, std::string_view p)
{
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

// The shape every refusal has, whatever the oracle says: a known head, the processed text,
// a known ending; the fraction heads only for a fraction, R1 only outside u1, R2 only in u1.
void check_message_shape(Field f, std::string_view text, const std::string& m)
{
    const bool fraction = text.find_first_of("/:") != std::string_view::npos;
    const std::string_view heads[] = {texts::entry_numerator, texts::entry_denominator, texts::entry_plain};
    const std::string r1 = std::string(texts::entry_out_of_range) + "-1.0000E+010" +
                           std::string(texts::entry_range_r1_between) + "1.0000E+010";
    const std::string r2 = std::string(texts::entry_out_of_range) + std::string(texts::entry_range_r2) + "1.0000E-010";

    int head = -1;
    for (int k = 0; k < 3; ++k)
        if (starts_with(m, heads[k])) head = k;
    if (head < 0) fail(f, text, "message without a known head:", m);
    if (head < 2 && !fraction) fail(f, text, "fraction message for a plain number:", m);

    const bool range_r1 = ends_with(m, r1), range_r2 = ends_with(m, r2);
    const bool syntax = ends_with(m, texts::entry_bad_chars), beyond = ends_with(m, texts::entry_not_a_number);
    if (int(range_r1) + int(range_r2) + int(syntax) + int(beyond) != 1)
        fail(f, text, "message without exactly one known ending:", m);
    if ((range_r1 || range_r2) && head != 2) fail(f, text, "range message with a fraction head:", m);
    if (range_r1 && f == Field::u1) fail(f, text, "R1 in the u1 field:", m);
    if (range_r2 && f != Field::u1) fail(f, text, "R2 outside the u1 field:", m);

    // The text as typed: one leading blank dropped from a longer text, commas kept, its control
    // characters written out.
    std::string s(text);
    if (s.size() > 1 && s[0] == ' ') s.erase(0, 1);
    s = visible_controls(s);
    if (m.compare(heads[head].size(), s.size(), s) != 0) fail(f, text, "message does not carry the text:", m);
}

Outcome run(Field f, std::string_view text)
{
    Outcome o;
    try {
        const EntryResult r = check_entry(f, text);
        if (const auto* a = std::get_if<Accepted>(&r)) {
            o.kind = Outcome::accepted;
            o.value = a->value.value();
        } else {
            o.kind = Outcome::refused;
            o.message = refusal_message(std::get<Refused>(r));
        }
    } catch (const Fault& e) {
        o.kind = Outcome::fault;
        o.fault_kind = e.kind();
    }
    return o;
}

void check_field(Field f, std::string_view text)
{
    const Outcome got = run(f, text);
    switch (got.kind) {
    case Outcome::accepted:
        if (!std::isfinite(got.value)) fail(f, text, "accepted a value that is not finite");
        if (f == Field::u1 ? !(std::fabs(got.value) >= 1e-10L) : !(got.value >= -1e10L && got.value <= 1e10L))
            fail(f, text, "accepted a value outside the field's range");
        break;
    case Outcome::refused:
        check_message_shape(f, text, got.message);
        break;
    case Outcome::fault:
        if (got.fault_kind != FaultKind::invalid && got.fault_kind != FaultKind::zero_divide &&
            got.fault_kind != FaultKind::overflow)
            fail(f, text, "fault of a kind the entry cannot raise");
        if (text.find_first_of("/:") == std::string_view::npos) fail(f, text, "fault for a plain number");
        break;
    }

    const Outcome want = fuzz::oracle_entry(f, text);
    if (got.kind != want.kind) fail(f, text, "outcome differs from the oracle");
    switch (want.kind) {
    case Outcome::accepted:
        // Compared bit for bit, the sign of a zero included.
        if (got.value != want.value || std::signbit(got.value) != std::signbit(want.value)) {
            char buf[128];
            std::snprintf(buf, sizeof buf, "got %.21Lg, oracle %.21Lg", got.value, want.value);
            fail(f, text, "value differs from the oracle:", buf);
        }
        break;
    case Outcome::refused:
        if (got.message != want.message) fail(f, text, "message differs from the oracle:", got.message + " / " + want.message);
        break;
    case Outcome::fault:
        if (got.fault_kind != want.fault_kind) fail(f, text, "fault kind differs from the oracle");
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (Field f : fields) check_field(f, text);
    return 0;
}
