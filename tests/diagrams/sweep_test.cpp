// The sweep's points, ranges, gaps, extremes, exports and picture; its numbers against
// lumira-cli analyse are held in tests/cli/sweep_cli_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagrams/colours.h"
#include "diagrams/recording_canvas.h"
#include "diagrams/sweep.h"
#include "diagrams/sweep_picture.h"
#include "language/catalogue.h"
#include "language/texts.h"
#include "program/picture_description.h"

namespace lumira {
namespace {

CheckedSweepRange checked(Field over, const std::string& from, const std::string& to, int points)
{
    const auto r = check_sweep_range({over, from, to, points});
    EXPECT_TRUE(std::holds_alternative<CheckedSweepRange>(r)) << from << " " << to;
    return std::get<CheckedSweepRange>(r);
}

TEST(Sweep, PointsAreTheExactDecimalsOfTheRange)
{
    struct Case {
        const char* from;
        const char* to;
        int points;
        long long k;
        const char* text;
    } cases[] = {
        {"-10", "10", 21, 0, "-10"},
        {"-10", "10", 21, 1, "-9"},
        {"-10", "10", 21, 10, "0"},
        {"-10", "10", 21, 20, "10"},
        {"0", "1", 3, 1, "0.5"},
        {"0", "1", 1001, 7, "0.007"},
        {"0.1", "0.3", 3, 1, "0.2"},  // binary 0.1 + 0.3 would not give it
        {"0", "1", 4, 1, "0.33333333333333333333"},
        {"0", "2", 4, 2, "1.3333333333333333333"},
        {"0", "1", 7, 5, "0.83333333333333333333"},  // rounded half away at 20 digits
        {"-1", "0", 3, 1, "-0.5"},
        {"1e-10", "3e-10", 3, 1, "2e-10"},
        {"0", "0.0001", 3, 1, "0.00005"},
        {"0", "0.0001", 11, 1, "0.00001"},
        {"1e-10", "1e10", 3, 1, "5000000000.0000000001"},
        {"2,5", "2,5", 2, 1, "2.5"},  // commas as points, as the fields read them
        {"-1e10", "1e10", 1000001, 1, "-9999980000"},
        {"1/3", "1", 3, 0, "0.33333333333333333334"},  // a fraction's stored value at 20 digits, read back the same
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.to + " " + std::to_string(c.k));
        const SweepSteps steps(checked(Field::c0, c.from, c.to, c.points));
        EXPECT_EQ(steps.text(c.k), c.text);
    }
}

TEST(Sweep, DefaultRangesLieAroundTheState)
{
    const Params p;  // Uo = 2, U1 = 5, C3 = 3.2e-5
    Params zero = p;
    zero.c2 = 0;
    Params negative = p;
    negative.u1 = -2.5L;
    struct Case {
        const char* name;
        Field over;
        const Params& p;
        const char* from;
        const char* to;
    } cases[] = {
        {"Uo", Field::u0, p, "-10", "10"},
        {"Uo with a negative U1", Field::u0, negative, "-5", "5"},
        {"U1", Field::u1, p, "0", "10"},
        {"a negative U1", Field::u1, negative, "0", "-5"},
        {"C3", Field::c3, p, "-0.000064", "0.000064"},
        {"C2 = 0", Field::c2, zero, "0", "0.0001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SweepRange r = default_sweep_range(c.over, c.p);
        EXPECT_EQ(r.from, c.from);
        EXPECT_EQ(r.to, c.to);
        EXPECT_EQ(r.points, default_sweep_points);
        EXPECT_TRUE(std::holds_alternative<CheckedSweepRange>(check_sweep_range(r)));
    }
}

TEST(Sweep, RangesAreCheckedAsTheFieldsAre)
{
    struct Case {
        SweepRange range;
        int part;
    } refused[] = {
        {{Field::u0, "2x", "10", 11}, 0},
        {{Field::u0, "0", "2e10", 11}, 1},  // beyond the field's limits
        {{Field::c1, "", "1", 11}, 0},
        {{Field::u0, "0", "1", 1}, 2},
        {{Field::u0, "0", "1", max_sweep_points + 1}, 2},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.range.from + " " + c.range.to);
        const auto r = check_sweep_range(c.range);
        ASSERT_TRUE(std::holds_alternative<SweepRangeRefusal>(r));
        EXPECT_EQ(std::get<SweepRangeRefusal>(r).part, c.part);
        EXPECT_FALSE(std::get<SweepRangeRefusal>(r).message.empty());
    }
    // An end the field refuses only as too small for U1 may bound the range (0 … 10).
    EXPECT_TRUE(std::holds_alternative<CheckedSweepRange>(check_sweep_range({Field::u1, "0", "10", 11})));
}

TEST(Sweep, ResultIdsReadBack)
{
    for (const SweepResult& r : offered_sweep_results()) {
        SCOPED_TRACE(sweep_result_id(r));
        EXPECT_EQ(sweep_result_of_id(sweep_result_id(r)), r);
        EXPECT_FALSE(sweep_result_name(r).empty());
    }
    const auto list = sweep_results_of_list("dist_factor,amp2:log,phi3");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[1], (SweepResult{ResultKey::amp, 2, true}));
    EXPECT_FALSE(sweep_results_of_list("amp5"));
    EXPECT_FALSE(sweep_results_of_list("dist_factor,"));
    EXPECT_FALSE(sweep_results_of_list("b0"));  // b[0] is no result
    set_language("de");
    EXPECT_EQ(sweep_result_name({ResultKey::distortion}), "Klirrfaktor");
    EXPECT_EQ(sweep_result_unit({ResultKey::distortion}), "%");
    EXPECT_EQ(sweep_result_name({ResultKey::amp, 2}), "A [ 2 ]");
    EXPECT_EQ(sweep_result_unit({ResultKey::amp, 2, true}), "dB");
    EXPECT_EQ(sweep_result_unit({ResultKey::phi, 2}), "°");
}

// U1 = 0 is refused by its field and C1 … C4 = 0 leave no AC part: both are gaps, never a
// value; the extremes are those of the values there.
TEST(Sweep, UndefinedResultsAreGaps)
{
    Params p;
    const Sweep over_u1 = compute_sweep(checked(Field::u1, "0", "10", 11), default_sweep_results(), p, 0);
    EXPECT_FALSE(over_u1.points[0].parameter);
    for (const auto& v : over_u1.points[0].values) EXPECT_FALSE(v);
    EXPECT_TRUE(over_u1.points[1].values[0]);
    EXPECT_EQ(over_u1.minimum[0].point, 1);  // the Klirrfaktor grows with U1
    EXPECT_EQ(over_u1.maximum[0].point, 10);

    p.c2 = p.c3 = p.c4 = 0;
    const Sweep over_c1 = compute_sweep(checked(Field::c1, "-1", "1", 3), default_sweep_results(), p, 0);
    EXPECT_FALSE(over_c1.points[1].values[0]);  // C1 = 0: no AC part, no Klirrfaktor
    EXPECT_TRUE(over_c1.points[1].values[1]);   // A[1] = 0 is a value
    EXPECT_TRUE(over_c1.points[0].values[0]);
    // On a log scale a zero amplitude has no level and a zero value no decade.
    const Sweep levels = compute_sweep(checked(Field::c1, "-1", "1", 3), {{ResultKey::amp, 1, true}, {ResultKey::i_eff, single_value, true}}, p, 0);
    EXPECT_FALSE(levels.points[1].values[0]);
    EXPECT_TRUE(levels.points[1].values[1]);  // C0 remains
    p.c0 = 0;
    const Sweep decades = compute_sweep(checked(Field::c1, "-1", "1", 3), {{ResultKey::i_eff, single_value, true}}, p, 0);
    EXPECT_FALSE(decades.points[1].values[0]);
}

TEST(Sweep, CsvInBothForms)
{
    set_language("de");
    const Params p;
    const CheckedSweepRange r = checked(Field::u1, "0", "10", 3);
    const std::vector<SweepResult> results = {{ResultKey::distortion}, {ResultKey::amp, 1}};
    EXPECT_EQ(sweep_csv(r, results, p, 0, CsvForm::machine),
              "u0/V,u1/V,c0/A,c1/A/V,c2/A/V²,c3/A/V³,c4/A/V⁴,drive\n"
              "2,5,0.001,0.001,8e-05,3.2e-05,1.28e-05,sin\n"
              "u1/V,dist_factor/%,amp1/A\n"
              "0,,\n"
              "5,46.12,2.3168E-002\n"
              "10,63.46,1.2194E-001\n");
    const std::string sheet = sweep_csv(r, results, p, 0, CsvForm::spreadsheet);
    EXPECT_EQ(sheet.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(sheet.find("\nU1/V;Klirrfaktor/%;A [ 1 ]/A\n0;;\n5;46,12;0,023168\n10;63,46;0,12194\n"), std::string::npos) << sheet;
    // The rows of a part of the points are those rows of the whole.
    EXPECT_EQ(sweep_csv_rows(r, results, p, 0, CsvForm::machine, 1, 2), "5,46.12,2.3168E-002\n");
}

TEST(Sweep, JsonHoldsThePointsAndGaps)
{
    const Params p;
    const std::string json = sweep_json(checked(Field::u1, "0", "10", 3), {{ResultKey::distortion}}, p, 0);
    for (const char* part : {"\"over\": \"u1\"", "\"from\": 0", "\"to\": 10", "\"count\": 3", "\"scale\": \"linear\"",
                             "{\"x\": 0, \"values\": [null]}", "{\"x\": 5, \"values\": [46.12]}"})
        EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
}

ProgramState drawn_state()
{
    ProgramState s;
    set_colours(s.flags, s.colours);
    return s;
}

// The mark stands at the state's parameter with each value there; a gap breaks the curve (no
// segment of the curve's colour crosses the column of U1 = 0's neighbour), and a reference's
// mark is dotted in the grid's colour.
TEST(SweepPicture, MarkValuesGapsAndReference)
{
    set_language("de");
    const ProgramState s = drawn_state();
    const Sweep sweep = compute_sweep(checked(Field::u1, "0", "10", 11), default_sweep_results(), s.model, 0);
    const SweepMark mark = sweep_mark(sweep, s.model, 0);
    ASSERT_TRUE(mark.parameter);
    EXPECT_EQ(mark.texts[0], "46.12");
    Params other = s.model;
    other.u1 = 8;
    const SweepMark reference = sweep_mark(sweep, other, 0);
    RecordingCanvas canvas;
    draw_sweep(canvas, s, sweep, mark, {}, &reference);
    EXPECT_TRUE(canvas.find_text("46.12 %"));
    EXPECT_TRUE(canvas.find_text("Klirrfaktor / %"));
    EXPECT_TRUE(canvas.find_text("U1 / V"));
    const SweepLayout L = sweep_layout({}, 5);
    const int x_mark = sweep_column(L, sweep, 5), x_reference = sweep_column(L, sweep, 8), x_first = sweep_column(L, sweep, 1);
    bool mark_line = false, reference_line = false;
    for (const Op& op : canvas.lines()) {
        if (op.x1 == x_mark && op.x2 == x_mark && op.y1 == L.plot_top && op.state.pen_style == PenStyle::psDot)
            mark_line = op.state.pen_colour == s.colours.col_fore;
        if (op.x1 == x_reference && op.x2 == x_reference && op.state.pen_style == PenStyle::psDot)
            reference_line = op.state.pen_colour == s.colours.col_ref;
        // The Klirrfaktor's curve (the current's colour) begins at U1 = 1: nothing left of it.
        if (op.state.pen_colour == s.colours.col_curr && op.y1 != op.y2) {
            EXPECT_GE(std::min(op.x1, op.x2), x_first);
        }
    }
    EXPECT_TRUE(mark_line);
    EXPECT_TRUE(reference_line);
    // The reference's values as squares of its colour on its column, one a strip, before the mark's.
    int reference_squares = 0;
    for (const Op& op : canvas.of_kind(OpKind::rectangle))
        if (op.state.pen_colour == s.colours.col_ref && op.x1 == x_reference - 3 && op.x2 == x_reference + 4) ++reference_squares;
    EXPECT_EQ(reference_squares, 5);
    // The point under a column is the nearest one: a drag sets its exact decimal.
    EXPECT_EQ(sweep.points[std::size_t(sweep_point_at(L, sweep, x_mark + 2))].text, "5");
    EXPECT_EQ(sweep_point_at(L, sweep, 0), 0);
    EXPECT_EQ(sweep_point_at(L, sweep, 10000), 10);
}

TEST(SweepPicture, StateOutsideTheRangeHasNoMark)
{
    const ProgramState s = drawn_state();
    const Sweep sweep = compute_sweep(checked(Field::u0, "3", "4", 5), default_sweep_results(), s.model, 0);
    const SweepMark mark = sweep_mark(sweep, s.model, 0);
    EXPECT_FALSE(mark.parameter);
    RecordingCanvas canvas;
    draw_sweep(canvas, s, sweep, mark);
    for (const Op& op : canvas.lines()) {
        EXPECT_NE(op.state.pen_style, PenStyle::psDot);
    }
}

// The teaching mode's results are the student's to compute: the view draws and says a note.
TEST(SweepPicture, TheTeachingModeHidesTheResults)
{
    set_language("de");
    ProgramState s = drawn_state();
    s.teaching.on = true;
    const Sweep sweep = compute_sweep(checked(Field::u0, "-10", "10", 11), default_sweep_results(), s.model, 0);
    RecordingCanvas canvas;
    draw_sweep(canvas, s, sweep, sweep_mark(sweep, s.model, 0));
    const std::vector<Op> texts = canvas.of_kind(OpKind::text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, std::string(texts::teaching_hidden));
    EXPECT_TRUE(canvas.lines().empty());
    const std::vector<PicturePart> parts = describe_sweep(s, sweep, sweep_mark(sweep, s.model, 0));
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].text, std::string(texts::teaching_hidden));
}

TEST(SweepPicture, InWords)
{
    set_language("de");
    const ProgramState s = drawn_state();
    const Sweep sweep = compute_sweep(checked(Field::u1, "0", "10", 11), {{ResultKey::distortion}}, s.model, 0);
    const std::vector<PicturePart> parts = describe_sweep(s, sweep, sweep_mark(sweep, s.model, 0));
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].text, "Verlauf über U1 von 0 V bis 10 V, 11 Punkte.");
    EXPECT_EQ(parts[1].text, "Klirrfaktor: kleinster Wert 13.33 % bei U1 = 1 V, größter Wert 63.46 % bei U1 = 10 V. "
                             "Klirrfaktor: Lücken an 1 Punkten, wo das Ergebnis nicht definiert ist.");
    EXPECT_EQ(parts[2].text, "Aktueller Zustand bei U1 = 5 V: Klirrfaktor 46.12 %.");
    set_language("en");
    EXPECT_EQ(describe_sweep(s, sweep, sweep_mark(sweep, s.model, 0))[2].text, "Current state at U1 = 5 V: Distortion factor 46.12 %.");
    set_language("de");
}

}  // namespace
}  // namespace lumira
