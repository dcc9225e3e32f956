// Frame rate that the windowed loop's pacing reaches at 60 fps target, with a frame's work
// stood in for by a 4 ms sleep (the point is how late sleeps wake, not the work). Two
// rules, interleaved in one run: each deadline one period after the frame's own start
// (the late wake-up of every sleep pushes all later frames back), and FramePacer's ideal
// schedule. The counter `fps` is frames over the wall time of the 120 frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "platform/time/FramePacer.h"

namespace ms {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 120;
constexpr auto kPeriod = std::chrono::duration<double>(1.0 / 60);

void Work() {
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
}

void BM_Pacing_FromFrameStart(benchmark::State& state) {
    double fps = 0;
    for (auto _ : state) {
        const auto begin = Clock::now();
        for (int i = 0; i < kFrames; ++i) {
            const auto start = Clock::now();
            Work();
            std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(kPeriod));
        }
        fps = kFrames / std::chrono::duration<double>(Clock::now() - begin).count();
    }
    state.counters["fps"] = fps;
}

void BM_Pacing_IdealSchedule(benchmark::State& state) {
    double fps = 0;
    for (auto _ : state) {
        const auto begin = Clock::now();
        FramePacer pacer(begin);
        for (int i = 0; i < kFrames; ++i) {
            Work();
            std::this_thread::sleep_until(pacer.NextDeadline(Clock::now(), 60));
        }
        fps = kFrames / std::chrono::duration<double>(Clock::now() - begin).count();
    }
    state.counters["fps"] = fps;
}

BENCHMARK(BM_Pacing_FromFrameStart)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pacing_IdealSchedule)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ms
