#pragma once
// A real, small disk for tests of a full disk: a tmpfs of `size` mounted on `dir` (which
// must exist), unmounted when the guard goes. Mounting needs root; where it fails,
// mounted() is false and the test skips itself.
#include <sys/mount.h>

#include <filesystem>
#include <string>

namespace ms::test {

class SmallDisk {
  public:
    explicit SmallDisk(std::filesystem::path dir, const std::string& size = "256k") : dir_(std::move(dir)) {
        const std::string options = "size=" + size;
        mounted_ = mount("tmpfs", dir_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }

  private:
    std::filesystem::path dir_;
    bool mounted_ = false;
};

}  // namespace ms::test
