// "lumira-cli scenario": writes the state given by the options as a scenario file.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lumira::cli {

// Exit codes: 0 written, 1 not written (the old file is as it was), 2 refused or bad usage,
// 3 arithmetic fault. Nothing goes to `out`; messages go to `err`.
int run_scenario(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lumira::cli
