// "lumira-cli sound": i(t) as a WAV file to listen to, as the spectrum's "Anhören" plays it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lumira::cli {

// Runs for the options after "sound" (--out F.wav, --fundamental, the state options); messages
// go to `err`. Exit codes: 0 written, 1 not written, 2 refused, 3 a fault of the analysis.
int run_sound(const std::vector<std::string>& args, std::ostream& err);

}  // namespace lumira::cli
