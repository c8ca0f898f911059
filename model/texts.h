// Every German text the user can see, in one place.
#pragma once

#include <string_view>

namespace lumira::texts {

// Faults of checked arithmetic, shown by the general error report with a full stop.
inline constexpr std::string_view fault_invalid = "Ungültige Gleitkommaoperation";
// Kept apart from the invalid operation because floating-point arithmetic tells them apart: 1/0 is
// a division by zero, while 0/0 has no meaningful value and counts as invalid. The views here
// point at literals that live for the whole run, so one can be stored or passed on without
// copying. Their size() counts code units rather than letters; in UTF-8 an "ü" takes two.
inline constexpr std::string_view fault_zero_divide = "Gleitkommadivision durch Null";
inline constexpr std::string_view fault_overflow = "Gleitkommaüberlauf";
// Integer overflow has a text of its own because it concerns a whole-number result that does not
// fit its type, whereas the text before it is about a floating-point magnitude.
inline constexpr std::string_view fault_int_overflow = "Integerüberlauf";
inline constexpr std::string_view fault_range = "Fehler bei Bereichsprüfung";

// Entry messages; the typed text s is spliced in between the parts. "\r" is the line break.
inline constexpr std::string_view entry_numerator = "Ihre Zähler-Eingabe   ";
// The three trailing spaces set the typed text apart from the words before it. With "12x" typed,
// this part and entry_not_a_number give "Ihre Nenner-Eingabe   12x", a line break, then "ist keine
// zulässige Zahl !". Numerator and denominator have separate openings so that the user of a
// fraction such as 1/x learns which half was refused.
inline constexpr std::string_view entry_denominator = "Ihre Nenner-Eingabe   ";
// The opening for an entry that is named neither as numerator nor as denominator. It ends in the
// same three spaces as the other two, so each of the three fits in front of the same endings.
inline constexpr std::string_view entry_plain = "Ihre Eingabe   ";
// The leading "\r" moves the verdict to a second line, so a long typed text does not push it out
// to the right. The verb starts in lower case because the sentence began with the opening part.
inline constexpr std::string_view entry_not_a_number = "\rist keine zulässige Zahl !";
inline constexpr std::string_view entry_bad_chars = "\renthält unzulässige Zeichen !";
// Unlike the two endings above, this one starts with spaces and stays on the line of the typed
// text. It closes with two breaks and nine spaces, which leave an empty line and indent whatever
// is appended next, namely the permitted range. Trimming the end would pull the range back to the
// left margin.
inline constexpr std::string_view entry_out_of_range = "   liegt ausserhalb des zulässigen Wertebereiches!\r\r         ";
// Goes between two bounds, lower one first: with -10 and 10 the line reads "-10 <= Zahl <= 10".
// Both signs include equality, so the wording fits only a check that accepts the bounds
// themselves.
inline constexpr std::string_view entry_range_r1_between = " <= Zahl <= ";
// The one-sided form of the range: a single bound follows, and the bars say that it applies to the
// magnitude. With a bound of 0.1 the text allows -0.5 as well as 0.5 but not 0.05.
inline constexpr std::string_view entry_range_r2 = "| u1 | = > ";

// Start-up notes and message box titles.
inline constexpr std::string_view box_info_title = "Informationen";
inline constexpr std::string_view box_error_title = "Fehler";
inline constexpr std::string_view box_ok = "OK";
// Caption of the general error report: the program's file name without extension.
inline constexpr std::string_view application_title = "lumira";
// The adjacent literals join into one string at compile time with nothing put between them, so the
// space at the end of a piece is what separates the words across a source line. Breaks are "\r",
// as in the entry messages, and not the "\n" of the command-line texts.
inline constexpr std::string_view note_small_screen =
    "Für einen optimalen Betrieb des Programms  TARNOVEK_LUMIRA\rist die folgende Eistellung für die "
    "Anzeige erforderlich:\r\r  +  Minimalauflösung   1024 pixel * 768 pixel \r\rEinstellung unter   "
    "Systemsteuerung / Anzeige / Einstellungen";
// Shares its opening with the note on screen size but names a different setting and a longer path
// to it. Each note is a complete message, so either can be shown without the other, and a change
// to the common wording has to be made in both.
inline constexpr std::string_view note_not_96_dpi =
    "Für einen optimalen Betrieb des Programms  TARNOVEK_LUMIRA\rist die folgende Eistellung für die "
    "Anzeige erforderlich:\r\r  +  Systemschrift   k l e i n   ( 96 dpi )\r\rEinstellung unter   "
    "Systemsteuerung / Anzeige / Einstellungen / Weitere Optionen";
// The runs of spaces belong to the layout: they separate the fields of a single title line, which
// has no other divider.
inline constexpr std::string_view caption =
    "    PROGRAMM    TARNOVEK_LUMIRA     Lehrprogramm Elektrotechnik    Version 06.01    Stand 06.09.15";

// Controls.
inline constexpr std::string_view button_quit = "Programm   beenden";
inline constexpr std::string_view button_invert = "Bild  invertieren";
inline constexpr std::string_view button_construction = "Punktweise Konstruktion";
// The two drive texts differ only in the function name. They use "·" and spaced brackets like the
// other formulas here, and help_purpose and the usage texts quote the same expression, so a change
// of notation reaches further than this pair.
inline constexpr std::string_view drive_sine = "u ( t ) = Uo + U1 · sin ( w1 · t )";
inline constexpr std::string_view drive_cosine = "u ( t ) = Uo + U1 · cos ( w1 · t )";

// Static labels beside the entry fields, in the order Label2, Label14, Label3, Label15, Label4 … Label13.
inline constexpr std::string_view label_u0 = "Uo =";
// One unit text fits both voltages, Uo and U1, while the five coefficients each need their own.
// That is why the label texts here number one fewer than the labels they fill.
inline constexpr std::string_view label_volt = "V";
inline constexpr std::string_view label_u1 = "U1= ";
inline constexpr std::string_view label_c0 = "C0 =";
inline constexpr std::string_view label_c1 = "C1 = ";
inline constexpr std::string_view label_c2 = "C2 = ";
inline constexpr std::string_view label_c3 = "C3 = ";
inline constexpr std::string_view label_c4 = "C4 = ";
// The units follow from the formula: each term of i ( u ) has to come out in amperes, so the
// coefficient of the n-th power of u carries A / Vⁿ. C0 multiplies no voltage and is a plain
// current. With C2 = 8E-005 A / V² and u = 5 V the term is 8E-005 · 25 = 0.002 A.
inline constexpr std::string_view unit_c0 = "A";
inline constexpr std::string_view unit_c1 = "A / V";
inline constexpr std::string_view unit_c2 = "A / V²";
inline constexpr std::string_view unit_c3 = "A / V³";
// V²V² stands for the fourth power of the volt, written as a product of two squares just as the
// formulas write u²·u². The square brackets keep the whole product in the denominator.
inline constexpr std::string_view unit_c4 = "A / [ V²V² ]";

// Redraw texts beside the controls.
inline constexpr std::string_view voltage_heading = "Spannung  u ( t )     [ U eff = ";
inline constexpr std::string_view voltage_heading_end = " V ]";
inline constexpr std::string_view characteristic_heading = "Statische Kennlinie   i ( u )";
inline constexpr std::string_view characteristic_formula = "i ( u ) = CO + C1·u + C2·u² + C3·u³ + C4·u²·u²";

// Characteristic diagram.
inline constexpr std::string_view axis_u = "u";
inline constexpr std::string_view characteristic_title = "i ( u ) - Kennlinie";

// Time diagrams.
inline constexpr std::string_view time_axis = "t / [ T / 8 ]";
// The heading is built as min part, value, max part, value, end part. The unit of the first value
// sits at the start of the middle part and that of the second at the start of the end part. For Uo
// = 2 and U1 = 5 the voltage runs from 2 - 5 = -3 to 2 + 5 = 7: "u min = -3 V  ;     u max = 7 V
// u ( t )".
inline constexpr std::string_view u_heading_min = "u min = ";
inline constexpr std::string_view u_heading_max = " V  ;     u max = ";
inline constexpr std::string_view u_heading_end = " V        u ( t )";
// Put together like the voltage heading, except that the name of the curve stands at the front
// here and at the end there. Because of that the end part of this heading holds nothing but the
// unit.
inline constexpr std::string_view i_heading_min = "i ( t )    : i min = ";
inline constexpr std::string_view i_heading_max = " A ; i max = ";
inline constexpr std::string_view i_heading_end = " A";

// Analysis panels.
inline constexpr std::string_view fourier_heading = "FOURIER-Koeffizienten zu     i ( t )";
// The spaces between the headings are what places them over their columns, so changing their
// number, or the length of a heading, shifts the titles against the figures drawn below. The same
// holds for the amplitude table.
inline constexpr std::string_view fourier_table_header = "n      a [ n ] / A              b [ n ] / A";
// The second way to write the same harmonics: amplitude and phase in place of cosine and sine
// parts. The amplitude is sqrt ( a² + b² ), so a = 3 and b = 4 give A = 5. The phase is in
// degrees.
inline constexpr std::string_view amplitude_table_header = "n      A [ n ] / A         Phi [ n ] / °";
inline constexpr std::string_view values_heading = "Kennwerte von    i ( t )";
inline constexpr std::string_view rms_label = "Effektivwert :";
inline constexpr std::string_view dc_label = "Gleichanteil :";
inline constexpr std::string_view distortion_label = "Klirrfaktor : ";
// Stands in for a number where the distortion factor has none. The factor divides by the root of
// the summed squares of harmonics 1 to 4; for a pure direct current, for instance with U1 = 0, all
// four are zero and the quotient would be 0/0.
inline constexpr std::string_view distortion_undefined = "nicht definiert";
inline constexpr std::string_view unit_ampere = " A";
// Has no leading space, unlike the units of current and power around it, so the sign directly
// follows the digits.
inline constexpr std::string_view percent = "%";
inline constexpr std::string_view power_heading = "Im Bauelement umgesetzte Leistungen";
inline constexpr std::string_view apparent_label = "Scheinleistung";
inline constexpr std::string_view active_label = "Wirkleistung";
// "Gesamt" matters here: with a distorted current the total reactive power also covers the share
// caused by the harmonics, not only the one from a phase shift of the fundamental. It can thus
// differ from zero even where voltage and fundamental current are in phase.
inline constexpr std::string_view reactive_label = "Gesamtblindleistung";
// Prefix, value and unit make one line, such as "S  =  0.0165 VA". The unit texts bring their own
// leading space, so none is added after the number.
inline constexpr std::string_view apparent_prefix = "S  =  ";
inline constexpr std::string_view active_prefix = "P  =  ";
inline constexpr std::string_view reactive_prefix = "Q  =  ";
// The three powers have the same physical dimension but by convention different unit names: VA for
// apparent, W for active and var for reactive power. The units therefore cannot be swapped or
// merged, although the numbers may be equal.
inline constexpr std::string_view apparent_unit = " VA";
inline constexpr std::string_view active_unit = " W";
inline constexpr std::string_view reactive_unit = " var";

// Commands beyond the fixed controls: the context menu, the keys and the help window.
inline constexpr std::string_view help_title = "Hilfe";
// One paragraph without line breaks, so its wrapping is left to the window that shows it. It
// closes by announcing "the following commands", which means that the list of commands has to come
// after it.
inline constexpr std::string_view help_purpose =
    "Das Programm zeigt, wie ein nichtlinearer Zweipol mit der Kennlinie i ( u ) = C0 + C1·u + C2·u² + "
    "C3·u³ + C4·u²·u² den Strom verzerrt, wenn er mit u ( t ) = Uo + U1 · sin ( w1 · t ) oder cos ( w1 · t ) "
    "angesteuert wird: Kennlinie, Spannung und Strom in drei Quadraten, die exakte FOURIER-Analyse des "
    "Stromes und die punktweise Konstruktion. Die folgenden Befehle erreichen Sie über das Kontextmenü "
    "(rechte Maustaste auf dem Bild) und über die Tasten.";
inline constexpr std::string_view menu_help = "Hilfe";
// The help sentences for menu commands start with a lower-case verb because they continue the name
// of the command: "Hilfe" followed by "zeigt dieses Fenster." A new entry has to keep that form to
// read properly in the same list.
inline constexpr std::string_view help_help = "zeigt dieses Fenster.";

// Command-line companion (lumira-cli).
inline constexpr std::string_view cli_usage =
    "Aufruf:\n"
    "  lumira-cli analyse [--u0 T] [--u1 T] [--c0 T] [--c1 T] [--c2 T] [--c3 T] [--c4 T]\n"
    "                     [--drive sin|cos] [--scenario DATEI.lumira] [--json]\n"
    "  lumira-cli samples [--u0 T] … [--c4 T] [--drive sin|cos] [--scenario DATEI.lumira] [--n N]\n"
    "  lumira-cli render [Argumente für lumira-render]\n"
    "  lumira-cli scenario --out DATEI.lumira [--scenario DATEI.lumira] [--u0 T] … [--c4 T]\n"
    "                     [--drive sin|cos] [--inverted] [--mono] [--no-current] [--no-characteristic]\n"
    "  lumira-cli link [--base URL] [--scenario DATEI.lumira] [--u0 T] … [--c4 T] [--drive sin|cos]\n"
    "                  [--inverted] [--mono] [--no-current] [--no-characteristic]\n"
    "  lumira-cli --help\n"
    "\n"
    "analyse  berechnet die FOURIER-Analyse des Stromes i ( t ) durch den Zweipol\n"
    "         i ( u ) = C0 + C1·u + C2·u² + C3·u³ + C4·u²·u²  bei  u ( t ) = Uo + U1 · sin ( w1 · t )\n"
    "         (oder cos) und gibt Kennwerte, Koeffizienten und Leistungen aus.\n"
    "         T ist eine Zahl oder ein Bruch (z. B. 1/3 oder 1:3), geprüft wie im Eingabefeld.\n"
    "         Nicht angegebene Werte behalten ihre Vorgabe: Uo = 2, U1 = 5, C0 = 0.001,\n"
    "         C1 = 0.001, C2 = 8e-5, C3 = 3.2e-5, C4 = 1.28e-5.\n"
    "         --drive sin|cos  Ansteuerung mit Sinus (Vorgabe) oder Kosinus\n"
    "         --scenario DATEI ein Zustand aus einer Szenario-Datei; Optionen danach ändern\n"
    "                          einzelne Werte\n"
    "         --json           ein JSON-Objekt mit allen Ergebnissen (21 gültige Stellen) und\n"
    "                          unter \"scenario\" dem analysierten Zustand, wie ihn eine Datei hält\n"
    "samples  schreibt eine Periode von u ( t ) und i ( t ) als CSV (t/T, u/V, i/A; N Werte,\n"
    "         Vorgabe 641; 21 gültige Stellen), wie \"Werte speichern unter …\" im Fenster.\n"
    "Jede Option lässt sich auch als --name=Wert schreiben.\n"
    "render   startet das Programm lumira-render aus demselben Verzeichnis und reicht\n"
    "         alle weiteren Argumente unverändert weiter (auch --scenario DATEI).\n"
    "scenario schreibt den Zustand aus den Optionen als Szenario-Datei; eine vorhandene Datei\n"
    "         wird nur ersetzt, wenn die neue vollständig geschrieben ist.\n"
    "link     gibt den Zustand aus den Optionen als Link der Browser-Seite aus (#u0=2&u1=5&…),\n"
    "         mit --base URL die ganze Adresse davor.\n"
    "\n"
    "Rückgabewert: 0 erfolgreich, 1 Datei nicht geschrieben, 2 Eingabe oder Datei abgelehnt oder\n"
    "falscher Aufruf, 3 Gleitkommafehler.\n";
// The offending argument is appended after the closing space, for example "Unbekannte Option:
// --u9". The other command-line texts ending in a colon and a space work the same way, so the text
// alone is incomplete.
inline constexpr std::string_view cli_unknown_option = "Unbekannte Option: ";
// Ends in a space and not in a colon, since the name of the option completes the sentence:
// "Fehlender Wert für die Option --u0".
inline constexpr std::string_view cli_missing_value = "Fehlender Wert für die Option ";
inline constexpr std::string_view cli_bad_drive = "Unzulässige Ansteuerung (erlaubt sind sin und cos): ";
inline constexpr std::string_view cli_unknown_command = "Unbekannter Unterbefehl: ";
inline constexpr std::string_view cli_help_hint = "Hilfe: lumira-cli --help";
// Not finding the renderer and failing to start it are reported separately, because the user has
// to act differently: the first points to a missing file beside lumira-cli, the second to a file
// that is there but does not run.
inline constexpr std::string_view cli_render_missing = "Das Programm lumira-render wurde nicht gefunden: ";
inline constexpr std::string_view cli_render_failed = "Das Programm lumira-render konnte nicht gestartet werden: ";

// Renderer (lumira-render).
inline constexpr std::string_view render_usage =
    "Aufruf:\n"
    "  lumira-render --out DATEI [--scale S] [--u0 T] [--u1 T] [--c0 T] [--c1 T] [--c2 T] [--c3 T] [--c4 T]\n"
    "                [--drive sin|cos] [--inverted] [--mono] [--no-current] [--no-characteristic]\n"
    "                [--construction] [--scenario DATEI.lumira] [--view main|spectrum]\n"
    "\n"
    "Zeichnet das Bild des Programmfensters (1010 × 713 Pixel) und schreibt es als PNG, SVG oder PDF;\n"
    "der Dateityp folgt aus der Endung (.png, .svg, .pdf). Jede Option auch als --name=Wert.\n"
    "  --scale S            Maßstab des PNG-Bildes, 1 bis 4 (1010·S × 713·S Pixel; Vorgabe 1)\n"
    "  T                    eine Zahl oder ein Bruch, geprüft wie im Eingabefeld\n"
    "  --drive sin|cos      Ansteuerung mit Sinus (Vorgabe) oder Kosinus\n"
    "  --inverted           Bild invertiert (weißer Hintergrund)\n"
    "  --mono               schwarz auf weiß statt farbig\n"
    "  --no-current         ohne die Kurve i ( t )\n"
    "  --no-characteristic  ohne die Kennlinie i ( u )\n"
    "  --construction       mit der punktweisen Konstruktion\n"
    "  --scenario DATEI     der Zustand aus einer Szenario-Datei; Optionen danach ändern einzelne Werte\n"
    "  --view spectrum      statt des Programmfensters das Fenster \"Spektrum und Oberschwingungen\"\n"
    "                       (700 × 600 Pixel, nur PNG im Maßstab 1)\n"
    "\n"
    "Rückgabewert: 0 erfolgreich, 1 Datei nicht geschrieben, 2 Eingabe abgelehnt oder falscher Aufruf,\n"
    "3 Gleitkommafehler (das bis dahin gezeichnete Bild wird geschrieben).\n";
inline constexpr std::string_view render_missing_out = "Die Option --out DATEI.png fehlt.";
inline constexpr std::string_view render_help_hint = "Hilfe: lumira-render --help";
// Goes with exit code 3: the file exists but shows only what had been drawn when the arithmetic
// failed. Without this sentence a half-drawn picture could pass for a finished one.
inline constexpr std::string_view render_incomplete = "Das Bild ist unvollständig: gezeichnet wurde nur bis zum Fehler.";
inline constexpr std::string_view render_write_failed = "Die Datei konnte nicht geschrieben werden: ";
// States both limits at once, file type and scale, and names the option that brings them in, so
// one text answers an SVG request as well as --scale 2 in the spectrum view.
inline constexpr std::string_view render_spectrum_png_only = "Das Spektrum wird nur als PNG im Maßstab 1 geschrieben (--view spectrum).";
inline constexpr std::string_view render_bad_view = "Unzulässige Ansicht (erlaubt sind main und spectrum): ";

// Spectrum window, construction overlay, stepping fields, examples, stopping the construction.
inline constexpr std::string_view spectrum_title = "Spektrum und Oberschwingungen von i ( t )";
inline constexpr std::string_view menu_spectrum = "Spektrum …";
// The range A [ 0 ] to A [ 4 ] is complete and not a cut-off: a polynomial of degree four, driven
// by a single sine, yields no harmonic above the fourth. A higher degree would need more bars and
// a new text.
inline constexpr std::string_view help_spectrum =
    "öffnet ein eigenes Fenster mit dem Amplitudenspektrum A [ 0 ] … A [ 4 ], den Phasen, dem "
    "Klirrfaktor und den einzelnen Harmonischen über eine Periode samt ihrer Summe über i ( t ); "
    "es folgt jedem neu gezeichneten Bild.";
inline constexpr std::string_view spectrum_bars_heading = "Amplitudenspektrum   A [ n ] / A";
inline constexpr std::string_view spectrum_n = "n = ";
inline constexpr std::string_view spectrum_amplitude_label = "A [ n ] / A";
inline constexpr std::string_view spectrum_phase_label = "Phi [ n ] / °";
// A dash to stand where a phase angle would be. A harmonic of amplitude zero has no direction, and
// printing 0 would look like a real angle.
inline constexpr std::string_view spectrum_no_phase = "—";
// The value is appended after the equals sign. The denominator includes the fundamental A1 but not
// the direct part A0. With A1 = 4, A2 = 3 and the rest zero the factor is 3 / sqrt ( 16 + 9 ) =
// 0.6, or 60 %. Because the numerator is contained in the denominator, the result cannot exceed
// 100 %.
inline constexpr std::string_view spectrum_distortion =
    "Klirrfaktor   k = sqrt ( A2² + A3² + A4² ) / sqrt ( A1² + A2² + A3² + A4² ) = ";
// The formula of one curve, to be read for n = 1 to 4. At n = 0 the cosine is 1 and the sine 0, so
// only a [ 0 ] remains; this is the direct part, which has its own legend entry.
inline constexpr std::string_view spectrum_curves_heading = "Harmonische über eine Periode T:   a [ n ] · cos ( n · w1 · t ) + b [ n ] · sin ( n · w1 · t )";
inline constexpr std::string_view spectrum_legend_dc = "Gleichanteil";
inline constexpr std::string_view spectrum_legend_sum = "Summe";
inline constexpr std::string_view spectrum_legend_current = "i ( t )";
// Counts in whole periods, so it runs from 0 to 1, whereas time_axis counts in eighths. A point at
// 0.25 here is at 2 there.
inline constexpr std::string_view spectrum_time_axis = "t / T";

inline constexpr std::string_view menu_overlay = "Konstruktion folgt der Maus";
// The steps are fractions of one period: 64 presses of an arrow key cross it, and with Shift 8 are
// enough, each being worth eight plain steps. One plain step is 360° / 64 = 5.625°.
inline constexpr std::string_view help_overlay =
    "zeichnet die Konstruktion für einen frei gewählten Zeitpunkt t: mit der Taste wird er per "
    "Tastatur geführt (← / → um T / 64, mit Umschalt um T / 8, Esc beendet).";
inline constexpr std::string_view note_overlay_keys = "Maus über u ( t ) oder i ( t )";
// Explains the mouse side of the command described in help_overlay. The construction is laid over
// the picture and is not part of it, so moving the pointer away leaves nothing behind.
inline constexpr std::string_view note_overlay =
    "Der Zeitpunkt t unter dem Mauszeiger wird sofort konstruiert: Spannungspunkt, Kennlinie, "
    "Strompunkt, wie ein Schritt der punktweisen Konstruktion. Das Bild selbst bleibt unverändert; "
    "außerhalb der Diagramme verschwindet die Konstruktion.";
inline constexpr std::string_view note_step_keys = "↑ / ↓ oder Mausrad im Eingabefeld";
// The unit depends on the size of the value: at 2.0 the second digit is worth 0.1, at 1.28E-005 it
// is worth 0.1E-005. Going down from 1.0 by 0.1 would give 0.9, where the second digit is already
// worth only 0.01; so the smaller unit is used and the result is 0.99. Zero has no leading digit
// to take a size from, which is why a starting unit is listed for each field. These examples have
// to stay in step with the code that does the stepping.
inline constexpr std::string_view note_step =
    "ändert den Wert um eine Einheit der zweiten Ziffer (2.0 → 2.1, 1.28E-005 → 1.38E-005, "
    "−2.0 → −1.9), mit Umschalt um zehn Einheiten, und zeichnet sofort neu. Zur Null hin wird die "
    "kleinere Einheit genommen, sobald die Dekade verlassen würde (1.0 → 0.99). Von 0 aus geht es auf "
    "±1 in der Größenordnung des Startwertes (Uo: 1 V, C0 und C1: 0.001, C2 bis C4: 1E-005). Ein "
    "Schritt, der den zulässigen Bereich verlassen würde, geschieht nicht.";
inline constexpr std::string_view note_stop_keys = "Esc während der Konstruktion";
// Draws a line between two ways to stop: Esc takes effect at the next pause and keeps the strokes,
// closing the window ends the run at once. Input made during the run is dropped and not carried
// out later.
inline constexpr std::string_view note_stop =
    "hält die punktweise Konstruktion an der nächsten Pause an; die gezeichneten Striche bleiben, "
    "Eingaben während des Laufs verfallen. Schließen des Fensters beendet sie sofort.";

// The name of an example follows directly, as in "Beispiel: Ohmscher Widerstand". The names
// therefore carry no such word themselves and each comes with a sentence on what to look for in
// the picture.
inline constexpr std::string_view menu_example_prefix = "Beispiel: ";
inline constexpr std::string_view example_default_name = "Startwerte";
// Every term up to the fourth power is present and Uo is not zero, so the direct part and all four
// harmonics appear. With the values listed in cli_usage the voltage swings between -3 V and 7 V.
inline constexpr std::string_view example_default_sentence =
    "Die Startwerte des Programms: eine Kennlinie vierten Grades mit Vorspannung; der Strom enthält "
    "den Gleichanteil und alle Harmonischen 1 bis 4.";
inline constexpr std::string_view example_resistor_name = "Ohmscher Widerstand";
// 1 kΩ corresponds to C1 = 1 / 1000 = 0.001 A / V. Current and voltage are then proportional, so
// apparent and active power agree: for u = 2 + 5 · sin both are 16.5 · 0.001 = 0.0165. A nonzero
// C0 would break the proportion and with it the zero reactive power, hence the condition in the
// sentence.
inline constexpr std::string_view example_resistor_sentence =
    "Ein linearer Widerstand von 1 kΩ (nur C1): der Strom ist ein Abbild der Spannung mit "
    "Gleichanteil und Grundschwingung, Klirrfaktor 0 und, ohne C0, Blindleistung 0.";
inline constexpr std::string_view example_square_name = "Quadratische Kennlinie";
// Follows from sin² x = ( 1 - cos 2x ) / 2: the square leaves a constant and twice the frequency,
// in equal size. As A1 is zero, numerator and denominator of the distortion factor are both A2 and
// the quotient is 1. Any bias Uo would bring the fundamental back through the mixed term 2 · Uo ·
// U1 · sin.
inline constexpr std::string_view example_square_sentence =
    "Eine rein quadratische Kennlinie ohne Vorspannung (Uo = 0): außer dem Gleichanteil entsteht nur "
    "die 2. Harmonische, die Grundschwingung fehlt (Klirrfaktor 100 %).";
inline constexpr std::string_view example_cubic_name = "Symmetrische kubische Kennlinie";
// Rests on sin³ x = ( 3 · sin x - sin 3x ) / 4, which has neither a constant nor an even harmonic.
// The statement needs both conditions: with C0, C2 or C4 the characteristic is no longer odd, and
// with a bias the working point moves off its centre of symmetry.
inline constexpr std::string_view example_cubic_sentence =
    "Eine ungerade Kennlinie, i ( -u ) = -i ( u ), ohne Vorspannung: nur ungerade Harmonische "
    "(1. und 3.), kein Gleichanteil.";
inline constexpr std::string_view example_clipping_name = "Strom bis null begrenzt";
// With Uo = U1 the lowest voltage is Uo - U1 = 0, so the operating point just touches the vertex
// of the parabola. The current follows ( 1 + sin x )² = 1.5 + 2 · sin x - 0.5 · cos 2x, which
// shows the three parts the sentence lists. A larger U1 would drive the voltage below zero.
inline constexpr std::string_view example_clipping_sentence =
    "Ein quadratisches Element, so vorgespannt (Uo = U1), dass der Strom im Minimum der Spannung "
    "gerade null wird und nie negativ: Gleichanteil, Grundschwingung und 2. Harmonische.";

// Browser page: the name of the picture for screen readers (the controls have the desktop's).
inline constexpr std::string_view web_close = "Schließen";  // the spectrum panel's close button
inline constexpr std::string_view web_picture = "Kennlinie, Zeitverläufe und Fourier-Analyse";
// Scenario files (*.lumira): the state saved and opened, and why a file is refused.
// A refusal reads: head, the file name, tail; then the key (when one is to blame) and the reason.
inline constexpr std::string_view scenario_refused_head = "Die Szenario-Datei   ";
// Closes the sentence begun by scenario_refused_head, with three spaces on each side of the file
// name to set it off. The order of the pieces is fixed by the grammar, as the verb comes last.
inline constexpr std::string_view scenario_refused_tail = "   wurde nicht geöffnet.";
// Used only where a single key is to blame; a fault of the whole file, such as an empty one, has
// no key to name.
inline constexpr std::string_view scenario_key = "Schlüssel:   ";
inline constexpr std::string_view scenario_not_valid = "keine gültige Szenario-Datei";
// Line number, scenario_json_column and column number follow, giving "Fehler in Zeile 3, Spalte
// 7". A number that is too large has a separate text that names no position.
inline constexpr std::string_view scenario_json_line = "kein gültiges JSON: Fehler in Zeile ";
inline constexpr std::string_view scenario_json_column = ", Spalte ";
inline constexpr std::string_view scenario_json_number = "kein gültiges JSON: eine Zahl ist zu groß";
// The version read from the file goes between head and tail, for example "Version 2 wird nicht
// unterstützt". The user sees from it that the file may be sound but meant for a different program
// version.
inline constexpr std::string_view scenario_version_head = "Version ";
inline constexpr std::string_view scenario_version_tail = " wird nicht unterstützt";
inline constexpr std::string_view scenario_empty = "die Datei ist leer";
// The limit is repeated here as plain text, so raising the limit in the reader leaves this
// sentence behind unless it is edited as well.
inline constexpr std::string_view scenario_too_large = "die Datei ist größer als 64 KB";
inline constexpr std::string_view scenario_missing = "die Datei existiert nicht";
inline constexpr std::string_view scenario_directory = "das ist ein Verzeichnis, keine Datei";
inline constexpr std::string_view scenario_not_regular = "das ist keine gewöhnliche Datei";
inline constexpr std::string_view scenario_no_permission = "keine Berechtigung, die Datei zu lesen";
inline constexpr std::string_view scenario_unreadable = "die Datei kann nicht gelesen werden";
// The values are kept as JSON text and not as JSON numbers. That allows a fraction such as "1/3",
// which JSON has no number for, and lets the value pass the same check as a typed entry. A bare 2
// is thus the wrong type, while "2" is accepted.
inline constexpr std::string_view scenario_expected_text = "erwartet wird ein Text, z. B. \"2\" oder \"1/3\"";
inline constexpr std::string_view scenario_expected_object = "erwartet wird ein Objekt { … }";
// Scenario files use the JSON words true and false for switches, while the page's address uses 0
// and 1 and has its own text, link_expected_flag.
inline constexpr std::string_view scenario_expected_bool = "erwartet wird true oder false";
inline constexpr std::string_view scenario_bad_drive = "erwartet wird \"sin\" oder \"cos\"";
// Saving: head, the file name, tail, then the reason (the system's own word for the cause follows).
inline constexpr std::string_view scenario_not_saved_head = "Die Szenario-Datei   ";
inline constexpr std::string_view scenario_not_saved_tail = "   wurde nicht gespeichert.";
// The three causes follow the stages of saving: creating the new file, writing it, and putting it
// in place of the old one. Knowing the stage tells the user whether to look at the folder or at
// the space on the disk.
inline constexpr std::string_view scenario_write_open = "die Datei kann nicht angelegt werden";
inline constexpr std::string_view scenario_write_failed = "beim Schreiben ist ein Fehler aufgetreten";
// Makes a promise about the existing file, which holds only as long as the new content is written
// elsewhere first and moved into place as the last step. The description of the scenario command
// in cli_usage depends on the same order.
inline constexpr std::string_view scenario_write_commit = "die neue Datei konnte nicht an die Stelle der alten treten; die alte ist unverändert";
// The window's commands and its file dialogs.
inline constexpr std::string_view menu_open = "Öffnen …";
// Describes all-or-nothing loading: the values are checked first and the state changes only once
// all have passed. One bad value therefore leaves the present state as it was.
inline constexpr std::string_view help_open = "öffnet eine Szenario-Datei (*.lumira): Parameter, Ansteuerung und Darstellung; jeder Wert wird wie im Eingabefeld geprüft, und erst wenn alle zulässig sind, gilt der neue Zustand.";
inline constexpr std::string_view menu_save = "Speichern unter …";
inline constexpr std::string_view help_save = "speichert Parameter, Ansteuerung und Darstellung als Szenario-Datei (*.lumira), jeden Wert mit 21 gültigen Stellen.";
inline constexpr std::string_view help_drop_keys = "Datei auf das Fenster ziehen";
// A full sentence with a capital letter, since it stands beside an action with the mouse and not
// beside a command name. It ends in an ellipsis and a full stop: the first belongs to the name of
// the command, the second ends the sentence.
inline constexpr std::string_view help_drop = "Eine Szenario-Datei (*.lumira), auf das Fenster gezogen, wird geöffnet wie mit Öffnen ….";
inline constexpr std::string_view dialog_open_title = "Szenario öffnen";
inline constexpr std::string_view dialog_save_title = "Szenario speichern unter";
// In Qt's file dialogs the bracketed part is not mere decoration: the pattern inside it selects
// the files listed. Translating the words is harmless, but changing the brackets or the pattern
// changes what the user can see.
inline constexpr std::string_view dialog_filter = "Szenario-Dateien (*.lumira)";
inline constexpr std::string_view default_scenario_name = "szenario.lumira";
// The program lumira on the command line (also the source of its manual page).
inline constexpr std::string_view window_usage =
    "Aufruf: lumira [--zoom PROZENT] [DATEI.lumira]\n"
    "\n"
    "Lehrprogramm Elektrotechnik: ein nichtlinearer Zweipol mit der Kennlinie\n"
    "i ( u ) = C0 + C1·u + C2·u² + C3·u³ + C4·u²·u², angesteuert mit u ( t ) = Uo + U1 · sin ( w1 · t )\n"
    "oder cos ( w1 · t ). Das Fenster zeigt Kennlinie, Spannung und Strom, die FOURIER-Analyse des\n"
    "Stromes und die punktweise Konstruktion.\n"
    "\n"
    "  DATEI.lumira  startet mit dem Zustand aus dieser Szenario-Datei; wird sie abgelehnt,\n"
    "                erscheint die Meldung, und das Programm startet mit den Vorgaben.\n"
    "  --zoom PROZENT  startet mit dieser Zoomstufe: 100, 125, 150, 175, 200, 250 oder 300.\n"
    "  --help        zeigt diese Hilfe.\n"
    "  --version     zeigt die Version.\n"
    "\n"
    "Im Fenster: rechte Maustaste auf dem Bild für das Kontextmenü, F1 für die Hilfe.\n";
// lumira-cli: the scenario options and the command that writes a file.
inline constexpr std::string_view cli_scenario_missing_out = "Die Option --out DATEI.lumira fehlt.";

// Devices, zoom and export: the context menu, its keys, the controls' tooltips and the files.
inline constexpr std::string_view menu_copy_picture = "Bild kopieren";
inline constexpr std::string_view help_copy_picture = "legt das Fenster, wie es zu sehen ist, als Bild in die Zwischenablage.";
inline constexpr std::string_view menu_copy_values = "Werte kopieren";
// Tabs separate the columns because a spreadsheet splits pasted text at them. A comma would be
// ambiguous where it is also the decimal sign.
inline constexpr std::string_view help_copy_values =
    "legt Parameter, Ansteuerung und Analyse als Text in die Zwischenablage (Spalten durch Tabulatoren getrennt, "
    "für eine Tabellenkalkulation).";
inline constexpr std::string_view menu_save_picture = "Bild speichern unter …";
inline constexpr std::string_view help_save_picture = "speichert das Bild als PNG (Maßstab 1× bis 4×), SVG oder PDF.";
inline constexpr std::string_view menu_save_values = "Werte speichern unter …";
// Names the same 641 values that cli_usage gives as the default for samples, so window and command
// line describe one and the same table. 641 values enclose 640 intervals.
inline constexpr std::string_view help_save_values =
    "speichert eine Periode von u ( t ) und i ( t ) als CSV (641 Werte) oder die Analyse als JSON.";
inline constexpr std::string_view menu_print = "Drucken …";
inline constexpr std::string_view help_print = "druckt das Bild auf eine Seite im Querformat.";
inline constexpr std::string_view menu_zoom_in = "Vergrößern";
// The steps are uneven: 25 points up to 175, then 25 to 200, and 50 from there on. One command
// moves to the neighbouring entry of this list and does not multiply by a fixed factor.
inline constexpr std::string_view help_zoom_in = "vergrößert das Fenster um eine Stufe (100, 125, 150, 175, 200, 250, 300 %).";
inline constexpr std::string_view menu_zoom_out = "Verkleinern";
inline constexpr std::string_view help_zoom_out = "verkleinert das Fenster um eine Stufe.";
inline constexpr std::string_view menu_zoom_reset = "Originalgröße";
inline constexpr std::string_view help_zoom_reset = "zeigt das Fenster wieder in 100 %.";
inline constexpr std::string_view menu_full_screen = "Vollbild";
inline constexpr std::string_view help_full_screen =
    "schaltet den Vollbildmodus ein (größte passende Stufe, Inhalt zentriert) und wieder aus.";

inline constexpr std::string_view save_picture_title = "Bild speichern unter";
// Qt separates the entries of a file dialog's filter with ";;", so this gives three choices. The
// order decides which one is offered first, and a new format needs its own entry together with its
// bracketed pattern.
inline constexpr std::string_view save_picture_filter = "PNG-Bild (*.png);;SVG-Grafik (*.svg);;PDF-Dokument (*.pdf)";
inline constexpr std::string_view save_values_title = "Werte speichern unter";
inline constexpr std::string_view save_values_filter = "CSV-Tabelle (*.csv);;JSON-Analyse (*.json)";
inline constexpr std::string_view png_scale_title = "PNG-Maßstab";
// States the base size so that the effect of the factor can be worked out: 3× gives 3030 × 2139
// pixels.
inline constexpr std::string_view png_scale_label = "Maßstab des Bildes (1× = 1010 × 713 Pixel):";
inline constexpr std::string_view save_failed_title = "Fehler beim Speichern";
// %1 is the file name and %2 the cause, which comes on a line of its own. If the markers are
// filled by QString::arg, passing both values in one call matters: in a second call, a file name
// that itself contains "%2" would be searched again and receive the cause.
inline constexpr std::string_view save_failed = "Die Datei „%1“ konnte nicht gespeichert werden:\n%2";
// %1 takes the list of possible types, so the sentence serves pictures as well as values, whose
// types differ.
inline constexpr std::string_view save_bad_type = "Der Dateityp ist unbekannt; möglich sind %1.";
inline constexpr std::string_view reason_permissions = "Keine Schreibberechtigung.";
inline constexpr std::string_view reason_open = "Die Datei lässt sich nicht anlegen (gibt es den Ordner, darf hineingeschrieben werden?).";
inline constexpr std::string_view reason_write = "Schreibfehler (ist der Datenträger voll?).";
inline constexpr std::string_view reason_resource = "Zu wenig Speicherplatz oder Systemmittel.";
inline constexpr std::string_view reason_other = "Unbekannter Fehler beim Schreiben.";
// The operating system's own wording follows after the space. It can be in another language than
// this text, which is why it is introduced as a quotation from the system.
inline constexpr std::string_view reason_system = "Meldung des Systems: ";

// Names of the keys in the help and the menus (as Qt writes them in German).
inline constexpr std::string_view key_ctrl = "Strg";
inline constexpr std::string_view key_shift = "Umschalt";
inline constexpr std::string_view key_alt = "Alt";

// Browser page: the menu, its choices and what the page's help adds.
inline constexpr std::string_view web_menu = "Menü";
inline constexpr std::string_view web_menu_label = "Befehle: Bild und Werte speichern, Szenario, Drucken, Hilfe";
inline constexpr std::string_view web_cancel = "Abbrechen";
// %1 is the factor, %2 and %3 are the resulting width and height. For factor 2 the entry reads
// "PNG-Bild 2× (2020 × 1426 Pixel)". The "×" after %1 marks the factor, the other one separates
// the sides.
inline constexpr std::string_view web_png_scale = "PNG-Bild %1× (%2 × %3 Pixel)";
inline constexpr std::string_view web_svg = "SVG-Grafik";
inline constexpr std::string_view web_csv = "CSV-Tabelle: eine Periode von u ( t ) und i ( t )";
inline constexpr std::string_view web_json = "JSON-Analyse";
inline constexpr std::string_view web_help_browser =
    "Im Browser: der Browser selbst vergrößert, verkleinert und zeigt das Vollbild; das Bild folgt ihm.";
// Put in front of a key that works differently on the page than in the window; the trailing space
// leaves room for its name.
inline constexpr std::string_view web_help_page_key = "auf der Seite: ";
inline constexpr std::string_view web_help_drop_keys = "Datei auf die Seite ziehen";
inline constexpr std::string_view web_help_menu_keys =
    "rechte Maustaste auf dem Bild, die Schaltfläche „Menü“ oben rechts, Umschalt+F10 oder die Menütaste";
inline constexpr std::string_view web_help_menu = "öffnet das Menü; ↑ / ↓ wählen, Enter führt aus, Esc schließt.";
inline constexpr std::string_view web_copy_failed = "Die Zwischenablage hat den Inhalt nicht angenommen.";
// File names the page's downloads suggest (the scenario's is default_scenario_name).
inline constexpr std::string_view web_picture_name = "bild";
// The page after "Programm beenden", where the browser does not let it close its tab.
inline constexpr std::string_view web_ended = "Das Programm wurde beendet.";
inline constexpr std::string_view web_restart = "Neu starten";
inline constexpr std::string_view web_values_name = "werte";

// Rows of "Werte kopieren".
inline constexpr std::string_view values_drive = "Ansteuerung";
inline constexpr std::string_view values_u_eff = "U eff";
inline constexpr std::string_view values_column_n = "n";
// The column titles are single texts here, whereas fourier_table_header holds a whole line with
// spaces. Copied columns are separated by tabs, so spacing inside one string would not produce
// columns.
inline constexpr std::string_view values_column_a = "a [ n ] / A";
inline constexpr std::string_view values_column_b = "b [ n ] / A";
inline constexpr std::string_view values_column_amp = "A [ n ] / A";
inline constexpr std::string_view values_column_phi = "Phi [ n ] / °";

// Tooltips and accessible names of the controls.
inline constexpr std::string_view tip_quit = "Beendet das Programm.";
inline constexpr std::string_view tip_invert = "Vertauscht Hintergrund und Zeichenfarben (weißer oder schwarzer Hintergrund).";
inline constexpr std::string_view tip_construction =
    "Zeichnet für 17 Zeitpunkte einer Periode, wie der Strom punktweise aus Spannung und Kennlinie entsteht.";
// The name says what the control governs and stays the same in both states, while the two tips
// change with the state. A screen reader thus announces a constant name together with a
// description of the next click.
inline constexpr std::string_view name_colour = "Farbe oder schwarz auf weiß";
// The three small toggles say what a click does now (tooltip and accessible description).
inline constexpr std::string_view tip_colour_to_mono = "Schwarz auf weiß zeigen (jetzt farbig).";
inline constexpr std::string_view tip_colour_to_colour = "Farbig zeigen (jetzt schwarz auf weiß).";
inline constexpr std::string_view name_current = "Stromkurve ein oder aus";
inline constexpr std::string_view tip_current_hide = "Stromkurve i ( t ) ausblenden.";
inline constexpr std::string_view tip_current_show = "Stromkurve i ( t ) einblenden.";
inline constexpr std::string_view name_characteristic = "Kennlinie ein oder aus";
inline constexpr std::string_view tip_characteristic_hide = "Kennlinie i ( u ) ausblenden.";
inline constexpr std::string_view tip_characteristic_show = "Kennlinie i ( u ) einblenden.";
inline constexpr std::string_view name_drive = "Ansteuerung";
inline constexpr std::string_view tip_drive = "Wählt die Ansteuerung mit Sinus oder Kosinus.";
inline constexpr std::string_view name_sine = "Sinus-Ansteuerung";
inline constexpr std::string_view name_cosine = "Kosinus-Ansteuerung";
// %1 takes the name of the quantity and %2 its unit, as in "Koeffizient C2 in A / V²: eine Zahl
// …". The name texts that follow are therefore nouns without a colon or unit. The sample 2.5 shows
// that the decimal sign is a point, although the sentence is German.
inline constexpr std::string_view tip_field =
    "%1 in %2: eine Zahl (z. B. 2.5 oder 1e-3) oder ein Bruch (1/3); Eingabe mit Enter oder Tab übernehmen.";
inline constexpr std::string_view name_u0 = "Gleichspannung Uo";
inline constexpr std::string_view name_u1 = "Amplitude U1";
inline constexpr std::string_view name_c0 = "Koeffizient C0";
inline constexpr std::string_view name_c1 = "Koeffizient C1";
inline constexpr std::string_view name_c2 = "Koeffizient C2";
inline constexpr std::string_view name_c3 = "Koeffizient C3";
inline constexpr std::string_view name_c4 = "Koeffizient C4";

// Command line: samples, render types and scale, the window's zoom option.
inline constexpr std::string_view cli_bad_sample_count = "Unzulässige Anzahl der Werte (erlaubt 2 bis 10000000): ";
inline constexpr std::string_view render_bad_type =
    "Unbekannter Dateityp (möglich sind .png, .svg und .pdf): ";
inline constexpr std::string_view render_bad_scale = "Unzulässiger Maßstab (erlaubt 1 bis 4): ";
// Lists the accepted steps one by one because values in between, such as 110, are refused and not
// rounded to the nearest step.
inline constexpr std::string_view window_bad_zoom = "Unzulässiger Zoom (erlaubt 100, 125, 150, 175, 200, 250, 300): ";

// The browser page installed as an app (its web app manifest, written at build time).
inline constexpr std::string_view web_app_name = "TARNOVEK_LUMIRA – Nichtlinearer Zweipol";
// Web app manifests carry a long name and a short one; the short form is for places with little
// room, such as the label under an icon. It is therefore the long name without its explanatory
// part.
inline constexpr std::string_view web_app_short_name = "TARNOVEK_LUMIRA";
inline constexpr std::string_view web_app_description =
    "Zeigt, wie ein nichtlinearer Zweipol den Strom verzerrt: Kennlinie, Zeitverläufe und Fourier-Analyse";
// Browser page, for screen readers: the results announced after each redraw, and a text for
// each part of the picture. %1 … %9 are values as the picture writes them (the powers with
// their "S  =  " prefix, every value with its unit where the picture has one).
inline constexpr std::string_view access_description_title = "Beschreibung des Bildes";
// The three powers arrive with their letter, so the text reads "Scheinleistung S  =  0.0165 VA".
// No units are written in the sentence itself: they have to be part of the values, or the listener
// hears bare numbers.
inline constexpr std::string_view access_results =
    "Effektivwert %1, Gleichanteil %2, Klirrfaktor %3; Scheinleistung %4, Wirkleistung %5, Gesamtblindleistung %6.";
// Here the units stand in the sentence, so the nine values have to be bare numbers; passing them
// with units would have each unit read twice. %6 and %7 bound the voltage, %8 and %9 the current,
// lower limit first in both cases.
inline constexpr std::string_view access_characteristic =
    "Statische Kennlinie i ( u ) = C0 + C1·u + C2·u² + C3·u³ + C4·u²·u² mit C0 = %1 A, C1 = %2 A / V, "
    "C2 = %3 A / V², C3 = %4 A / V³, C4 = %5 A / [ V²V² ], gezeigt für u von %6 V bis %7 V und i von %8 A bis %9 A.";
// Begins with a space because it is appended to the finished description of the characteristic.
// The description stays complete, and this sentence adds that the curve is not visible at present.
// access_current_hidden works the same way.
inline constexpr std::string_view access_characteristic_hidden = " Die Kennlinie ist ausgeblendet.";
// %7 and %8 give the same instant twice, in eighths of a period and in degrees, at 45° per eighth.
// For a sine with positive U1 they are 2 and 90; for a cosine the peak is at 0 and 0. With
// negative U1 the sine peaks at 6, which is 270°.
inline constexpr std::string_view access_voltage =
    "Spannung %1 mit Uo = %2 V und U1 = %3 V über eine Periode T: von u min = %4 V bis u max = %5 V, "
    "U eff = %6 V; das Maximum liegt bei t = %7 · T / 8 (%8°).";
inline constexpr std::string_view access_current =
    "Strom i ( t ) über eine Periode T: von i min = %1 A bis i max = %2 A; das Maximum liegt bei "
    "t = %3 · T / 8 (%4°).";
inline constexpr std::string_view access_current_hidden = " Die Stromkurve ist ausgeblendet.";
inline constexpr std::string_view access_values = "Kennwerte von i ( t ): Effektivwert %1, Gleichanteil %2, Klirrfaktor %3.";
// %1 takes the whole list in one piece: first the row for n = 0, then the others, joined by
// access_row_separator. The full stop belongs to this frame, so the rows themselves end without
// one.
inline constexpr std::string_view access_coefficients = "FOURIER-Koeffizienten zu i ( t ): %1.";
// The direct part has a row of its own because there is no b for n = 0: the sine it would multiply
// is zero throughout. The amplitude list likewise leaves out the phase in its first row.
inline constexpr std::string_view access_coefficient_dc = "n = 0: a = %1 A";
inline constexpr std::string_view access_coefficient_row = "n = %1: a = %2 A, b = %3 A";
inline constexpr std::string_view access_amplitudes = "Amplituden und Phasen von i ( t ): %1.";
inline constexpr std::string_view access_amplitude_dc = "n = 0: A = %1 A";
inline constexpr std::string_view access_amplitude_row = "n = %1: A = %2 A, Phi = %3°";
// A semicolon, since the rows already use commas between their own values. It goes between rows
// only; one after the last would collide with the closing full stop.
inline constexpr std::string_view access_row_separator = "; ";
inline constexpr std::string_view access_powers =
    "Im Bauelement umgesetzte Leistungen: Scheinleistung %1, Wirkleistung %2, Gesamtblindleistung %3.";
// Takes the place of the descriptions when there is nothing complete to describe. It covers two
// causes in one sentence, a rejected entry and a failed calculation, without saying which one
// occurred.
inline constexpr std::string_view access_incomplete =
    "Kein vollständiges Bild: die letzte Eingabe wurde abgelehnt oder die Rechnung brach mit einem Fehler ab.";
// The page's state in its address (#u0=2&u1=5&…&drive=sin&invert=0&…): why a link is refused,
// and the page's command that copies it. A refusal reads: the head, the key, the reason.
inline constexpr std::string_view link_refused_head = "Der Zustand im Link wurde nicht übernommen; es gelten die Vorgaben.";
// Lists the accepted keys in full, so a key added to the link needs an addition here too. Unknown
// keys count as an error and are not skipped, which brings a misspelt name to light.
inline constexpr std::string_view link_unknown_key =
    "unbekannter Schlüssel; bekannt sind u0, u1, c0 … c4, drive, invert, mono, current, characteristic, embed und lang";
// Refusing a repeated key avoids having to choose between two values: in "u0=2&u0=3" neither the
// first nor the last is quietly preferred.
inline constexpr std::string_view link_duplicate_key = "der Schlüssel kommt mehrfach vor";
// Meant for a part such as "u0" standing alone between two "&", which names a key but assigns it
// nothing.
inline constexpr std::string_view link_missing_value = "es fehlt \"=\" und ein Wert (Schlüssel=Wert)";
// Percent encoding writes one byte as two hexadecimal digits, so "%2F" is complete, while "%2" at
// the end or "%G1" cannot be decoded.
inline constexpr std::string_view link_bad_percent = "ungültige Prozent-Kodierung: nach \"%\" folgen zwei Hexadezimalziffern";
inline constexpr std::string_view link_too_large = "der Link ist länger als 4 KB";
inline constexpr std::string_view link_expected_flag = "erwartet wird 0 oder 1";
inline constexpr std::string_view link_bad_lang = "erwartet wird \"de\" oder \"en\"";
inline constexpr std::string_view menu_copy_link = "Link kopieren";
// Because the link holds the state itself, opening it needs no stored file. It is a snapshot:
// changes made after copying are not contained in it.
inline constexpr std::string_view help_copy_link =
    "legt die Adresse der Seite mit Parametern, Ansteuerung und Darstellung in die Zwischenablage; "
    "wer sie öffnet, sieht dasselbe Bild.";

}  // namespace lumira::texts
