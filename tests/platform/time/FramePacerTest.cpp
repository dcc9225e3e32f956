#include <gtest/gtest.h>

#include "platform/time/FramePacer.h"

namespace ms {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// Seconds from `a` to `b`.
double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

TEST(FramePacer, LateWakeUpsDoNotAddUp) {
    // Every frame works 5 ms and every sleep wakes 0.4 ms past its deadline: the schedule
    // stays on start + k/60 (pacing from the wake-up would drift 0.24 s in 600 frames).
    const Clock::time_point start{};
    FramePacer pacer(start);
    Clock::time_point wake = start, deadline;
    for (int k = 1; k <= 600; ++k) {
        deadline = pacer.NextDeadline(wake + milliseconds(5), 60);
        EXPECT_NEAR(Seconds(start, deadline), k / 60.0, 1e-6) << "frame " << k;
        wake = deadline + microseconds(400);
    }
}

TEST(FramePacer, AShortOverrunIsCaughtUpALongStallStartsAgain) {
    const Clock::time_point start{};
    FramePacer pacer(start);
    // Frame 1 overruns by 20 ms: its deadline is already past, so the loop goes straight on
    // and frame 2 is still due on the schedule.
    const Clock::time_point d1 = pacer.NextDeadline(start + milliseconds(36), 60);
    EXPECT_NEAR(Seconds(start, d1), 1 / 60.0, 1e-6);
    const Clock::time_point d2 = pacer.NextDeadline(start + milliseconds(40), 60);
    EXPECT_NEAR(Seconds(start, d2), 2 / 60.0, 1e-6);
    // A 2 s stall: the next frame comes one period after it, not 120 frames at once.
    const Clock::time_point stalled = d2 + std::chrono::seconds(2);
    const Clock::time_point d3 = pacer.NextDeadline(stalled, 60);
    EXPECT_NEAR(Seconds(stalled, d3), 1 / 60.0, 1e-6);
    const Clock::time_point d4 = pacer.NextDeadline(d3, 60);
    EXPECT_NEAR(Seconds(stalled, d4), 2 / 60.0, 1e-6);
}

TEST(FramePacer, ANewRateStartsItsOwnSchedule) {
    const Clock::time_point start{};
    FramePacer pacer(start);
    Clock::time_point d = pacer.NextDeadline(start + milliseconds(1), 0);  // 0: the default 60
    EXPECT_NEAR(Seconds(start, d), 1 / 60.0, 1e-6);
    d = pacer.NextDeadline(d, 30);
    const Clock::time_point switched =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / 60.0));
    EXPECT_NEAR(Seconds(switched, d), 1 / 30.0, 1e-6);
    EXPECT_EQ(pacer.FramesSinceAnchor(), 1);
}

}  // namespace
}  // namespace ms
