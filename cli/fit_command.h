// "lumira-cli fit": the characteristic C0 … C4 fitted to measured points.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace lumira::cli {

// FILE ("-": `in`), [--degree N], [--json], [--scenario-out F]. Prints C0 … C4 as entry texts
// (21 significant digits), R², the largest residual and the condition; --json one object with
// the residual of every point. Exit codes: 0 fitted (and written), 1 the scenario file not
// written (the results are printed all the same), 2 bad usage, points refused or no fit.
int run_fit(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace lumira::cli
