// What the user chose to see: the colour mode and which curves are drawn. Part of the program
// state and of a scenario file.
#pragma once

namespace lumira {

struct DisplayFlags {
    bool inverted = false;        // in colour mode: white window, dark drawing
    bool colour_mode = true;      // clear: everything black on white
    bool show_i_curve = true;     // the current curve i(t) is drawn
    bool show_char_curve = true;  // the characteristic curve i(u) is drawn

    friend bool operator==(const DisplayFlags&, const DisplayFlags&) = default;
};

}  // namespace lumira
