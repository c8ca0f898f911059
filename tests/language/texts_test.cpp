// The fixed texts of the window, typed in here a second time: a typo in texts.h cannot pass
// by being compared with itself.
#include <gtest/gtest.h>

#include <string_view>

#include "language/texts.h"

namespace lumira {
namespace {

struct TextCase {
    const char* name;
    std::string_view in_program;
    std::string_view typed;
};

const TextCase window_texts[] = {
    {"M1", texts::note_small_screen,
     "Für einen optimalen Betrieb des Programms  TARNOVEK_LUMIRA\rist die folgende Eistellung für die Anzeige "
     "erforderlich:\r\r  +  Minimalauflösung   1024 pixel * 768 pixel \r\rEinstellung in den "
     "Bildschirmeinstellungen des Desktops (Auflösung)"},
    {"M2", texts::note_not_96_dpi,
     "Für einen optimalen Betrieb des Programms  TARNOVEK_LUMIRA\rist die folgende Eistellung für die Anzeige "
     "erforderlich:\r\r  +  Systemschrift   k l e i n   ( 96 dpi )\r\rEinstellung in den "
     "Bildschirmeinstellungen des Desktops (Skalierung 100 %)"},
    {"info title", texts::box_info_title, "Informationen"},
    {"error title", texts::box_error_title, "Fehler"},
    {"OK", texts::box_ok, "OK"},
    {"Bende", texts::button_quit, "Programm   beenden"},
    {"B_invertieren", texts::button_invert, "Bild  invertieren"},
    {"B_linien", texts::button_construction, "Punktweise Konstruktion"},
    {"sine item", texts::drive_sine, "u ( t ) = Uo + U1 · sin ( w1 · t )"},
    {"cosine item", texts::drive_cosine, "u ( t ) = Uo + U1 · cos ( w1 · t )"},
    {"Label2", texts::label_u0, "Uo ="},
    {"Label14, Label15", texts::label_volt, "V"},
    {"Label3", texts::label_u1, "U1= "},
    {"Label4", texts::label_c0, "C0 ="},
    {"Label5", texts::label_c1, "C1 = "},
    {"Label6", texts::label_c2, "C2 = "},
    {"Label7", texts::label_c3, "C3 = "},
    {"Label8", texts::label_c4, "C4 = "},
    {"Label9", texts::unit_c0, "A"},
    {"Label10", texts::unit_c1, "A / V"},
    {"Label11", texts::unit_c2, "A / V²"},
    {"Label12", texts::unit_c3, "A / V³"},
    {"Label13", texts::unit_c4, "A / [ V²V² ]"},
    {"voltage heading", texts::voltage_heading, "Spannung  u ( t )     [ U eff = "},
    {"voltage heading end", texts::voltage_heading_end, " V ]"},
    {"characteristic heading", texts::characteristic_heading, "Statische Kennlinie   i ( u )"},
    {"characteristic formula", texts::characteristic_formula, "i ( u ) = CO + C1·u + C2·u² + C3·u³ + C4·u²·u²"},
};

TEST(Texts, WindowTextsAreExactlyAsWritten)
{
    for (const TextCase& c : window_texts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.in_program, c.typed);
    }
}

// The caption: the name, five blanks, an attribution of our own, four blanks, the version.
TEST(Texts, CaptionFramesItsAttribution)
{
    const std::string_view head = "    PROGRAMM    TARNOVEK_LUMIRA     ";
    const std::string_view tail = "    Version 06.01    Stand 06.09.15";
    const std::string_view caption = texts::caption;
    ASSERT_GE(caption.size(), head.size() + tail.size());
    EXPECT_EQ(caption.substr(0, head.size()), head);
    EXPECT_EQ(caption.substr(caption.size() - tail.size()), tail);
    const std::string_view attribution = caption.substr(head.size(), caption.size() - head.size() - tail.size());
    if (!attribution.empty()) {  // the attribution itself neither starts nor ends with a blank
        EXPECT_NE(attribution.front(), ' ');
        EXPECT_NE(attribution.back(), ' ');
    }
}

}  // namespace
}  // namespace lumira
