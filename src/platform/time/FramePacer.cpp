#include "platform/time/FramePacer.h"

namespace ms {

FramePacer::Clock::time_point FramePacer::NextDeadline(Clock::time_point now, int fps) {
    if (fps <= 0) fps = 60;
    if (fps != fps_) {
        // A new rate: its schedule starts at the frame that just ended (the first rate
        // keeps the start given at construction).
        if (fps_ != 0) {
            anchor_ = now;
            frames_ = 0;
        }
        fps_ = fps;
    }
    // Computed from the anchor each time (not by adding periods up), so rounding to clock
    // ticks never accumulates.
    auto due = [&](long long k) {
        return anchor_ + std::chrono::duration_cast<Clock::duration>(
                             std::chrono::duration<double>(static_cast<double>(k) / fps));
    };
    ++frames_;
    Clock::time_point deadline = due(frames_);
    if (now - deadline > maxLag_) {
        anchor_ = now;
        frames_ = 1;
        deadline = due(1);
    }
    return deadline;
}

}  // namespace ms
