// The picture in words: each part's text against the values the default state is known to
// show (as lumira-cli analyse prints them), and where the curves reach their maxima.
#include <gtest/gtest.h>

#include <string>

#include "diagrams/panels.h"
#include "diagrams/recording_canvas.h"
#include "program/picture_description.h"
#include "program/program.h"

namespace lumira {
namespace {

ProgramState drawn(ProgramState state)
{
    RecordingCanvas canvas;
    draw_picture(canvas, state);
    return state;
}

std::string part(const ProgramState& state, std::string_view key)
{
    for (const PicturePart& p : describe_picture(state))
        if (p.key == key) return p.text;
    ADD_FAILURE() << "no part " << key;
    return {};
}

TEST(PictureDescription, DefaultStateInWords)
{
    const ProgramState s = drawn({});
    std::vector<std::string_view> keys;
    for (const PicturePart& p : describe_picture(s)) keys.push_back(p.key);
    EXPECT_EQ(keys, (std::vector<std::string_view>{"characteristic", "voltage", "current", "values", "coefficients",
                                                   "amplitudes", "powers"}));

    EXPECT_EQ(part(s, "characteristic"),
              "Statische Kennlinie i ( u ) = C0 + C1·u + C2·u² + C3·u³ + C4·u²·u² mit C0 = 1.0000E-003 A, "
              "C1 = 1.0000E-003 A / V, C2 = 8.0000E-005 A / V², C3 = 3.2000E-005 A / V³, C4 = 1.2800E-005 A / [ V²V² ], "
              "gezeigt für u von -3.0000E+000 V bis 7.0000E+000 V und i von -1.1072E-003 A bis 5.3629E-002 A.");
    EXPECT_EQ(part(s, "voltage"),
              "Spannung u ( t ) = Uo + U1 · sin ( w1 · t ) mit Uo = 2.0000E+000 V und U1 = 5.0000E+000 V über eine "
              "Periode T: von u min = -3.0000E+000 V bis u max = 7.0000E+000 V, U eff = 4.0620E+000 V; das Maximum "
              "liegt bei t = 2.00 · T / 8 (90.00°).");
    EXPECT_EQ(part(s, "current"),
              "Strom i ( t ) über eine Periode T: von i min = -1.1072E-003 A bis i max = 5.3629E-002 A; das Maximum "
              "liegt bei t = 2.00 · T / 8 (90.00°).");
    EXPECT_EQ(part(s, "values"),
              "Kennwerte von i ( t ): Effektivwert 2.3183E-002 A, Gleichanteil 1.4021E-002 A, Klirrfaktor 46.12%.");
    EXPECT_EQ(part(s, "coefficients"),
              "FOURIER-Koeffizienten zu i ( t ): n = 0: a = 1.4021E-002 A; n = 1: a = 0.0000E+000 A, b = 2.3168E-002 A; "
              "n = 2: a = -1.1240E-002 A, b = 0.0000E+000 A; n = 3: a = 0.0000E+000 A, b = -4.2000E-003 A; "
              "n = 4: a = 1.0000E-003 A, b = 0.0000E+000 A.");
    EXPECT_EQ(part(s, "amplitudes"),
              "Amplituden und Phasen von i ( t ): n = 0: A = 1.4021E-002 A; n = 1: A = 2.3168E-002 A, Phi = 0.00°; "
              "n = 2: A = 1.1240E-002 A, Phi = -90.00°; n = 3: A = 4.2000E-003 A, Phi = 180.00°; "
              "n = 4: A = 1.0000E-003 A, Phi = 90.00°.");
    EXPECT_EQ(part(s, "powers"),
              "Im Bauelement umgesetzte Leistungen: Scheinleistung S  =  9.4170E-002 VA, Wirkleistung P  =  8.5962E-002 W, "
              "Gesamtblindleistung Q  =  3.8452E-002 var.");
    EXPECT_EQ(results_text(s),
              "Effektivwert 2.3183E-002 A, Gleichanteil 1.4021E-002 A, Klirrfaktor 46.12%; Scheinleistung S  =  9.4170E-002 VA, "
              "Wirkleistung P  =  8.5962E-002 W, Gesamtblindleistung Q  =  3.8452E-002 var.");
}

// The announced values are the panels' own texts: each of them is drawn in the picture.
TEST(PictureDescription, ResultsAreThePanelsTexts)
{
    ProgramState state;
    state.model.c1 = 0.0L;  // a second state with other figures in every row
    state.drive_item = 1;
    RecordingCanvas canvas;
    draw_picture(canvas, state);
    for (PanelValue v : {PanelValue::rms, PanelValue::dc, PanelValue::distortion, PanelValue::apparent, PanelValue::active,
                         PanelValue::reactive}) {
        const std::string text = panel_value_text(v, state.fourier);
        EXPECT_TRUE(canvas.find_text(text)) << text;
        std::string bare = text.substr(text.find_first_not_of(' '));
        EXPECT_NE(results_text(state).find(bare), std::string::npos) << bare;
    }
}

// At a tie of the current's largest value (i(3.5) = 0.309525 exactly) the words say what the
// i(t) heading prints: the exact value rounded half away from zero.
TEST(PictureDescription, TheExtremesAreTheHeadingsTexts)
{
    ProgramState state;
    state.model = {3, 0.5L, 0.001L, 0.0003L, 0.00025L, 0.0001L, 0.002L};
    RecordingCanvas canvas;
    draw_picture(canvas, state);
    bool heading = false;
    for (const Op& op : canvas.of_kind(OpKind::text)) heading = heading || op.text.find("i max = 3.0953E-001") != std::string::npos;
    EXPECT_TRUE(heading);
    EXPECT_NE(part(state, "current").find("3.0953E-001"), std::string::npos) << part(state, "current");
    EXPECT_NE(part(state, "characteristic").find("3.0953E-001"), std::string::npos) << part(state, "characteristic");
}

// Where the first maximum of a period lies, for drives and characteristics that move it.
TEST(PictureDescription, WhereTheMaximaLie)
{
    struct Case {
        const char* name;
        Real u0, u1, c1;
        int drive;
        int voltage_sample, current_sample;
        const char* current_at;  // the current's maximum as the text gives it
    } cases[] = {
        {"sine", 2.0L, 5.0L, 0.001L, 0, 80, 80, "t = 2.00 · T / 8 (90.00°)"},
        {"cosine", 2.0L, 5.0L, 0.001L, 1, 0, 0, "t = 0.00 · T / 8 (0.00°)"},
        {"negative amplitude", 2.0L, -5.0L, 0.001L, 0, 240, 240, "t = 6.00 · T / 8 (270.00°)"},
        // A falling characteristic: the current is largest where the voltage is smallest.
        {"falling line", 0.0L, 5.0L, -0.001L, 0, 80, 240, "t = 6.00 · T / 8 (270.00°)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState state;
        state.model = Params{c.u0, c.u1, 0.0L, c.c1, 0.0L, 0.0L, 0.0L};
        state.drive_item = c.drive;
        state = drawn(state);
        EXPECT_EQ(sample_of_voltage_maximum(state), c.voltage_sample);
        EXPECT_EQ(sample_of_current_maximum(state), c.current_sample);
        EXPECT_NE(part(state, "current").find(c.current_at), std::string::npos) << part(state, "current");
    }
}

TEST(PictureDescription, HiddenCurvesAndAConstantCurrent)
{
    ProgramState state;
    state.flags.show_i_curve = false;
    state.flags.show_char_curve = false;
    state.model.c1 = state.model.c2 = state.model.c3 = state.model.c4 = 0.0L;
    state = drawn(state);
    EXPECT_TRUE(part(state, "current").ends_with("Die Stromkurve ist ausgeblendet.")) << part(state, "current");
    EXPECT_TRUE(part(state, "characteristic").ends_with("Die Kennlinie ist ausgeblendet."));
    // No AC part: the panel's "nicht definiert" in place of a percentage; a constant current
    // has its first maximum at t = 0.
    EXPECT_NE(results_text(state).find("Klirrfaktor nicht definiert;"), std::string::npos) << results_text(state);
    EXPECT_NE(part(state, "current").find("t = 0.00 · T / 8 (0.00°)"), std::string::npos);
}

}  // namespace
}  // namespace lumira
