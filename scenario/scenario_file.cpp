#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "model/texts.h"
#include "scenario.h"

namespace lumira {

namespace {

ScenarioRefusal file_refusal(std::string_view reason) { return {{}, std::string(reason), false}; }

std::string_view open_failure_reason(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return texts::scenario_missing;
    case EACCES:
    case EPERM: return texts::scenario_no_permission;
    case EISDIR: return texts::scenario_directory;
    default: return texts::scenario_unreadable;
    }
}

struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

ScenarioRead read_scenario_file(const std::string& path)
{
    // O_NONBLOCK: a FIFO must not hang the open; it is refused below as no regular file.
    Descriptor d{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (d.fd < 0) return file_refusal(open_failure_reason(errno));
    struct stat st {};
    if (::fstat(d.fd, &st) != 0) return file_refusal(texts::scenario_unreadable);
    if (S_ISDIR(st.st_mode)) return file_refusal(texts::scenario_directory);
    if (!S_ISREG(st.st_mode)) return file_refusal(texts::scenario_not_regular);
    // Refused by its size before a byte is parsed; the read stops one byte beyond the limit
    // as well, should the file grow meanwhile.
    if (st.st_size < 0 || std::size_t(st.st_size) > scenario_size_limit) return file_refusal(texts::scenario_too_large);

    std::string bytes(scenario_size_limit + 1, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(d.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return file_refusal(texts::scenario_unreadable);
        if (n == 0) break;
        got += std::size_t(n);
    }
    bytes.resize(got);
    return parse_scenario(bytes);
}

}  // namespace lumira
