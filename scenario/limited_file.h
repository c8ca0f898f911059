// Reading a small file the user named: a regular file, refused by its size before a byte is
// read. Scenario files and measured points share it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumira {

struct LimitedRead {
    std::string bytes;
    std::string_view refusal;  // empty: read; else why not (missing, no permission, a folder, …)
};

// The bytes of the regular file at `path` if its size is at most `limit`; `too_large` is the
// refusal otherwise. The read stops one byte beyond the limit, so that a file that grew
// meanwhile shows as too long to its parser.
LimitedRead read_limited_file(const std::string& path, std::size_t limit, std::string_view too_large);

}  // namespace lumira
