// "lumira-cli samples": the samples of one period as CSV, as "Werte speichern unter …" writes them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lumira::cli {

// Runs for the options after "samples" (parameters and drive as for analyse, --n N);
// the CSV goes to `out`, messages to `err`. Exit codes as for analyse.
int run_samples(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lumira::cli
