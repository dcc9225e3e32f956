#pragma once
// An output file of the run (`--trace`, `--record`) written a whole piece at a time
// straight to the system, with nothing held back in the process: what a write returned
// is in the file even if the process is ended the next moment, so a killed run leaves
// complete lines. A failed write (disk full, a device that takes nothing) is remembered
// and the file closed; nothing is written after it.
//
// Writes and Close take a lock, so another thread (the shutdown watchdog) may close the
// file with its last words while the frame thread is stuck elsewhere.
#include <chrono>
#include <mutex>
#include <string>
#include <string_view>

namespace ms {

class LineFile {
  public:
    LineFile() = default;
    ~LineFile();
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    // Creates or empties `path`. False, with the system's reason in error(), if it cannot.
    bool Open(const std::string& path);
    bool IsOpen() const;
    const std::string& path() const { return path_; }
    // The reason of the last failure ("No space left on device"), empty if none.
    const std::string& error() const { return error_; }
    bool Failed() const { return !error_.empty(); }

    // False when the file is closed or the write failed.
    bool Write(std::string_view text);
    // Writes `tail` and closes; false when the tail could not be written. Waits at most
    // `wait` for a write in progress on another thread (then gives up, false).
    bool Close(std::string_view tail = {}, std::chrono::milliseconds wait = std::chrono::milliseconds(200));

  private:
    bool WriteLocked(std::string_view text);

    mutable std::timed_mutex mutex_;
    int fd_ = -1;
    std::string path_;
    std::string error_;
};

}  // namespace ms
