#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

// Conditions of the disk under a save file that CI meets only by making them: root ignores
// permission bits, so read-only means the immutable attribute, and a full disk is a small
// memory filesystem of our own. Both need root; a test skips when they cannot be had.
namespace disk {

// Sets or clears the immutable attribute of a file or folder: nothing may change, rename or
// remove it, nor make anything in it, root included.
inline bool SetImmutable(const std::filesystem::path& p, bool on) {
    const int fd = open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return ok;
}

// A filesystem of a few pages mounted at a folder for as long as this lives.
class SmallDisk {
public:
    SmallDisk(const std::filesystem::path& at, size_t bytes) : at_(at) {
        std::error_code ec;
        std::filesystem::create_directories(at_, ec);
        const std::string options = "size=" + std::to_string(bytes);
        mounted_ = mount("tmpfs", at_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() {
        if (mounted_) umount2(at_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    const std::filesystem::path& path() const { return at_; }

    // Writes a file until the disk refuses more; removing it frees the space again.
    void Fill(const std::filesystem::path& file) const {
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return;
        const std::string block(4096, 'x');
        while (write(fd, block.data(), block.size()) > 0) {
        }
        // Whatever single bytes still fit.
        while (write(fd, "x", 1) > 0) {
        }
        close(fd);
    }

private:
    std::filesystem::path at_;
    bool mounted_ = false;
};

}  // namespace disk
