// The program-wide state of one run: model, drive choice, display flags, colour slots,
// layout anchors, scales and analysis results. One instance lives in the window; tests
// and the command-line companion make their own, fresh from the defaults.
#pragma once

#include <optional>
#include <vector>

#include "canvas.h"
#include "model/display_flags.h"
#include "model/fourier.h"
#include "model/params.h"
#include "model/real.h"

namespace lumira {

// Layout anchors in pixels; set by set_layout in every redraw, never different.
struct Layout {
    int margin = 15;    // left edge of the top-left square
    int gap = 30;       // between neighbouring squares
    int dia_size = 320; // side of a square
    int centre_x = 175; // centre of the left column
    int centre_y = 185; // centre of the top row
    int col2_x = 365;   // left edge of the i(t) square
    int row2_y = 375;   // top edge of the u(t) square
};

// Colour slots written by set_colours, read whenever a pen or font colour is set.
struct Colours {
    Colour col_fore = 0xFFFFFF;
    Colour col_rule = 0xFFFFFF;
    Colour col_char = 0xFF00FF;
    Colour col_volt = 0x00FFFF;
    Colour col_curr = 0xFFFF00;
    Colour col_grid = 0x808080;
    Colour col_table = 0xC0C0C0;
    Colour col_mark = 0xC0C0C0;
    Colour col_ref = 0x8080D0;      // the reference's curves and bars: dimmed, behind the current ones
    Colour window = 0xFFFFFF;       // the window colour: white until the first redraw
    Colour window_font = 0x000000;  // the window's font colour (labels, fields, radio group)
    bool b_sw_visible = true;       // visibility of the colour-mode button
};

// Scales shared by the three squares, written by draw_characteristic.
struct Scales {
    Real u_min = 0.0L, u_max = 0.0L;  // drive extremes, V
    Real u_lo = -1.0L, u_hi = 1.0L;   // voltage range of the diagrams, contains 0
    Real i_min = 0.0L, i_max = 0.0L;  // current extremes over the drive, A
    int i_min_at = 0, i_max_at = 0;   // their samples k of the scan's 640 steps (scan_voltage)
    Real i_lo = -1.0L, i_hi = 1.0L;   // current range of the diagrams, contains 0
    int zero_x = 0;                   // pixel column of u = 0
    int zero_y = 0;                   // pixel row of i = 0
};

// The teaching mode ("Erst rechnen, dann prüfen"): while it is on and not yet solved, i(t),
// the panels and the spectrum are the student's to compute, so the drawing procedures compute
// them as always but draw none of it. Off at start; no file or link keeps it.
struct Teaching {
    bool on = false;
    bool solved = false;
    int exercise = 0;  // counts the states asked about; a shell's answers belong to one of them
    bool hides() const { return on && !solved; }
};

// Measured points shown as small crosses in the characteristic (the window's dialog
// "Kennlinie aus Messwerten …"). Off at start, so the picture is the usual one; no file or link
// keeps them.
struct MarkedPoint {
    Real u;  // V
    Real i;  // A
};
struct MeasuredMarkers {
    bool shown = false;
    std::vector<MarkedPoint> points;
};

// A state kept to compare with ("Als Vergleich festhalten"): its values, its drive and its whole
// analysis (series and powers), computed once when it is kept (make_reference in reference.h).
// The picture draws its i(u) and i(t) behind the current curves, the spectrum its bars beside
// the current ones, and the exports and the picture in words give its results with the
// differences. Absent at start; scenario files and links carry its values and drive.
struct Reference {
    Params model;
    int drive_item = 0;  // 0 sine, 1 cosine
    Real u_eff = 0.0L;
    Fourier fourier;
};

// "Kennlinie formen" (program/shaping.h): five handles on the characteristic. Off at start, so
// the picture is the usual one; no file or link keeps it (the coefficients are the state).
struct Shaping {
    bool on = false;
    int focused = -1;  // the handle the keyboard moves, 0 … 4, or -1
    // During a drag the current's range is held (widened only where the curve would leave it),
    // so that the handle stays under the pointer; released, the next redraw rescales.
    bool held = false;
    Real held_lo = 0.0L, held_hi = 0.0L;
};

struct ProgramState {
    Params model;
    int drive_item = 0;  // item index of the radio group: 0 sine, any other cosine
    DisplayFlags flags;
    Colours colours;
    Layout layout;
    Scales scales;
    Real u_eff = 0.0L;
    Fourier fourier;
    Teaching teaching;
    MeasuredMarkers markers;
    std::optional<Reference> reference;
    Shaping shaping;
};

}  // namespace lumira
