// The state in the page's address: bad links refused with one message naming the key, the
// every-key link, the writer's texts, and writer → reader bit for bit.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <limits>
#include <string>

#include "model/entry_check.h"
#include "program/examples.h"
#include "language/language_choice.h"
#include "model/fault.h"
#include "language/texts.h"
#include "same_bits.h"
#include "scenario/link_fragment.h"
#include "language/fault_text.h"
#include "language/entry_refusal.h"

namespace lumira {
namespace {

using test::parameter_fields;
using test::same_bits;


void expect_same_state(const Scenario& a, const Scenario& b)
{
    for (Field f : parameter_fields) {
        Params p = a.model, q = b.model;
        EXPECT_TRUE(same_bits(parameter_of(p, f), parameter_of(q, f))) << int(f);
    }
    EXPECT_EQ(a.drive_item, b.drive_item);
    EXPECT_EQ(a.flags.inverted, b.flags.inverted);
    EXPECT_EQ(a.flags.colour_mode, b.flags.colour_mode);
    EXPECT_EQ(a.flags.show_i_curve, b.flags.show_i_curve);
    EXPECT_EQ(a.flags.show_char_curve, b.flags.show_char_curve);
    ASSERT_EQ(a.reference.has_value(), b.reference.has_value());
    if (!a.reference) return;
    for (Field f : parameter_fields) {
        Params p = a.reference->model, q = b.reference->model;
        EXPECT_TRUE(same_bits(parameter_of(p, f), parameter_of(q, f))) << "reference " << int(f);
    }
    EXPECT_EQ(a.reference->drive_item, b.reference->drive_item);
}

// What the entry field says to a text: its refusal, or the report of its fraction's fault.
ScenarioRefusal entry_says(const char* key, Field field, std::string_view text)
{
    try {
        const EntryResult r = check_entry(field, text);
        return {key, refusal_message(std::get<Refused>(r)), false};
    } catch (const Fault& f) {
        return {key, fault_report(f), true};
    }
}

ScenarioRefusal says(const char* key, std::string_view reason) { return {key, std::string(reason), false}; }

struct BadLink {
    const char* name;
    std::string fragment;
    ScenarioRefusal expected;
};

TEST(LinkFragment, BadLinksAreRefusedWithOneMessage)
{
    const BadLink cases[] = {
        {"letters", "#u1=abc", entry_says("u1", Field::u1, "abc")},
        {"amplitude too small", "#u0=1&u1=1E-11", entry_says("u1", Field::u1, "1E-11")},
        {"beyond the range", "#c0=2E10", entry_says("c0", Field::c0, "2E10")},
        {"fraction divides by zero", "#c2=5/0", entry_says("c2", Field::c2, "5/0")},
        {"empty value", "#u0=", entry_says("u0", Field::u0, "")},
        {"plus is no blank", "#u0=1+2", entry_says("u0", Field::u0, "1+2")},
        {"script", "#u0=%3Cscript%3Ealert(1)%3C/script%3E", entry_says("u0", Field::u0, "<script>alert(1)</script>")},
        {"html", "#c4=<b>1</b>", entry_says("c4", Field::c4, "<b>1</b>")},
        {"nul byte", "#c1=1%00", entry_says("c1", Field::c1, std::string_view("1\0", 2))},
        {"unknown key", "#u0=1&foo=1", says("foo", texts::link_unknown_key)},
        {"keys are lower case", "#U0=1", says("U0", texts::link_unknown_key)},
        {"unknown key shown short", "#" + std::string(40, 'x') + "=1", says("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…", texts::link_unknown_key)},
        {"repeated key", "#u0=1&u1=2&u0=1", says("u0", texts::link_duplicate_key)},
        {"repeated through an escape", "#drive=sin&%64rive=sin", says("drive", texts::link_duplicate_key)},
        {"missing =", "#u0=1&c3", says("c3", texts::link_missing_value)},
        {"short escape", "#c3=3%2", says("c3", texts::link_bad_percent)},
        {"no hex escape", "#c3=%zz", says("c3", texts::link_bad_percent)},
        {"escape in the key", "#u%G0=1", says("", texts::link_bad_percent)},
        {"drive", "#drive=tan", says("drive", texts::scenario_bad_drive)},
        {"flag word", "#invert=yes", says("invert", texts::link_expected_flag)},
        {"flag empty", "#mono=", says("mono", texts::link_expected_flag)},
        {"embed", "#embed=2", says("embed", texts::link_expected_flag)},
        {"exercise", "#exercise=yes", says("exercise", texts::link_expected_flag)},
        {"lang", "#lang=fr", says("lang", with_language_codes(texts::link_bad_lang))},
        {"variant without number", "#variant=42", says("variant", texts::link_bad_variant)},
        {"variant number 0", "#variant=42:0", says("variant", texts::link_bad_variant)},
        {"variant number 1001", "#variant=42:1001", says("variant", texts::link_bad_variant)},
        {"variant seed beyond 64 bits", "#variant=18446744073709551616:1", says("variant", texts::link_bad_variant)},
        {"variant signed", "#variant=-1:1", says("variant", texts::link_bad_variant)},
        {"reference's amplitude too small", "#ref_u1=1E-11", entry_says("ref_u1", Field::u1, "1E-11")},
        {"reference's drive", "#ref_drive=tan", says("ref_drive", texts::scenario_bad_drive)},
        {"reference's key repeated", "#ref_c3=0&ref_c3=0", says("ref_c3", texts::link_duplicate_key)},
        {"reference of no parameter", "#ref_c5=0", says("ref_c5", texts::link_unknown_key)},
        {"reference prefix alone", "#ref_=0", says("ref_", texts::link_unknown_key)},
        {"10 KB", "#u0=" + std::string(10 * 1024, '1'), says("", texts::link_too_large)},
        {"the first fault in the link wins", "#u1=abc&c0=%zz&foo", entry_says("u1", Field::u1, "abc")},
    };
    for (const BadLink& c : cases) {
        SCOPED_TRACE(c.name);
        const LinkRead read = parse_link(c.fragment);
        ASSERT_TRUE(std::holds_alternative<ScenarioRefusal>(read.state));  // nothing to apply
        const ScenarioRefusal& r = std::get<ScenarioRefusal>(read.state);
        EXPECT_EQ(r, c.expected);
        EXPECT_FALSE(r.reason.empty());
        const std::string message = link_refusal_message(r, texts::link_refused_head);
        EXPECT_EQ(message.rfind(texts::link_refused_head, 0), 0u);
        EXPECT_NE(message.find(r.reason), std::string::npos);
        EXPECT_EQ(message.find(std::string(texts::scenario_key) + r.key) != std::string::npos, !r.key.empty());
    }
    // The entry check's own words, and the fault of a fraction marked as such.
    EXPECT_NE(std::get<ScenarioRefusal>(parse_link("#u1=abc").state).reason.find("unzulässige Zeichen"), std::string::npos);
    EXPECT_TRUE(std::get<ScenarioRefusal>(parse_link("#c2=5/0").state).fault);
}

// A control byte in a link's value or key reaches the message written out, so that the box
// (a C string on the page) keeps the text after it and the reason.
TEST(LinkFragment, ControlBytesAreShownInTheMessage)
{
    const struct {
        const char* fragment;
        const char* shown;  // as the message names the text or key
        std::string_view reason;
    } cases[] = {
        {"#u1=%00", "Ihre Eingabe   \\x00", texts::entry_bad_chars},
        {"#u1=4%00", "Ihre Eingabe   4\\x00", texts::entry_bad_chars},
        {"#c0=1%002", "Ihre Eingabe   1\\x002", texts::entry_bad_chars},
        {"#u0=%01%09%0A%0D%1F%7F", "Ihre Eingabe   \\x01\\x09\\x0A\\x0D\\x1F\\x7F", texts::entry_bad_chars},
        {"#c2=1/%00", "Ihre Nenner-Eingabe   1/\\x00", texts::entry_bad_chars},
        {"#u%001=4", "Schlüssel:   u\\x001", texts::link_unknown_key},
        {"#%0D%0A=1", "Schlüssel:   \\x0D\\x0A", texts::link_unknown_key},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fragment);
        const LinkRead read = parse_link(c.fragment);
        ASSERT_TRUE(std::holds_alternative<ScenarioRefusal>(read.state));
        const std::string message = link_refusal_message(std::get<ScenarioRefusal>(read.state), texts::link_refused_head);
        EXPECT_EQ(message.find('\0'), std::string::npos);
        EXPECT_NE(message.find(c.shown), std::string::npos) << message;
        // The reason follows, whole, and no control byte is left but the message's own breaks.
        const std::string reason(c.reason);
        ASSERT_GE(message.size(), reason.size());
        EXPECT_EQ(message.substr(message.size() - reason.size()), reason) << message;
        for (char ch : message) EXPECT_TRUE(static_cast<unsigned char>(ch) >= 0x20 || ch == '\r') << int(ch);
    }
}

TEST(LinkFragment, EveryKeyIsRead)
{
    const LinkRead read = parse_link(
        "#u0=-1,5&u1=1/3&c0=1E-3&c1=0.002&c2=-8E-5&c3=3%2C2E-5&c4=1.28e-5&drive=cos&invert=1&mono=1&current=0"
        "&characteristic=0&embed=1&lang=en&exercise=1");
    ASSERT_TRUE(std::holds_alternative<Scenario>(read.state));
    const Scenario& s = std::get<Scenario>(read.state);
    const char* texts[] = {"-1,5", "1/3", "1E-3", "0.002", "-8E-5", "3,2E-5", "1.28e-5"};
    for (std::size_t k = 0; k < 7; ++k) {
        Params p = s.model;
        EXPECT_TRUE(same_bits(parameter_of(p, parameter_fields[k]), std::get<Accepted>(check_entry(parameter_fields[k], texts[k])).value)) << texts[k];
    }
    EXPECT_EQ(s.drive_item, 1);
    EXPECT_TRUE(s.flags.inverted);
    EXPECT_FALSE(s.flags.colour_mode);
    EXPECT_FALSE(s.flags.show_i_curve);
    EXPECT_FALSE(s.flags.show_char_curve);
    EXPECT_EQ(read.options, (LinkOptions{true, "en", true}));

    // Missing keys keep their defaults; empty pairs are nothing; an empty link is the defaults.
    for (const char* f : {"", "#", "#&", "#u0=2&&"}) {
        SCOPED_TRACE(f);
        const LinkRead r = parse_link(f);
        ASSERT_TRUE(std::holds_alternative<Scenario>(r.state));
        expect_same_state(std::get<Scenario>(r.state), Scenario{});
        EXPECT_EQ(r.options, LinkOptions{});
    }
    // A variant: the largest seed and number; none without the key or after a refusal.
    EXPECT_EQ(parse_link("#u0=2&variant=18446744073709551615:1000").variant,
              (VariantRef{18446744073709551615ULL, 1000}));
    EXPECT_FALSE(parse_link("#u0=2").variant);
    EXPECT_FALSE(parse_link("#variant=1:1&u0=abc").variant);
    // The options count even when the state is refused: an embedded page stays embedded.
    EXPECT_TRUE(parse_link("#embed=1&u0=abc").options.embed);
}

TEST(LinkFragment, WriterGivesShortReadableTexts)
{
    EXPECT_EQ(link_fragment(Scenario{}),
              "#u0=2&u1=5&c0=1E-3&c1=1E-3&c2=8E-5&c3=3,2E-5&c4=1,28E-5&drive=sin&invert=0&mono=0&current=1&characteristic=1");
    Scenario s;
    s.drive_item = 1;
    s.flags = {true, false, false, true};
    EXPECT_EQ(link_fragment(s, {true, "de", true}),
              "#u0=2&u1=5&c0=1E-3&c1=1E-3&c2=8E-5&c3=3,2E-5&c4=1,28E-5&drive=cos&invert=1&mono=1&current=0&characteristic=1"
              "&embed=1&exercise=1&lang=de");
    const struct {
        long double value;
        const char* text;
    } numbers[] = {{0.5L, "0,5"}, {0.01L, "0,01"}, {100.0L, "100"}, {1000.0L, "1E3"}, {-2.5L, "-2,5"},
                   {12345.5L, "12345,5"}, {1e10L, "1E10"}, {-0.0L, "-0"}, {0.0L, "0"}, {1.28e-5L, "1,28E-5"}};
    for (const auto& n : numbers) EXPECT_EQ(link_number(Field::c0, n.value), n.text);
    // A third needs every digit its type has, and no more than the reader needs.
    const std::string third = link_number(Field::u0, 1.0L / 3.0L);
    EXPECT_EQ(third.rfind("0,333333333333333333", 0), 0u) << third;
    EXPECT_LE(third.size(), 2u + std::numeric_limits<long double>::max_digits10);
}

// A reference follows the flags, before the options; any of its keys makes one, its other values
// the defaults. A link without it is the link of before.
TEST(LinkFragment, TheReferenceFollowsTheFlags)
{
    Scenario s;
    s.reference = ScenarioReference{};
    s.reference->model.c3 = 0.0L;
    s.reference->drive_item = 1;
    EXPECT_EQ(link_fragment(s, {false, "en"}),
              "#u0=2&u1=5&c0=1E-3&c1=1E-3&c2=8E-5&c3=3,2E-5&c4=1,28E-5&drive=sin&invert=0&mono=0&current=1&characteristic=1"
              "&ref_u0=2&ref_u1=5&ref_c0=1E-3&ref_c1=1E-3&ref_c2=8E-5&ref_c3=0&ref_c4=1,28E-5&ref_drive=cos&lang=en");
    const LinkRead read = parse_link("#c3=0&ref_c3=1/3");
    ASSERT_TRUE(std::holds_alternative<Scenario>(read.state));
    const Scenario& r = std::get<Scenario>(read.state);
    ASSERT_TRUE(r.reference);
    EXPECT_EQ(r.reference->model.c3, 1.0L / 3.0L);
    EXPECT_EQ(r.reference->model.u1, Params{}.u1);
    EXPECT_EQ(r.reference->drive_item, 0);
    EXPECT_EQ(r.model.c3, 0.0L);
    EXPECT_TRUE(std::get<Scenario>(parse_link("#ref_drive=sin").state).reference);
    EXPECT_FALSE(std::get<Scenario>(parse_link("#u0=2&drive=cos").state).reference);
}

TEST(LinkFragment, WriterToReaderBitForBit)
{
    std::vector<Scenario> states;
    for (const Example& e : examples())
        for (int mask = 0; mask < 16; ++mask) {
            Scenario s;
            s.model = *example_params(e);
            s.drive_item = (e.drive_item + mask) % 2;
            s.flags = {bool(mask & 1), bool(mask & 2), bool(mask & 4), bool(mask & 8)};
            states.push_back(s);
        }
    constexpr long double tiny = std::numeric_limits<long double>::denorm_min();
    for (const Params& p : {Params{1e10L, -1e10L, -1e10L, 1e10L, 1e10L, -1e10L, 1e10L},
                            Params{-0.0L, 1e-10L, -0.0L, tiny, -tiny, LDBL_MIN / 3, 7e-4900L},
                            Params{1.0L / 3, -1.0L / 3, 2.0L / 3, 1.0L / 7, 1e-300L, 0.1L, 0.3L}}) {
        Scenario s;
        s.model = p;
        states.push_back(s);
        s.reference = ScenarioReference{p, 1};  // the same values as a reference
        s.model = Params{};
        states.push_back(s);
    }
    for (const Scenario& s : states) {
        const std::string f = link_fragment(s, {true, "en"});
        SCOPED_TRACE(f);
        EXPECT_EQ(f.find_first_of("%+ <>\"'"), std::string::npos);  // nothing to escape in an address
        const LinkRead back = parse_link(f);
        ASSERT_TRUE(std::holds_alternative<Scenario>(back.state));
        expect_same_state(std::get<Scenario>(back.state), s);
        EXPECT_EQ(back.options, (LinkOptions{true, "en"}));
    }
}

}  // namespace
}  // namespace lumira
