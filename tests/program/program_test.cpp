// The program core against a fake shell and a recording canvas: what every user action does
// to the state, the boxes, the fields and the picture, the same for the window and the page.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "diagrams/recording_canvas.h"
#include "diagrams/spectrum.h"
#include "diagrams/values_export.h"
#include "exercise/variant_link.h"
#include "fake_shell.h"
#include "program/examples.h"
#include "language/fault_text.h"
#include "language/texts.h"
#include "program/control_texts.h"
#include "program/instant.h"
#include "program/program.h"
#include "program/scenario_state.h"
#include "scenario/link_fragment.h"
#include "scenario/scenario.h"

namespace lumira {
namespace {

using test::FakeShell;

bool same_model(Params a, Params b)
{
    for (Field f : {Field::u0, Field::u1, Field::c0, Field::c1, Field::c2, Field::c3, Field::c4})
        if (!(parameter_of(a, f) == parameter_of(b, f))) return false;
    return true;
}

struct Core : ::testing::Test {
    FakeShell shell;
    RecordingCanvas canvas;
    Program program{shell, canvas};

    void SetUp() override
    {
        program.start();
        shell.boxes.clear();
        shell.events.clear();
        shell.pictures.clear();
        canvas.clear_log();
    }
    bool drew_text(std::string_view s) const { return canvas.find_text(s) != nullptr; }
};

TEST_F(Core, StartChecksSineAndFillsTheControls)
{
    FakeShell fresh;
    RecordingCanvas c;
    Program p(fresh, c);
    p.start();
    EXPECT_EQ(fresh.checked_drive, 0);
    EXPECT_EQ(fresh.drive_texts[0], texts::drive_sine);
    EXPECT_EQ(fresh.drive_texts[1], texts::drive_cosine);
    EXPECT_EQ(fresh.fields[std::size_t(Field::u0)], " 2.0000E+000");
    EXPECT_EQ(fresh.fields[std::size_t(Field::u1)], " 5.0000E+000");
    EXPECT_EQ(fresh.pictures, std::vector<bool>{true});
    EXPECT_TRUE(fresh.boxes.empty());
    EXPECT_TRUE(c.find_text("Effektivwert :"));
}

// A field's text comes to one of three outcomes, with its box and the picture it leaves.
TEST_F(Core, EntryOutcomes)
{
    struct Case {
        const char* name;
        Field field;
        const char* text;
        EntryOutcome outcome;
        const char* box_title;      // empty: no box
        const char* field_after;    // the field's text after a redraw; empty: not rewritten
    } cases[] = {
        {"plain", Field::u1, "4", EntryOutcome::accepted, "", " 4.0000E+000"},
        {"comma and fraction", Field::c0, "1/4", EntryOutcome::accepted, "", " 2.5000E-001"},
        {"not a number", Field::u0, "abc", EntryOutcome::refused, "Fehler", ""},
        {"out of range", Field::u0, "2E10", EntryOutcome::refused, "Fehler", ""},
        {"fraction divides by zero", Field::c1, "5/0", EntryOutcome::fault, "lumira", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const Params before = program.state().model;
        shell.fields = {};
        EntryOutcome outcome{};
        program.handle([&] { outcome = program.check_input(c.field, c.text); });
        EXPECT_EQ(outcome, c.outcome);
        if (*c.box_title) {
            ASSERT_EQ(shell.boxes.size(), 1u);
            EXPECT_EQ(shell.boxes[0].icon, BoxIcon::error);
            EXPECT_EQ(shell.boxes[0].title, c.box_title);
            EXPECT_EQ(shell.pictures, std::vector<bool>{false});
            EXPECT_FALSE(program.picture_complete());
            // The picture is cleared and nothing else drawn; the model is as it was.
            EXPECT_FALSE(drew_text("Effektivwert :"));
            EXPECT_EQ(program.state().model.u1, before.u1);
            EXPECT_EQ(program.state().model.c1, before.c1);
        } else {
            EXPECT_TRUE(shell.boxes.empty());
            EXPECT_EQ(shell.fields[std::size_t(c.field)], c.field_after);
            EXPECT_EQ(shell.pictures, std::vector<bool>{true});
            EXPECT_TRUE(drew_text("Effektivwert :"));
        }
    }
}

TEST_F(Core, RefusalMessageIsTheFieldsOwn)
{
    program.handle([&] { program.check_input(Field::u0, "1,2,3"); });
    ASSERT_EQ(shell.boxes.size(), 1u);
    EXPECT_EQ(shell.boxes[0].text, "Ihre Eingabe   1,2,3\renthält unzulässige Zeichen !");
}

TEST_F(Core, FaultOfTheRedrawIsReportedOnceWithAFullStop)
{
    // U1 has no upper limit: the value is stored, and the redraw overflows (U eff, the scales).
    EntryOutcome outcome = EntryOutcome::fault;
    program.handle([&] { outcome = program.check_input(Field::u1, "1e2467"); });
    EXPECT_EQ(outcome, EntryOutcome::fault);  // the handler was abandoned by the fault
    ASSERT_EQ(shell.boxes.size(), 1u);
    EXPECT_EQ(shell.boxes[0].title, "lumira");
    EXPECT_EQ(shell.boxes[0].text, "Gleitkommaüberlauf.");
    EXPECT_EQ(program.faults(), 1);
    EXPECT_EQ(program.state().model.u1, 1e2467L);
    EXPECT_EQ(shell.pictures.back(), false);
    // What was drawn before the fault is shown under the box.
    EXPECT_EQ(shell.events.back(), "later");
    EXPECT_EQ(shell.events[shell.events.size() - 3], "now");
}

TEST_F(Core, TogglesFlipOneFlagEachAndRedraw)
{
    struct Case {
        Toggle toggle;
        bool DisplayFlags::*flag;
    } cases[] = {
        {Toggle::invert, &DisplayFlags::inverted},
        {Toggle::mono, &DisplayFlags::colour_mode},
        {Toggle::current, &DisplayFlags::show_i_curve},
        {Toggle::characteristic, &DisplayFlags::show_char_curve},
    };
    const int shown_before = shell.shown_later;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.toggle));
        const DisplayFlags before = program.state().flags;
        program.toggle(c.toggle);
        EXPECT_NE(program.state().flags.*c.flag, before.*c.flag);
        program.toggle(c.toggle);
        EXPECT_EQ(program.state().flags.*c.flag, before.*c.flag);
    }
    EXPECT_EQ(shell.pictures, std::vector<bool>(8, true));
    EXPECT_EQ(shell.shown_later - shown_before, 8);
}

TEST_F(Core, MonoAndInvertChangeTheControlsColours)
{
    program.toggle(Toggle::invert);
    EXPECT_EQ(shell.colours.window, program.state().colours.window);
    const Colour inverted = shell.colours.window;
    program.toggle(Toggle::invert);
    EXPECT_NE(shell.colours.window, inverted);
}

TEST_F(Core, RedrawOrderLayoutBeforeTheFields)
{
    program.select_drive(1);
    // Colours and the synchronous repaint come first, the seven fields after them.
    const std::vector<std::string> head(shell.events.begin(), shell.events.begin() + 2);
    EXPECT_EQ(head, (std::vector<std::string>{"colours", "now"}));
    EXPECT_EQ(std::count(shell.events.begin(), shell.events.end(), "field"), 7);
    EXPECT_EQ(shell.events.back(), "later");
    EXPECT_EQ(program.state().drive_item, 1);
}

TEST_F(Core, ExampleSetsValuesAndDrive)
{
    const Example& e = examples().back();
    EXPECT_TRUE(program.choose_example(e));
    EXPECT_TRUE(same_model(program.state().model, *example_params(e)));
    EXPECT_EQ(shell.checked_drive, e.drive_item);
    EXPECT_EQ(program.state().drive_item, e.drive_item);
}

// The measured crosses belong to the element they were measured on: an example brings another
// characteristic and drops them, shown or kept; a scenario (perhaps the fit's own, saved after
// Übernehmen) and a typed value keep them.
TEST_F(Core, AnExampleDropsTheMeasuredPoints)
{
    const std::vector<MarkedPoint> points = {{0, 1e-3L}, {1, 2e-3L}, {2, 3.3e-3L}};
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        program.set_measured_markers(points, shown);
        EXPECT_TRUE(program.check_input(Field::u1, "4") == EntryOutcome::accepted);
        Scenario s;
        s.model.c2 = 1e-4L;
        EXPECT_TRUE(program.open_scenario("a.lumira", parse_scenario(lumira::scenario_text(s))));
        EXPECT_EQ(program.state().markers.points.size(), 3u);
        EXPECT_EQ(program.state().markers.shown, shown);

        EXPECT_TRUE(program.choose_example(examples().front()));
        EXPECT_TRUE(program.state().markers.points.empty());
        EXPECT_FALSE(program.state().markers.shown);
        EXPECT_TRUE(program.picture_complete());
    }
}

TEST_F(Core, StepTextsGoThroughTheEntryRule)
{
    EXPECT_EQ(Program::step_text(Field::u1, " 5.0000E+000", 1, false), " 5.1000E+000");
    EXPECT_EQ(Program::step_text(Field::u1, " 5.0000E+000", -1, true), " 4.0000E+000");
    EXPECT_EQ(Program::step_text(Field::u1, "abc", 1, false), std::nullopt);
}

TEST_F(Core, ScenarioTakenOrRefusedAsAWhole)
{
    Scenario s;
    s.model.u0 = 1.5L;
    s.drive_item = 1;
    s.flags.inverted = true;
    EXPECT_TRUE(program.open_scenario("a.lumira", parse_scenario(lumira::scenario_text(s))));
    EXPECT_EQ(program.state().model.u0, 1.5L);
    EXPECT_EQ(program.state().drive_item, 1);
    EXPECT_TRUE(program.state().flags.inverted);
    EXPECT_EQ(shell.checked_drive, 1);
    EXPECT_EQ(program.scenario_text(), lumira::scenario_text(s));

    const ProgramState before = program.state();
    EXPECT_FALSE(program.open_scenario("b.lumira", parse_scenario(R"({"format": "lumira-scenario", "version": 1, "parameters": {"u1": "abc"}})")));
    ASSERT_EQ(shell.boxes.size(), 1u);
    SCOPED_TRACE(shell.boxes[0].text);
    EXPECT_NE(shell.boxes[0].text.find("b.lumira"), std::string::npos);
    EXPECT_NE(shell.boxes[0].text.find("parameters.u1"), std::string::npos);
    EXPECT_TRUE(same_model(program.state().model, before.model));
}

// A link's state is taken whole; a refused one shows one box naming the key. To start from, it
// leaves the defaults, whatever was shown before; opened while the program runs, it changes
// nothing, so that typed work is kept. A fraction's fault is boxed as the program's fault.
TEST_F(Core, LinkOpensOrFallsBackToTheDefaultsOnlyAtStart)
{
    EXPECT_TRUE(program.open_link(parse_link("#u0=1,5&drive=cos&invert=1&mono=1"), LinkOpening::at_start));
    EXPECT_EQ(program.state().model.u0, 1.5L);
    EXPECT_EQ(program.state().drive_item, 1);
    EXPECT_TRUE(program.state().flags.inverted);
    EXPECT_FALSE(program.state().flags.colour_mode);
    EXPECT_TRUE(shell.boxes.empty());

    const ProgramState shown = program.state();
    const std::size_t pictures = shell.pictures.size();
    EXPECT_FALSE(program.open_link(parse_link("#u0=3&u1=abc"), LinkOpening::while_open));
    ASSERT_EQ(shell.boxes.size(), 1u);
    EXPECT_EQ(shell.boxes[0].title, texts::box_error_title);
    EXPECT_EQ(shell.boxes[0].text.rfind(texts::link_refused_kept, 0), 0u);
    EXPECT_NE(shell.boxes[0].text.find("u1"), std::string::npos);
    EXPECT_TRUE(same_model(program.state().model, shown.model));
    EXPECT_EQ(program.state().drive_item, 1);
    EXPECT_TRUE(program.state().flags.inverted);
    EXPECT_EQ(shell.fields[std::size_t(Field::u0)], " 1.5000E+000");
    EXPECT_EQ(shell.pictures.size(), pictures);  // not even redrawn

    EXPECT_FALSE(program.open_link(parse_link("#u0=3&u1=abc"), LinkOpening::at_start));
    ASSERT_EQ(shell.boxes.size(), 2u);
    EXPECT_EQ(shell.boxes[1].text.rfind(texts::link_refused_head, 0), 0u);
    EXPECT_TRUE(same_model(program.state().model, Params{}));
    EXPECT_EQ(program.state().drive_item, 0);
    EXPECT_EQ(shell.checked_drive, 0);
    EXPECT_TRUE(program.state().flags.colour_mode);
    EXPECT_FALSE(program.state().flags.inverted);
    EXPECT_TRUE(shell.pictures.back());  // the defaults drawn whole

    EXPECT_FALSE(program.open_link(parse_link("#c1=1/0"), LinkOpening::while_open));
    ASSERT_EQ(shell.boxes.size(), 3u);
    EXPECT_EQ(shell.boxes[2].title, texts::application_title);
    EXPECT_NE(shell.boxes[2].text.find("c1"), std::string::npos);
}

// A state whose picture cannot be drawn (U1 = 1E4000 passes its field's check, but its square
// overflows the RMS value) is refused as a whole: a link shows one box and the defaults with
// every field written, a file one box and nothing changes; neither leaves a general error report.
TEST_F(Core, StatesWhosePictureFaultsAreRefusedWhole)
{
    const std::string overflow(fault_message(FaultKind::overflow));
    EXPECT_FALSE(program.open_link(parse_link("#u0=1&u1=1E4000"), LinkOpening::at_start));
    ASSERT_EQ(shell.boxes.size(), 1u);
    EXPECT_EQ(shell.boxes[0].title, texts::box_error_title);
    EXPECT_EQ(shell.boxes[0].text.rfind(texts::link_refused_head, 0), 0u);
    EXPECT_NE(shell.boxes[0].text.find(overflow), std::string::npos) << shell.boxes[0].text;
    EXPECT_TRUE(same_model(program.state().model, Params{}));
    EXPECT_EQ(shell.fields[std::size_t(Field::u1)], " 5.0000E+000");
    EXPECT_TRUE(shell.pictures.back());
    EXPECT_EQ(program.faults(), 0);

    ASSERT_TRUE(program.open_link(parse_link("#u0=3"), LinkOpening::while_open));
    const ProgramState before = program.state();
    EXPECT_FALSE(program.open_scenario(
        "f.lumira", parse_scenario(R"({"format": "lumira-scenario", "version": 1, "parameters": {"u1": "-1E4000"}})")));
    ASSERT_EQ(shell.boxes.size(), 2u);
    EXPECT_NE(shell.boxes[1].text.find("f.lumira"), std::string::npos);
    EXPECT_NE(shell.boxes[1].text.find(overflow), std::string::npos) << shell.boxes[1].text;
    EXPECT_TRUE(same_model(program.state().model, before.model));
    EXPECT_EQ(program.faults(), 0);
}

// A sheet's QR code opens its variant as an exercise: the variant drawn, the teaching mode on and
// the values of i(t) hidden; a bare fragment and a whole address open alike.
TEST_F(Core, ExerciseLinkOpensTheVariantWithTheAnswersHidden)
{
    const std::string address = "https://example.org/lumira/#u0=2&variant=2024:3&exercise=1";
    EXPECT_TRUE(program.open_link(parse_link(fragment_of_address(address)), LinkOpening::at_start));
    const ScenarioRead drawn = exercise::state_of_link(parse_link("#u0=2&variant=2024:3"));
    EXPECT_EQ(link_fragment(scenario_of(program.state())), link_fragment(std::get<Scenario>(drawn)));
    EXPECT_TRUE(program.state().teaching.hides());
    EXPECT_TRUE(shell.boxes.empty());

    program.toggle_teaching();
    EXPECT_TRUE(program.open_link(parse_link(fragment_of_address("u0=3&exercise=0")), LinkOpening::while_open));
    EXPECT_EQ(program.state().model.u0, 3.0L);
    EXPECT_FALSE(program.state().teaching.on);
}

TEST_F(Core, ConstructionScriptReplaysAsTheDirectRun)
{
    const ConstructionScript script = program.construction();
    EXPECT_FALSE(script.fault);
    std::vector<int> pauses;
    for (const Op& op : script.ops)
        if (op.kind == OpKind::pause) pauses.push_back(op.x1);
    ASSERT_EQ(pauses.size(), 17u * 4u);
    EXPECT_EQ((std::vector<int>(pauses.begin(), pauses.begin() + 4)), (std::vector<int>{350, 350, 350, 1000}));

    // Played pause by pause onto a canvas, it draws what it recorded, and stops at each pause.
    RecordingCanvas played;
    std::size_t next = 0;
    int stops = 0;
    while (play_construction(script, next, played)) ++stops;
    EXPECT_EQ(stops, 17 * 4);
    std::vector<Op> strokes;
    for (const Op& op : script.ops)
        if (op.kind != OpKind::pause) strokes.push_back(op);
    ASSERT_EQ(played.ops().size(), strokes.size());
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        EXPECT_EQ(played.ops()[i].kind, strokes[i].kind);
        EXPECT_EQ(played.ops()[i].x2, strokes[i].x2);
        EXPECT_EQ(played.ops()[i].y2, strokes[i].y2);
    }
    EXPECT_EQ(played.state().pen_colour, script.end.pen_colour);
    // The picture itself is untouched until the shell plays the script.
    EXPECT_TRUE(canvas.ops().empty());
}

TEST(InstantHitTest, SquaresAndTheirEdges)
{
    ProgramState s;
    struct Case {
        int x, y;
        std::optional<int> offset;
    } cases[] = {
        {15, 375, 0}, {335, 695, 320}, {100, 455, 80},   // down the u(t) square
        {365, 25, 0}, {685, 345, 320}, {445, 100, 80},   // across the i(t) square
        {14, 375, std::nullopt}, {336, 500, std::nullopt}, {364, 100, std::nullopt}, {500, 346, std::nullopt},
        {100, 100, std::nullopt},                          // the characteristic is no time axis
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(instant_offset_at(s.layout, c.x, c.y), c.offset);
    }
    EXPECT_EQ(instant_step(0, 1, false), 5);
    EXPECT_EQ(instant_step(0, 1, true), 40);
    EXPECT_EQ(instant_step(3, -1, false), 0);
    EXPECT_EQ(instant_step(300, 1, true), 320);
}

TEST(ControlTexts, TogglesSayWhatAClickDoesNow)
{
    struct Case {
        const char* name;
        Toggle toggle;
        DisplayFlags flags;
        bool on;
        std::string_view tip;
    } cases[] = {
        {"colour", Toggle::mono, {true, true, true, true}, true, texts::tip_colour_to_mono},
        {"black on white", Toggle::mono, {true, false, true, true}, false, texts::tip_colour_to_colour},
        {"current shown", Toggle::current, {}, true, texts::tip_current_hide},
        {"current hidden", Toggle::current, {false, true, false, true}, false, texts::tip_current_show},
        {"characteristic shown", Toggle::characteristic, {}, true, texts::tip_characteristic_hide},
        {"characteristic hidden", Toggle::characteristic, {false, true, true, false}, false,
         texts::tip_characteristic_show},
        {"invert keeps its tip", Toggle::invert, {true, true, true, true}, true, texts::tip_invert},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toggle_on(c.toggle, c.flags), c.on);
        EXPECT_EQ(toggle_tip(c.toggle, c.flags), c.tip);
    }
    // The start state's tips are those of the table; each button is in it.
    for (Toggle t : {Toggle::mono, Toggle::current, Toggle::characteristic}) {
        int found = 0;
        for (const ControlText& c : control_texts())
            if (c.object == toggle_object(t)) {
                ++found;
                EXPECT_EQ(c.tip, toggle_tip(t, DisplayFlags{}));
            }
        EXPECT_EQ(found, 1) << toggle_object(t);
    }
    EXPECT_EQ(field_tip(Field::c2),
              "Koeffizient C2 in A / V²: eine Zahl (z. B. 2.5 oder 1e-3) oder ein Bruch (1/3); Eingabe mit Enter "
              "oder Tab übernehmen.");
    EXPECT_EQ(field_name(Field::u1), texts::name_u1);
}

TEST_F(Core, ExportsAreThoseOfTheState)
{
    EXPECT_NE(program.values_text().find("Effektivwert"), std::string::npos);
    EXPECT_EQ(program.values_csv(CsvForm::machine).rfind("t/T,u/V,i/A", 0), std::string::npos);  // parameters first
    EXPECT_NE(program.values_csv(CsvForm::machine).find("\nt/T,u/V,i/A\n"), std::string::npos);
    EXPECT_NE(program.values_csv(CsvForm::spreadsheet).find("\nt/T;u/V;i/A\n"), std::string::npos);  // German
    const std::string json = program.values_json();
    EXPECT_NE(json.find("\"scenario\""), std::string::npos);
    RecordingCanvas spectrum;
    program.draw_spectrum(spectrum);
    EXPECT_FALSE(spectrum.ops().empty());
}

// The reference to compare with: kept with its analysis and drawn in its colour, the exports
// and the scenario carry it, the picture without it is the one of before; removing it redraws
// once, and removing none does nothing.
TEST_F(Core, AReferenceIsKeptDrawnCarriedAndCleared)
{
    // What a command draws: the log of its redraw.
    const auto drawn_by = [&](const std::function<void()>& command) {
        canvas.clear_log();
        command();
        return canvas.ops();
    };
    const std::vector<Op> plain = drawn_by([&] { program.redraw_all(); });
    shell.pictures.clear();
    EXPECT_FALSE(program.reference());
    program.keep_reference();
    ASSERT_TRUE(program.reference());
    EXPECT_EQ(program.reference()->fourier.i_eff, program.state().fourier.i_eff);
    EXPECT_EQ(shell.pictures, std::vector<bool>{true});
    EXPECT_TRUE(shell.boxes.empty());
    const std::vector<Op> compared = drawn_by([&] { EXPECT_EQ(program.check_input(Field::c3, "0"), EntryOutcome::accepted); });
    EXPECT_EQ(program.reference()->model.c3, Params{}.c3);  // the values kept, not the state's
    const Colour ref = program.state().colours.col_ref;
    const auto in_reference_colour = [&](const std::vector<Op>& ops) {
        return std::count_if(ops.begin(), ops.end(), [&](const Op& op) { return op.kind == OpKind::line && op.state.pen_colour == ref; });
    };
    EXPECT_GT(in_reference_colour(compared), 400);  // i(u) and i(t), 320 segments each, some clipped
    EXPECT_EQ(in_reference_colour(plain), 0);

    EXPECT_NE(program.values_text().find("Vergleich mit dem festgehaltenen Zustand"), std::string::npos);
    EXPECT_NE(program.values_csv(CsvForm::machine).find(",ref_drive\n"), std::string::npos);
    EXPECT_NE(program.values_json().find("\"difference\": {"), std::string::npos);
    EXPECT_NE(program.values_json().find("\"reference\": {\n      \"parameters\""), std::string::npos);  // in the scenario
    const ScenarioRead saved = parse_scenario(program.scenario_text());
    ASSERT_TRUE(std::get<Scenario>(saved).reference);

    shell.pictures.clear();
    const std::vector<Op> cleared = drawn_by([&] { program.clear_reference(); });
    EXPECT_FALSE(program.reference());
    EXPECT_EQ(shell.pictures, std::vector<bool>{true});
    EXPECT_EQ(in_reference_colour(cleared), 0);
    EXPECT_EQ(cleared.size(), drawn_by([&] { program.redraw_all(); }).size());
    shell.pictures.clear();
    program.clear_reference();
    EXPECT_TRUE(shell.pictures.empty());
    EXPECT_EQ(program.values_text(), lumira::values_text(program.state().model, 0));

    // A file brings its reference back, one without removes it.
    EXPECT_TRUE(program.open_scenario("a.lumira", saved));
    ASSERT_TRUE(program.reference());
    EXPECT_EQ(program.reference()->model.c3, Params{}.c3);
    EXPECT_EQ(program.state().model.c3, 0.0L);
    EXPECT_TRUE(program.open_link(parse_link("#c3=0"), LinkOpening::while_open));
    EXPECT_FALSE(program.reference());
    EXPECT_TRUE(program.open_link(parse_link("#ref_c3=0"), LinkOpening::while_open));
    ASSERT_TRUE(program.reference());
    EXPECT_EQ(program.reference()->model.c3, 0.0L);
}

// A reference whose analysis faults is refused with the file, as a state whose picture faults;
// keeping a state whose analysis faults reports it and keeps the reference before.
TEST_F(Core, AReferenceThatFaultsIsNeitherOpenedNorKept)
{
    const std::string huge = R"({"format": "lumira-scenario", "version": 1, "reference": {"parameters": {"u1": "1e4000"}}})";
    EXPECT_FALSE(program.open_scenario("a.lumira", parse_scenario(huge)));
    ASSERT_EQ(shell.boxes.size(), 1u);
    EXPECT_FALSE(program.reference());
    shell.boxes.clear();
    program.keep_reference();
    ASSERT_TRUE(program.reference());
    const Params kept = program.reference()->model;
    program.handle([&] { program.check_input(Field::u1, "1e4000"); });  // accepted, but its picture faults
    ASSERT_EQ(shell.boxes.size(), 1u);
    shell.boxes.clear();
    program.keep_reference();
    ASSERT_EQ(shell.boxes.size(), 1u);
    EXPECT_NE(shell.boxes[0].text.find(fault_message(FaultKind::overflow)), std::string::npos);
    ASSERT_TRUE(program.reference());
    EXPECT_TRUE(same_model(program.reference()->model, kept));
}

// The teaching mode: the picture without i(t) and the panels, everything else drawn alike.
bool hidden_by_teaching(const Op& op, const Layout& l)
{
    if (op.kind == OpKind::background || op.kind == OpKind::label || op.kind == OpKind::move) return false;
    const bool current_square = op.x1 >= l.col2_x - 6 && op.y1 <= l.centre_y + 165;
    return current_square || op.x1 >= 726;
}

std::string op_text(const Op& op)
{
    return std::to_string(int(op.kind)) + " " + std::to_string(op.x1) + "," + std::to_string(op.y1) + " " +
           std::to_string(op.x2) + "," + std::to_string(op.y2) + " " + op.text + " " +
           std::to_string(op.state.pen_colour) + "/" + std::to_string(op.state.font_colour) + "/" +
           std::to_string(op.state.pen_width) + " " + std::to_string(op.colour);
}

std::vector<Op> select_kind(const std::vector<Op>& ops, OpKind kind)
{
    std::vector<Op> out;
    for (const Op& op : ops)
        if (op.kind == kind) out.push_back(op);
    return out;
}

std::vector<std::string> op_texts(const std::vector<Op>& ops, bool drop_moves)
{
    std::vector<std::string> out;
    for (const Op& op : ops)
        if (!drop_moves || op.kind != OpKind::move) out.push_back(op_text(op));
    return out;
}

TEST_F(Core, TeachingModeHidesTheCurrentAndThePanelsUntilSolved)
{
    program.relabel();
    const std::vector<Op> full = canvas.ops();
    const CanvasState full_end = canvas.state();
    const Fourier full_fourier = program.state().fourier;
    std::vector<Op> expected;
    for (const Op& op : full)
        if (!hidden_by_teaching(op, program.state().layout)) expected.push_back(op);
    ASSERT_LT(expected.size() + 400, full.size());  // the curve alone is 321 strokes

    canvas.clear_log();
    program.toggle_teaching();
    EXPECT_TRUE(program.state().teaching.hides());
    EXPECT_EQ(op_texts(canvas.ops(), true), op_texts(expected, true));
    EXPECT_FALSE(drew_text("Effektivwert :"));
    // What follows the hidden parts (the construction) starts from the same tools and position,
    // and the analysis is stored as always.
    EXPECT_EQ(op_text(Op{OpKind::move, canvas.state().x, canvas.state().y, 0, 0, {}, 0, canvas.state()}),
              op_text(Op{OpKind::move, full_end.x, full_end.y, 0, 0, {}, 0, full_end}));
    EXPECT_TRUE(program.state().fourier.i_eff == full_fourier.i_eff);
    EXPECT_TRUE(program.state().fourier.q_react == full_fourier.q_react);
    EXPECT_TRUE(program.picture_complete());

    // Nothing of the values in the spectrum: its ground and the note only.
    RecordingCanvas spectrum;
    program.draw_spectrum(spectrum);
    ASSERT_EQ(select_kind(spectrum.ops(), OpKind::text).size(), 1u);
    EXPECT_EQ(select_kind(spectrum.ops(), OpKind::text)[0].text, texts::teaching_hidden);
    EXPECT_TRUE(select_kind(spectrum.ops(), OpKind::line).empty());

    for (void (Program::*step)() : {&Program::solve_teaching, &Program::toggle_teaching}) {
        canvas.clear_log();
        (program.*step)();
        EXPECT_EQ(op_texts(canvas.ops(), false), op_texts(full, false));
    }
    EXPECT_FALSE(program.state().teaching.on);
    EXPECT_EQ(shell.pictures, std::vector<bool>(4, true));
}

// A changed value, drive, example or scenario is a new exercise; the same value typed again,
// a display toggle and a state without the mode are not.
TEST_F(Core, TeachingModeHidesTheSolutionsOfANewExercise)
{
    program.toggle_teaching();
    const Teaching& t = program.state().teaching;
    const struct {
        const char* what;
        std::function<void()> change;
        bool new_exercise;
    } cases[] = {
        {"same value", [&] { program.check_input(Field::u1, " 5.0000E+000"); }, false},
        {"value", [&] { program.check_input(Field::u1, "6"); }, true},
        {"refused value", [&] { program.check_input(Field::u1, "x"); }, false},
        {"same drive", [&] { program.select_drive(0); }, false},
        {"drive", [&] { program.select_drive(1); }, true},
        {"toggle", [&] { program.toggle(Toggle::invert); }, false},
        {"example", [&] { program.choose_example(examples()[1]); }, true},
        {"same scenario", [&] { program.load_scenario(scenario_of(program.state())); }, false},
        {"scenario", [&] { program.load_scenario(Scenario{}); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        program.solve_teaching();
        ASSERT_TRUE(t.solved);
        const int exercise = t.exercise;
        c.change();
        EXPECT_EQ(t.solved, !c.new_exercise);
        EXPECT_EQ(t.exercise, exercise + (c.new_exercise ? 1 : 0));
    }
    program.toggle_teaching();
    const int off = t.exercise;
    program.check_input(Field::u1, "7");
    EXPECT_EQ(t.exercise, off);
    EXPECT_FALSE(t.hides());
}

}  // namespace
}  // namespace lumira
