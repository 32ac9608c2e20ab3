#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace persistence_test {

/// A tiny tmpfs mounted over a folder for the life of the object, to give writes a full or
/// read-only disk. Mounting needs root with CAP_SYS_ADMIN; where the machine does not allow
/// it, mounted() is false and why() says so, for the test to skip with that reason.
class TinyDisk {
public:
    TinyDisk(const std::filesystem::path& at, size_t bytes) : at_(at) {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
        if (::mount("tmpfs", at_.c_str(), "tmpfs", 0, options.c_str()) == 0)
            mounted_ = true;
        else
            why_ = "cannot mount a tmpfs here: " + std::string(std::strerror(errno));
    }
    ~TinyDisk() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }

    /// Makes the disk read-only; false when it cannot be.
    bool MakeReadOnly() {
        return mounted_ &&
               ::mount("tmpfs", at_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::filesystem::path at_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace persistence_test
