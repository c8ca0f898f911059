// A folder on a file system of its own, as a user meets one: a small disk that fills up, or a
// medium mounted read-only. A tmpfs mounted for the test (root only; without it the test skips).
#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace lumira::test {

class MountedFolder {
public:
    // options as mount -o takes them, e.g. "size=64k" or "ro".
    explicit MountedFolder(const std::string& options)
    {
        char name[] = "/tmp/lumira-mount-XXXXXX";
        if (!::mkdtemp(name)) {
            why_not_ = std::strerror(errno);
            return;
        }
        path_ = name;
        const bool read_only = options == "ro";
        const unsigned long flags = read_only ? MS_RDONLY : 0;
        if (::mount("tmpfs", path_.c_str(), "tmpfs", flags, read_only ? "size=16k" : options.c_str()) == 0)
            mounted_ = true;
        else
            why_not_ = std::string("mounting a tmpfs needs root: ") + std::strerror(errno);
    }
    ~MountedFolder()
    {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        if (!path_.empty()) ::rmdir(path_.c_str());
    }
    MountedFolder(const MountedFolder&) = delete;
    MountedFolder& operator=(const MountedFolder&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why_not() const { return why_not_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
    bool mounted_ = false;
    std::string why_not_;
};

}  // namespace lumira::test
