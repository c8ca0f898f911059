// Saving then opening gives the same state bit for bit, and the file reads as documented.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <limits>

#include "model/entry_check.h"
#include "program/scenario_state.h"
#include "same_bits.h"

namespace lumira {
namespace {

using test::parameter_fields;
using test::same_bits;


struct RoundTripCase {
    const char* name;
    Params model;
    int drive_item;
    DisplayFlags flags;
};

constexpr long double smallest_subnormal = std::numeric_limits<long double>::denorm_min();
constexpr long double one_third = 1.0L / 3.0L;

const RoundTripCase round_trips[] = {
    {"defaults", Params{}, 0, DisplayFlags{}},
    {"range ends", {1e10L, -1e10L, -1e10L, 1e10L, 1e10L, -1e10L, 1e10L}, 1, {true, false, false, false}},
    {"negative zeros", {-0.0L, 5.0L, -0.0L, -0.0L, 0.0L, -0.0L, -0.0L}, 0, {false, true, true, false}},
    {"subnormals", {smallest_subnormal, 1e-10L, -smallest_subnormal, LDBL_MIN / 3, -LDBL_MIN / 7, LDBL_MIN, smallest_subnormal * 12345},
     1, {true, true, false, true}},
    {"thirds and the smallest amplitude", {one_third, -1e-10L, -one_third, 2 * one_third, one_third / 1e5L, 1e-300L, 7e-4900L}, 0,
     DisplayFlags{}},
    {"huge amplitude", {0.1L, LDBL_MAX, 0.2L, 0.3L, -3 * smallest_subnormal, 9.999999999999999999e9L, -9.999999999999999999e9L}, 1, DisplayFlags{}},
    {"one ulp below the range end", {std::nextafter(1e10L, 0.0L), -std::nextafter(1e-10L, 1.0L), 0, 0, 0, 0, 0}, 0, DisplayFlags{}},
};

TEST(ScenarioRoundTrip, SaveThenOpenGivesTheSameStateBitForBit)
{
    for (const RoundTripCase& c : round_trips) {
        SCOPED_TRACE(c.name);
        const Scenario saved{c.model, c.drive_item, c.flags};
        const std::string text = scenario_text(saved);
        const ScenarioRead r = parse_scenario(text);
        ASSERT_TRUE(std::holds_alternative<Scenario>(r)) << text << std::get<ScenarioRefusal>(r).reason;
        const Scenario& opened = std::get<Scenario>(r);
        for (Field f : parameter_fields) {
            Params a = saved.model, b = opened.model;
            EXPECT_TRUE(same_bits(parameter_of(a, f), parameter_of(b, f))) << "field " << int(f) << "\n" << text;
        }
        EXPECT_EQ(opened.drive_item, c.drive_item);
        EXPECT_EQ(opened.flags.inverted, c.flags.inverted);
        EXPECT_EQ(opened.flags.colour_mode, c.flags.colour_mode);
        EXPECT_EQ(opened.flags.show_i_curve, c.flags.show_i_curve);
        EXPECT_EQ(opened.flags.show_char_curve, c.flags.show_char_curve);
        // Writing the opened state again gives the same file.
        EXPECT_EQ(scenario_text(opened), text);
    }
}

TEST(ScenarioRoundTrip, FileOfTheDefaultsReadsAsDocumented)
{
    EXPECT_EQ(scenario_text(Scenario{}),
              "{\n"
              "  \"format\": \"lumira-scenario\",\n"
              "  \"version\": 1,\n"
              "  \"parameters\": {\n"
              "    \"u0\": \"2\",\n"
              "    \"u1\": \"5\",\n"
              "    \"c0\": \"0.001\",\n"
              "    \"c1\": \"0.001\",\n"
              "    \"c2\": \"8e-05\",\n"
              "    \"c3\": \"3.2e-05\",\n"
              "    \"c4\": \"1.28e-05\"\n"
              "  },\n"
              "  \"drive\": \"sin\",\n"
              "  \"display\": {\n"
              "    \"inverted\": false,\n"
              "    \"colour\": true,\n"
              "    \"current\": true,\n"
              "    \"characteristic\": true\n"
              "  }\n"
              "}\n");
}

TEST(ScenarioRoundTrip, StateOfAProgramStateAndBack)
{
    ProgramState state;
    state.model.c3 = -4.0L;
    state.drive_item = 1;
    state.flags.colour_mode = false;
    const Scenario s = scenario_of(state);
    ProgramState other;
    apply_scenario(s, other);
    EXPECT_EQ(other.model.c3, -4.0L);
    EXPECT_EQ(other.drive_item, 1);
    EXPECT_FALSE(other.flags.colour_mode);
    EXPECT_FALSE(other.reference);
}

// A reference to compare with: written after the display, read back bit for bit with its
// analysis computed again; a file without one is that of a program that had none.
TEST(ScenarioRoundTrip, TheReferenceIsCarriedAndItsAnalysisComputedAgain)
{
    Scenario saved;
    saved.reference = ScenarioReference{Params{-0.0L, one_third, 0.1L, 0.2L, smallest_subnormal, -1e10L, 0.0L}, 1};
    const std::string text = scenario_text(saved);
    const std::string tail = "  \"reference\": {\n"
                             "    \"parameters\": {\n"
                             "      \"u0\": \"-0\",\n";
    EXPECT_NE(text.find("    \"characteristic\": true\n  },\n" + tail), std::string::npos) << text;
    EXPECT_EQ(text.substr(0, text.find(",\n  \"reference\"")) + "\n}\n", scenario_text(Scenario{}));

    const ScenarioRead r = parse_scenario(text);
    ASSERT_TRUE(std::holds_alternative<Scenario>(r)) << text;
    const Scenario& opened = std::get<Scenario>(r);
    ASSERT_TRUE(opened.reference);
    for (Field f : parameter_fields) {
        Params a = saved.reference->model, b = opened.reference->model;
        EXPECT_TRUE(same_bits(parameter_of(a, f), parameter_of(b, f))) << "field " << int(f);
    }
    EXPECT_EQ(opened.reference->drive_item, 1);
    EXPECT_EQ(scenario_text(opened), text);

    ProgramState state;
    apply_scenario(opened, state);
    ASSERT_TRUE(state.reference);
    EXPECT_EQ(state.reference->drive_item, 1);
    EXPECT_EQ(state.reference->fourier.i_eff, make_reference(saved.reference->model, 1).fourier.i_eff);
    EXPECT_EQ(state.model.u0, Params{}.u0);  // the state's own values stay the file's
    EXPECT_TRUE(scenario_of(state).reference);
    apply_scenario(Scenario{}, state);  // a file without a reference removes it
    EXPECT_FALSE(state.reference);
}

}  // namespace
}  // namespace lumira
