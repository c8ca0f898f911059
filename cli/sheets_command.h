// "lumira-cli sheets": exercise variants for a class, as CSV and as a Moodle XML quiz.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lumira::cli {

// Exit codes: 0 written, 1 a file not written, 2 refused or bad usage (the message names the
// option), 3 a fraction's arithmetic fault. Nothing goes to `out`; messages go to `err`.
int run_sheets(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lumira::cli
