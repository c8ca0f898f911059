// Writing a file so that it is either entirely new or untouched: the bytes go to a temporary
// file beside it, which then takes its place by rename(2). No Qt (the window has QSaveFile).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumira::cli {

// Writes `bytes` to `path`. Returns nothing on success, else the system's reason; an existing
// file at `path` is then as it was, and no temporary file is left behind.
std::optional<std::string> write_file_atomically(const std::string& path, std::string_view bytes);

}  // namespace lumira::cli
