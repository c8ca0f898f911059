// The directory of the running program, from /proc/self/exe (independent of PATH and of
// argv[0]): where lumira-cli finds lumira-render and the page's zip beside it or installed.
#pragma once

#include <string>

namespace lumira::cli {

std::string own_directory();

}  // namespace lumira::cli
