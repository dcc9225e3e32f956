#pragma once
// Memory for the routines' coroutine frames. A fight starts and ends routines every frame
// (a shot's burst, a hit's stun); taking their frames from the heap each time made the
// steady frame allocate. Freed frames go on a free list of their size class (64-byte steps
// up to 2 KiB) and the next routine of that size takes one back; larger frames, and every
// frame in a sanitizer build (so use-after-free is still caught), use the heap directly.
// The lists belong to the thread, as the routines do.
#include <cstddef>

namespace ms {

class RoutineFramePool {
  public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
    // Frames waiting on the free lists of this thread (for tests).
    static std::size_t SpareFrames();
};

}  // namespace ms
