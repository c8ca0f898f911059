// The picture of a sweep ("Verlauf …"): each result in a strip of its own with its own scale
// and unit over the parameter's axis, gaps where it is undefined, and the current state as a
// mark across the strips with each value there. A second, optional mark is kept for a state
// to compare with. Drawn on any canvas, as the spectrum is.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "canvas.h"
#include "state.h"
#include "sweep.h"

namespace lumira {

inline constexpr int sweep_width = 700;
inline constexpr int sweep_height = 520;

struct SweepSize {
    int width = sweep_width;
    int height = sweep_height;
    friend bool operator==(const SweepSize&, const SweepSize&) = default;
};

// The plot's places for a size (below the default: the default) and a number of strips.
struct SweepLayout {
    int width = sweep_width, height = sweep_height;
    int plot_left = 78, plot_right = 680;  // the parameter's range, from … to
    int plot_top = 8, plot_bottom = 470;   // the strips, one below the other
    int strip_gap = 10;
    int strips = 1;
    int strip_top(int k) const;
    int strip_bottom(int k) const;
};
SweepLayout sweep_layout(SweepSize size, int strips);

// A state marked in the picture: its parameter (nothing where the field's value lies outside
// the range, or its analysis faults) and each result's value and printed text there.
struct SweepMark {
    std::optional<Real> parameter;
    std::vector<std::optional<Real>> values;
    std::vector<std::string> texts;
};
// The mark of the state `p` (its swept parameter as it stands) for the sweep's results.
SweepMark sweep_mark(const Sweep& sweep, const Params& p, int drive_item);
// The mark of the reference kept in `state` (its own parameter and results), none without one.
std::optional<SweepMark> reference_sweep_mark(const Sweep& sweep, const ProgramState& state);

// The column of a parameter value, and the point a column stands for: of the points within
// its pixel the one with the shortest decimal, the nearest where none lies within (the view's
// resolution: a drag or a click sets the parameter to that point's exact decimal).
int sweep_column(const SweepLayout& L, const Sweep& sweep, Real parameter);
long long sweep_point_at(const SweepLayout& L, const Sweep& sweep, int x);

// Draws the sweep in the colour slots and flags of `state` (the teaching mode draws a note in
// place of the results, which they would give away). `reference`, when given, is marked as well
// (dotted, with its values as squares where the scales hold them, in the reference's colour),
// behind the current mark.
void draw_sweep(Canvas& canvas, const ProgramState& state, const Sweep& sweep, const SweepMark& mark,
                SweepSize size = {}, const SweepMark* reference = nullptr);

}  // namespace lumira
