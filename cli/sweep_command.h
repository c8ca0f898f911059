// lumira-cli sweep: results of the analysis over a range of one parameter, as CSV, JSON, a
// picture or the extremes in words. No Qt.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lumira::cli {

int run_sweep(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lumira::cli
