// The language of lumira-cli and lumira-render: "--lang CODE" anywhere among the arguments,
// else the system's preferences (these programs keep no remembered choice of their own).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lumira::cli {

// Takes every "--lang CODE" / "--lang=CODE" out of `args` and switches to the last one given,
// or to the system's language when none is. An unknown code: the message, and no switch.
std::optional<std::string> take_language_option(std::vector<std::string>& args);

}  // namespace lumira::cli
