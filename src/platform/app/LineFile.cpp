/*
 * Writes text with plain system calls under one timed lock. The descriptor doubles as the state:
 * -1 means closed, whether never opened, closed on request or dropped after a failed write.
 */
#include "platform/app/LineFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ms {

LineFile::~LineFile() {
    Close();
}

bool LineFile::Open(const std::string& path) {
    std::lock_guard lock(mutex_);
    path_ = path;
    error_.clear();
    if (fd_ >= 0) ::close(fd_);
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) error_ = std::strerror(errno);
    return fd_ >= 0;
}

bool LineFile::IsOpen() const {
    std::lock_guard lock(mutex_);
    return fd_ >= 0;
}

// The caller must hold the lock.
bool LineFile::WriteLocked(std::string_view text) {
    if (fd_ < 0) return false;
    while (!text.empty()) {
        const ssize_t n = ::write(fd_, text.data(), text.size());
        // A signal came before any byte was taken, so the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = n < 0 ? std::strerror(errno) : "nothing could be written";
            ::close(fd_);
            fd_ = -1;
            return false;
        }
        // The system may take only a part: if 60 of 100 bytes went out, the last 40 go round
        // again.
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool LineFile::Write(std::string_view text) {
    std::lock_guard lock(mutex_);
    return WriteLocked(text);
}

bool LineFile::Close(std::string_view tail, std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_, std::defer_lock);
    // Giving up here leaves the file open and the tail unwritten.
    if (!lock.try_lock_for(wait)) return false;
    if (fd_ < 0) return false;
    const bool ok = WriteLocked(tail);
    // A failed tail has already closed the descriptor, and its reason is kept.
    if (fd_ >= 0) {
        if (::close(fd_) != 0 && error_.empty()) error_ = std::strerror(errno);
        fd_ = -1;
    }
    return ok && error_.empty();
}

}  // namespace ms
