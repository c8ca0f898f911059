// lumira-cli sweep: results of the analysis over a range of one parameter, as CSV, JSON, a
// picture or the extremes in words. No Qt.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "diagrams/state.h"
#include "diagrams/sweep.h"
#include "diagrams/sweep_picture.h"

namespace lumira::cli {

// Draws the picture of a sweep as a file's bytes by the extension ("png", "pdf"), or nothing:
// lumira-render's, which has Qt. lumira-cli writes SVG itself and hands PNG and PDF to it.
using SweepPictureMaker = std::optional<std::string> (*)(const ProgramState& state, const Sweep& sweep, const SweepMark& mark,
                                                         const std::string& extension);

// Whether the arguments ask for a picture only lumira-render draws (--out FILE.png|.pdf).
bool sweep_wants_drawing(const std::vector<std::string>& args);

int run_sweep(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              SweepPictureMaker maker = nullptr);

}  // namespace lumira::cli
