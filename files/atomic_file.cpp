#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <variant>

#include "language/texts.h"

namespace lumira {

namespace {

namespace fs = std::filesystem;

// As the kernel allows in one path (MAXSYMLINKS).
constexpr int max_link_hops = 40;

// New files get 0666 less the umask, as open(2) would give them; a replaced file keeps its mode.
mode_t mode_for(const struct stat* existing)
{
    if (existing) return existing->st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The file a path names: the end of its chain of symbolic links, dangling or not. Saving there,
// as editors do, keeps the link and changes what it points to.
std::variant<std::string, int> link_target(const std::string& path)
{
    fs::path p = path;
    for (int hops = 0; hops <= max_link_hops; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) return p.string();
        const fs::path to = fs::read_symlink(p, ec);
        if (ec) return ec.value();
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return ELOOP;
}

bool write_all_to(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        done += std::size_t(n);
    }
    return true;
}

// A name beside `target` that no file has yet: target.XXXXXX, made as an empty file.
std::variant<std::string, int> make_beside(const std::string& target, int* fd_out)
{
    std::string name = target + ".XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    if (fd_out)
        *fd_out = fd;
    else
        ::close(fd);
    return name;
}

// One file on its way: its bytes complete on disk in `temp`, or, for a device, still to write.
struct Staged {
    std::string target;
    std::string temp;     // empty: a device or pipe, written straight into
    bool existed = false;  // a regular file is there now
    std::string backup;   // the old file kept aside while a set takes its place
    bool renamed = false;  // the new file has taken the target's place
};

bool read_only(const std::string& target, const struct stat& st)
{
    // No write bit at all counts for root too, who may write anything (mode 444: "leave it").
    if ((st.st_mode & 0222) == 0) return true;
    return ::access(target.c_str(), W_OK) != 0 && errno == EACCES;
}

std::variant<Staged, WriteFailure> stage(const std::string& path, std::string_view bytes,
                                         const ReplaceReadOnly& replace_read_only)
{
    const std::variant<std::string, int> resolved = link_target(path);
    if (const int* error = std::get_if<int>(&resolved)) return WriteFailure{WriteStep::create, *error};
    Staged s;
    s.target = std::get<std::string>(resolved);

    struct stat st {};
    const bool exists = ::stat(s.target.c_str(), &st) == 0;
    if (exists && S_ISREG(st.st_mode)) {
        s.existed = true;
        if (read_only(s.target, st) && !(replace_read_only && replace_read_only(path)))
            return WriteFailure{WriteStep::read_only, EACCES};
    } else if (exists && !S_ISDIR(st.st_mode)) {
        return s;  // a device (/dev/null, a printer's port) or a pipe: nothing to put in its place
    }

    int fd = -1;
    std::variant<std::string, int> temp = make_beside(s.target, &fd);
    if (const int* error = std::get_if<int>(&temp)) return WriteFailure{WriteStep::create, *error};
    s.temp = std::get<std::string>(temp);
    auto fail = [&](WriteStep step, int error) {
        ::close(fd);
        ::unlink(s.temp.c_str());
        return WriteFailure{step, error};
    };
    if (::fchmod(fd, mode_for(s.existed ? &st : nullptr)) != 0) return fail(WriteStep::mode, errno);
    if (!write_all_to(fd, bytes)) return fail(WriteStep::write, errno);
    // On disk before the rename, so that a crash leaves the old file or the whole new one.
    if (::fsync(fd) != 0) return fail(WriteStep::write, errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(s.temp.c_str());
        return WriteFailure{WriteStep::write, error};
    }
    return s;
}

std::optional<WriteFailure> write_straight(const Staged& s, std::string_view bytes)
{
    const int fd = ::open(s.target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return WriteFailure{WriteStep::create, errno};
    if (!write_all_to(fd, bytes)) {
        const int error = errno;
        ::close(fd);
        return WriteFailure{WriteStep::write, error};
    }
    if (::close(fd) != 0) return WriteFailure{WriteStep::write, errno};
    return std::nullopt;
}

// The old file kept aside under a second name: a hard link costs no space; where the file
// system has none (FAT), a copy.
std::optional<int> keep_aside(Staged& s)
{
    const std::variant<std::string, int> name = make_beside(s.target, nullptr);
    if (const int* error = std::get_if<int>(&name)) return *error;
    s.backup = std::get<std::string>(name);
    if (::unlink(s.backup.c_str()) == 0 && ::link(s.target.c_str(), s.backup.c_str()) == 0) return std::nullopt;
    std::error_code ec;
    fs::copy_file(s.target, s.backup, fs::copy_options::overwrite_existing, ec);
    if (!ec) return std::nullopt;
    ::unlink(s.backup.c_str());
    s.backup.clear();
    return ec.value();
}

void remove_temporaries(const std::vector<Staged>& staged)
{
    for (const Staged& s : staged) {
        if (!s.temp.empty()) ::unlink(s.temp.c_str());
        if (!s.backup.empty()) ::unlink(s.backup.c_str());
    }
}

}  // namespace

std::string WriteFailure::system_reason() const
{
    // The common causes in the program's own language; the system's words, English on most
    // systems, only for the rare rest.
    switch (error) {
    case ENOENT: return std::string(texts::system_no_entry);
    case EACCES:
    case EPERM: return std::string(texts::system_no_permission);
    case EROFS: return std::string(texts::system_read_only);
    case ENOSPC: return std::string(texts::system_no_space);
    case EDQUOT: return std::string(texts::system_quota);
    case EISDIR: return std::string(texts::system_is_directory);
    case ENOTDIR: return std::string(texts::system_not_directory);
    case EEXIST: return std::string(texts::system_exists);
    case EFBIG: return std::string(texts::system_too_large);
    case ENAMETOOLONG: return std::string(texts::system_name_too_long);
    case ELOOP: return std::string(texts::system_link_loop);
    case EIO: return std::string(texts::system_io);
    default: return std::strerror(error);
    }
}

std::string WriteFailure::reason() const
{
    std::string s;
    switch (step) {
    case WriteStep::create: s = texts::scenario_write_open; break;
    case WriteStep::mode:
    case WriteStep::write: s = texts::scenario_write_failed; break;
    case WriteStep::replace: s = texts::scenario_write_commit; break;
    case WriteStep::backup: s = texts::write_backup_failed; break;
    case WriteStep::read_only: return std::string(texts::write_read_only_file);
    }
    s += " (";
    s += system_reason();
    s += ")";
    return s;
}

std::optional<WriteFailure> write_file_atomically(const std::string& path, std::string_view bytes,
                                                  const ReplaceReadOnly& replace_read_only)
{
    if (const std::optional<FilesFailure> f = write_files_atomically({{path, bytes}}, replace_read_only))
        return f->failure;
    return std::nullopt;
}

std::optional<FilesFailure> write_files_atomically(const std::vector<FileToWrite>& files,
                                                   const ReplaceReadOnly& replace_read_only)
{
    // Every file complete beside its target before any target changes.
    std::vector<Staged> staged;
    staged.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::variant<Staged, WriteFailure> s = stage(files[i].path, files[i].bytes, replace_read_only);
        if (const WriteFailure* f = std::get_if<WriteFailure>(&s)) {
            remove_temporaries(staged);
            return FilesFailure{i, *f};
        }
        staged.push_back(std::move(std::get<Staged>(s)));
    }
    // Devices cannot be put back: they go first, while every file is still old.
    for (std::size_t i = 0; i < staged.size(); ++i) {
        if (!staged[i].temp.empty()) continue;
        if (const std::optional<WriteFailure> f = write_straight(staged[i], files[i].bytes)) {
            remove_temporaries(staged);
            return FilesFailure{i, *f};
        }
    }
    // The last rename needs nothing to go back to: after it nothing can fail.
    std::size_t last = staged.size();
    for (std::size_t i = staged.size(); i-- > 0;)
        if (!staged[i].temp.empty()) {
            last = i;
            break;
        }
    for (std::size_t i = 0; i < last; ++i) {
        if (staged[i].temp.empty() || !staged[i].existed) continue;
        if (const std::optional<int> error = keep_aside(staged[i])) {
            remove_temporaries(staged);
            return FilesFailure{i, {WriteStep::backup, *error}};
        }
    }
    for (std::size_t i = 0; i < staged.size(); ++i) {
        if (staged[i].temp.empty()) continue;
        if (::rename(staged[i].temp.c_str(), staged[i].target.c_str()) == 0) {
            staged[i].temp.clear();
            staged[i].renamed = true;
            continue;
        }
        const int error = errno;
        // Back to the old set: the replaced files get their old ones, the new ones go.
        for (std::size_t j = 0; j < i; ++j) {
            Staged& done = staged[j];
            if (!done.renamed) continue;
            if (!done.existed)
                ::unlink(done.target.c_str());
            else if (::rename(done.backup.c_str(), done.target.c_str()) != 0)
                done.backup.clear();  // then the old contents stay beside the file, not removed
        }
        remove_temporaries(staged);
        return FilesFailure{i, {WriteStep::replace, error}};
    }
    remove_temporaries(staged);  // the backups, now that every file is new
    return std::nullopt;
}

}  // namespace lumira
