// Up/Down in an entry field: (field, text, key, Shift) → the field's new text, or no step.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/stepping.h"

namespace lumira {
namespace {

constexpr int up = 1, down = -1;

struct StepCase {
    Field field;
    const char* text;
    int direction;
    bool shift;
    const char* expected;
};

const StepCase steps[] = {
    {Field::u0, " 2.0000E+000", up, false, " 2.1000E+000"},
    {Field::c4, " 1.2800E-005", up, false, " 1.3800E-005"},
    {Field::u0, " -2.0000E+000", up, false, " -1.9000E+000"},
    {Field::u0, "2", down, false, " 1.9000E+000"},
    {Field::u0, "2", up, true, " 3.0000E+000"},
    {Field::u0, "2", down, true, " 1.0000E+000"},
    {Field::c2, " 8.0000E-005", down, false, " 7.9000E-005"},
    // Across a decade: Down undoes Up.
    {Field::u0, "9.9", up, false, " 1.0000E+001"},
    {Field::u0, "10", down, false, " 9.9000E+000"},
    {Field::u0, "0.99", up, false, " 1.0000E+000"},
    {Field::u0, "1", down, false, " 9.9000E-001"},
    {Field::u0, "9", up, true, " 1.0000E+001"},
    {Field::u0, "10", down, true, " 9.0000E+000"},
    {Field::u0, "9.95", up, false, " 1.0050E+001"},
    {Field::u0, "9.9999", up, false, " 1.0100E+001"},  // 10.0999 back to five digits
    {Field::u0, "1.05", down, false, " 1.0400E+000"},  // 0.95 would leave the decade
    {Field::u0, "1.5", down, true, " 1.4000E+000"},
    // Negative values: toward zero is Up.
    {Field::c1, "-1", down, false, " -1.1000E+000"},
    {Field::c1, "-1", up, false, " -9.9000E-001"},
    {Field::u1, "-5", up, true, " -4.0000E+000"},
    // From the digits the field shows: 9.99996 reads 1.0000E+001; 1/3 reads 3.3333E-001.
    {Field::u0, "9.99996", up, false, " 1.1000E+001"},
    {Field::c0, "1/3", up, false, " 3.4333E-001"},
    // From 0: ±1 in the decade of the field's start value, ten times that with Shift.
    {Field::u0, "0", up, false, " 1.0000E+000"},
    {Field::u0, "0", down, false, " -1.0000E+000"},
    {Field::u0, "-0", up, true, " 1.0000E+001"},
    {Field::c0, " 0.0000E+000", up, false, " 1.0000E-003"},
    {Field::c1, "0", down, false, " -1.0000E-003"},
    {Field::c2, "0", up, false, " 1.0000E-005"},
    {Field::c3, "0", up, false, " 1.0000E-005"},
    {Field::c4, "0", up, true, " 1.0000E-004"},
    // No upper limit for U1.
    {Field::u1, "1e300", up, false, " 1.1000E+300"},
    {Field::c0, "9.8e9", up, false, " 9.9000E+009"},
};

TEST(Stepping, StepsLikeASpinBox)
{
    for (const StepCase& c : steps) {
        SCOPED_TRACE(std::string(c.text) + (c.direction > 0 ? " up" : " down") + (c.shift ? " shift" : ""));
        EXPECT_EQ(step_entry(c.field, c.text, c.direction, c.shift), std::optional<std::string>(c.expected));
    }
}

// Each result is accepted by the field's check with the value it shows.
TEST(Stepping, ResultsPassTheFieldCheck)
{
    for (const StepCase& c : steps) {
        SCOPED_TRACE(c.text);
        const EntryResult r = check_entry(c.field, c.expected);
        ASSERT_TRUE(std::holds_alternative<Accepted>(r));
    }
}

struct NoStepCase {
    const char* name;
    Field field;
    const char* text;
    int direction;
    bool shift;
};

const NoStepCase no_steps[] = {
    {"C0 at the upper limit", Field::c0, "1e10", up, false},
    {"C0 at the lower limit", Field::c0, "-1e10", down, false},
    {"C4 just below the limit, Shift", Field::c4, "9.5e9", up, true},
    {"C0 would reach 1.005E+010", Field::c0, "9.95e9", up, false},
    {"U1 at the smallest magnitude", Field::u1, "1e-10", down, false},
    {"negative U1 at the smallest magnitude", Field::u1, "-1e-10", up, false},
    {"refused text", Field::u0, "abc", up, false},
    {"empty field", Field::c2, "", down, false},
    {"fraction dividing by zero", Field::c2, "5/0", up, false},
    {"no direction", Field::u0, "2", 0, false},
};

TEST(Stepping, StepsThatDoNothing)
{
    for (const NoStepCase& c : no_steps) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(step_entry(c.field, c.text, c.direction, c.shift), std::nullopt);
    }
}

}  // namespace
}  // namespace lumira
