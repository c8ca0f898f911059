// Writing files so that each is either entirely new or untouched, and a set of files all new or
// all old: the bytes go to a temporary file beside each target, which then takes its place by
// rename(2). Plain POSIX, no toolkit: lumira-cli, lumira-render and the window's saves
// (scenario, values, pictures, exercise sheets) all write through it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumira {

// The step of a write that failed.
enum class WriteStep {
    create,     // the temporary file beside the target could not be made
    mode,       // it could not be given the target's permissions
    write,      // writing, flushing to disk or closing it failed
    replace,    // it could not take the target's place
    backup,     // an old file of a set could not be kept aside for going back
    read_only,  // the target is write-protected and was not to be replaced
};

// Why a file was not written: the step and the system's error number (errno).
struct WriteFailure {
    WriteStep step = WriteStep::create;
    int error = 0;

    // The cause in the program's words for the common error numbers (ENOENT, EACCES, EROFS,
    // ENOSPC, EISDIR, ENOTDIR, EEXIST, ELOOP …), the system's own words (strerror) for any other.
    std::string system_reason() const;
    // The reason: what failed, then the cause in parentheses, e.g.
    // "die Datei kann nicht angelegt werden (den Ordner oder die Datei gibt es nicht)".
    std::string reason() const;
};

// Asked, with the path as given, whether a write-protected file (no write permission) may be
// replaced. None given: it is not, and the write fails at WriteStep::read_only.
using ReplaceReadOnly = std::function<bool(const std::string& path)>;

// Nothing when the file was written; else why not. An existing file at `path` is then as it
// was, and no temporary file is left behind. A new file gets 0666 less the umask, a replaced
// one keeps its mode. A symbolic link (or a chain of them, dangling or not) stays: its target
// is written. A device or pipe is written straight into, as there is nothing to replace.
std::optional<WriteFailure> write_file_atomically(const std::string& path, std::string_view bytes,
                                                  const ReplaceReadOnly& replace_read_only = {});

struct FileToWrite {
    std::string path;
    std::string_view bytes;
};

// The file of a set that failed (its index) and why.
struct FilesFailure {
    std::size_t index = 0;
    WriteFailure failure;
};

// Writes a set of files all or none: every file is first written completely to its temporary
// file (on disk), and only then do they take their targets' places in turn; should one of these
// renames fail, the files already replaced get their old contents back (kept aside as hard
// links, or copies where the file system has no links) and new ones are removed. On failure
// every old file is as it was and neither a new nor a temporary file is left.
std::optional<FilesFailure> write_files_atomically(const std::vector<FileToWrite>& files,
                                                   const ReplaceReadOnly& replace_read_only = {});

}  // namespace lumira
