// "lumira-cli scenario": writes the state given by the options as a scenario file;
// "lumira-cli link": prints it as the browser page's link.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lumira::cli {

// Exit codes: 0 written, 1 not written (the old file is as it was), 2 refused or bad usage,
// 3 arithmetic fault. Nothing goes to `out`; messages go to `err`.
int run_scenario(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Prints the fragment (#u0=…) of the state, or with --base URL the whole address, and a line
// break. Exit codes: 0 printed, 2 refused or bad usage, 3 arithmetic fault.
int run_link(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lumira::cli
