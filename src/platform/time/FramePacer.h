#pragma once
// When the windowed loop's next frame is due. Deadlines follow the ideal schedule
// start + k * period, not the moment the last sleep happened to end: a sleep that wakes
// late (as every sleep does, by a fraction of a millisecond) then shortens the next one
// instead of pushing every later frame back, so the loop holds the target rate exactly.
// After a stall of more than `maxLag` behind the schedule (a level load, a debugger, a
// suspended laptop) the schedule starts again from now, so the loop does not sprint
// through the missed frames. A change of rate also starts a new schedule.
#include <chrono>

namespace ms {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(Clock::time_point start, Clock::duration maxLag = std::chrono::milliseconds(100))
        : anchor_(start), maxLag_(maxLag) {}

    // The deadline of the frame that just ended, for a loop running at `fps` (<= 0: 60).
    // `now` is when the frame's work ended; the caller sleeps until the answer.
    Clock::time_point NextDeadline(Clock::time_point now, int fps);

    // Frames scheduled since the schedule last started.
    long long FramesSinceAnchor() const { return frames_; }

  private:
    Clock::time_point anchor_;
    Clock::duration maxLag_;
    int fps_ = 0;
    long long frames_ = 0;
};

}  // namespace ms
