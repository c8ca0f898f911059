// The picture in words: each part's text against the values the default state is known to
// show (as lumira-cli analyse prints them), and where the curves reach their maxima.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "diagrams/panels.h"
#include "diagrams/recording_canvas.h"
#include "diagrams/reference.h"
#include "diagrams/spectrum.h"
#include "program/picture_description.h"
#include "program/program.h"
#include "language/catalogue.h"
#include "language/texts.h"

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

// With a reference kept, one part more: its drive and values, then each result current against
// the reference with the difference (a percentage in percent), a value without one alone.
TEST(PictureDescription, TheReferenceAgainstTheCurrentState)
{
    ProgramState state;
    state.model.c1 = state.model.c2 = state.model.c3 = state.model.c4 = 0.0L;
    state.reference = make_reference(Params{}, 1);
    const ProgramState s = drawn(state);
    const std::vector<PicturePart> parts = describe_picture(s);
    ASSERT_EQ(parts.size(), 8u);
    EXPECT_EQ(parts.back().key, "reference");
    EXPECT_EQ(parts.back().text,
              "Vergleich mit dem festgehaltenen Zustand, seine Kennlinie und sein Strom gedimmt hinter den aktuellen: "
              "u ( t ) = Uo + U1 · cos ( w1 · t ) mit Uo = 2.0000E+000 V, U1 = 5.0000E+000 V, C0 = 1.0000E-003 A, "
              "C1 = 1.0000E-003 A / V, C2 = 8.0000E-005 A / V², C3 = 3.2000E-005 A / V³, C4 = 1.2800E-005 A / V⁴; "
              "aktuell gegen Vergleich: Effektivwert 1.0000E-003 A gegen 2.3183E-002 A, Differenz -2.2183E-002 A; "
              "Gleichanteil 1.0000E-003 A gegen 1.4021E-002 A, Differenz -1.3021E-002 A; "
              "Klirrfaktor nicht definiert gegen 46.12%; "
              "Scheinleistung 4.0620E-003 VA gegen 9.4170E-002 VA, Differenz -9.0108E-002 VA; "
              "Wirkleistung 2.0000E-003 W gegen 8.5962E-002 W, Differenz -8.3962E-002 W; "
              "Gesamtblindleistung 3.5355E-003 var gegen 3.8452E-002 var, Differenz -3.4916E-002 var; "
              "A [ 0 ] 1.0000E-003 A gegen 1.4021E-002 A, Differenz -1.3021E-002 A; "
              "A [ 1 ] 0.0000E+000 A gegen 2.3168E-002 A, Differenz -2.3168E-002 A; "
              "A [ 2 ] 0.0000E+000 A gegen 1.1240E-002 A, Differenz -1.1240E-002 A; "
              "A [ 3 ] 0.0000E+000 A gegen 4.2000E-003 A, Differenz -4.2000E-003 A; "
              "A [ 4 ] 0.0000E+000 A gegen 1.0000E-003 A, Differenz -1.0000E-003 A.");
    // The spectrum's words name the reference's bars as they are drawn.
    const std::vector<PicturePart> spectrum = describe_spectrum(s);
    ASSERT_EQ(spectrum.size(), 4u);
    EXPECT_EQ(spectrum.back().text,
              "Daneben schmal die Balken des Vergleichs: n = 0: A = 1.4021E-002 A; n = 1: A = 2.3168E-002 A; "
              "n = 2: A = 1.1240E-002 A; n = 3: A = 4.2000E-003 A; n = 4: A = 1.0000E-003 A.");
    EXPECT_EQ(describe_spectrum(s, {true}).back().text.rfind("Daneben schmal die Balken des Vergleichs: n = 0: ", 0), 0u);
    // The teaching mode hides it with the results.
    ProgramState asked = s;
    asked.teaching.on = true;
    EXPECT_EQ(describe_picture(asked).back().text, std::string(texts::teaching_hidden));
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


std::string spectrum_part(const ProgramState& state, std::string_view key, bool db = false)
{
    for (const PicturePart& p : describe_spectrum(state, {db}))
        if (p.key == key) return p.text;
    ADD_FAILURE() << "no part " << key;
    return {};
}

// The spectrum in words: the bars' values (or levels) with their phases, the distortion line
// and the power block as the spectrum prints them, without the blanks of their columns.
TEST(SpectrumDescription, DefaultStateInWords)
{
    const ProgramState s;
    std::vector<std::string_view> keys;
    for (const PicturePart& p : describe_spectrum(s)) keys.push_back(p.key);
    EXPECT_EQ(keys, (std::vector<std::string_view>{"spectrum", "distortion", "power_split"}));
    EXPECT_EQ(spectrum_part(s, "spectrum"),
              "Amplitudenspektrum von i ( t ): n = 0: A = 1.4021E-002 A; n = 1: A = 2.3168E-002 A, Phi = 0.00°; "
              "n = 2: A = 1.1240E-002 A, Phi = -90.00°; n = 3: A = 4.2000E-003 A, Phi = 180.00°; "
              "n = 4: A = 1.0000E-003 A, Phi = 90.00°.");
    EXPECT_EQ(spectrum_part(s, "spectrum", true),
              "Spektrum in dB relativ zur Grundschwingung: n = 0: -4.36 dB; n = 1: 0.00 dB, Phi = 0.00°; "
              "n = 2: -6.28 dB, Phi = -90.00°; n = 3: -14.83 dB, Phi = 180.00°; n = 4: -27.30 dB, Phi = 90.00°.");
    EXPECT_EQ(spectrum_part(s, "distortion"),
              "Klirrfaktor k = sqrt ( A2² + A3² + A4² ) / sqrt ( A1² + A2² + A3² + A4² ) = 46.12%");
    EXPECT_EQ(spectrum_part(s, "power_split"),
              "Leistungen nach DIN 40110-1: P0 = Uo · I0 = 2.8042E-002 W; P1 = 5.7920E-002 W; Q1 = 0.0000E+000 var; "
              "D = 3.8452E-002 var; λ = P / S = 9.1284E-001; cos φ1 = 1.0000E+000; THD-F = 51.97%; "
              "I [ 1 ] / I~ = 88.73%; I [ 2 ] / I~ = 43.05%; I [ 3 ] / I~ = 16.09%; I [ 4 ] / I~ = 3.83%.");
}

// A harmonic that is not there: no phase, and in dB no level, as the bars show "—".
TEST(SpectrumDescription, MissingHarmonics)
{
    ProgramState s;
    s.model.c3 = s.model.c4 = 0.0L;
    EXPECT_EQ(spectrum_part(s, "spectrum"),
              "Amplitudenspektrum von i ( t ): n = 0: A = 4.3200E-003 A; n = 1: A = 6.6000E-003 A, Phi = 0.00°; "
              "n = 2: A = 1.0000E-003 A, Phi = -90.00°; n = 3: A = 0.0000E+000 A, ohne Phase; "
              "n = 4: A = 0.0000E+000 A, ohne Phase.");
    EXPECT_EQ(spectrum_part(s, "spectrum", true),
              "Spektrum in dB relativ zur Grundschwingung: n = 0: -3.68 dB; n = 1: 0.00 dB, Phi = 0.00°; "
              "n = 2: -16.39 dB, Phi = -90.00°; n = 3: kein Anteil; n = 4: kein Anteil.");
}

// Every value the words give is a text the spectrum draws: the picture and its words cannot
// disagree, in either language and either scale.
TEST(SpectrumDescription, TheWordsAreTheSpectrumsTexts)
{
    for (const char* language : {"de", "en"}) {
        ASSERT_TRUE(set_language(language));
        for (bool db : {false, true}) {
            SCOPED_TRACE(std::string(language) + (db ? " dB" : " linear"));
            ProgramState s;
            s.model.c1 = 0.0L;
            s.drive_item = 1;
            RecordingCanvas canvas;
            draw_spectrum(canvas, s, {db});
            const std::vector<PicturePart> parts = describe_spectrum(s, {db});
            const std::regex value("[0-9][.][0-9][0-9]");  // every value has decimals
            int values = 0;
            for (const Op& op : canvas.of_kind(OpKind::text)) {
                std::string squeezed;
                for (char c : op.text)
                    if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' ')) squeezed += c;
                while (!squeezed.empty() && squeezed.back() == ' ') squeezed.pop_back();
                if (!std::regex_search(squeezed, value)) continue;  // headings, labels, ticks
                ++values;
                EXPECT_NE(joined_parts(parts).find(squeezed), std::string::npos) << squeezed;
            }
            EXPECT_EQ(values, 21);  // the bars' values and phases, the distortion line, the power block's eleven rows
        }
    }
    set_language("de");
}

TEST(SpectrumDescription, TheTeachingModeHidesIt)
{
    ProgramState s;
    s.teaching.on = true;
    ASSERT_TRUE(s.teaching.hides());
    const std::vector<PicturePart> parts = describe_spectrum(s);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].text, std::string(texts::teaching_hidden));
}

// The live region's rule: the first picture is described, not announced; a refusal says
// nothing; a text is never said twice in a row, even when another was offered between.
TEST(ResultsAnnouncer, SaysEachNewResultOnce)
{
    ProgramState a = drawn({}), b = a;
    b.model.u1 = 4.0L;
    b = drawn(b);
    const std::string ta = results_text(a), tb = results_text(b);
    ASSERT_NE(ta, tb);
    ResultsAnnouncer region;
    EXPECT_EQ(region.offered(a, true), "");   // the first picture
    EXPECT_EQ(region.offered(a, false), "");  // a refusal
    EXPECT_EQ(region.offered(b, true), tb);
    EXPECT_TRUE(region.say(tb));
    EXPECT_FALSE(region.say(tb));             // the same again: a toggle that changes no value
    EXPECT_EQ(region.offered(a, true), ta);   // offered, then replaced before the quiet ended
    EXPECT_EQ(region.offered(b, true), tb);
    EXPECT_FALSE(region.say(tb));
    EXPECT_TRUE(region.say(ta));
    EXPECT_FALSE(region.say(""));
}

}  // namespace
}  // namespace lumira
