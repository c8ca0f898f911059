// "lumira-cli analyse": the analysis of one parameter set, as text panels or as JSON.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lumira::cli {

// Exit codes: 0 done, 2 refused entry or bad usage, 3 arithmetic fault.
inline constexpr int exit_ok = 0;
inline constexpr int exit_usage = 2;
inline constexpr int exit_fault = 3;
inline constexpr int exit_not_written = 1;  // an output file could not be written

// Runs the analysis for the options after "analyse"; results go to `out`, messages to `err`.
int run_analyse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lumira::cli
