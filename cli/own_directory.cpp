/*
 * Resolves the link /proc/self/exe and cuts the path before its last slash; if the link cannot be
 * read, the result is ".".
 */
#include "own_directory.h"

#include <unistd.h>

#include <vector>

namespace lumira::cli {

std::string own_directory()
{
    std::vector<char> buf(4096);
    // readlink adds no terminating zero, so the string must be built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return ".";
    const std::string path(buf.data(), static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace lumira::cli
