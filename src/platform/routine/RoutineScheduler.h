#pragma once
// Owns every running routine of a scene and resumes them once per frame. Entries are kept
// in start order; routines started while the pass runs join the next pass. A routine that
// is stopped while it runs is freed as soon as it suspends.
#include <memory>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Handle.h"

namespace ms {

class Component;

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait; returns an empty handle if it already ended.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

    // The frame loop's pass: resumes every routine whose wait is over.
    void ResumeDue();

    // Internal: start a routine awaited by `parent` (used by co_await on a Routine).
    uint64_t StartChild(uint64_t parent, std::coroutine_handle<Routine::promise_type> child);

  private:
    struct Entry {
        uint64_t id = 0;
        std::coroutine_handle<Routine::promise_type> handle;
        Handle<Component> owner;
        bool running = false;
        bool stopped = false;
        bool finished = false;
    };
    Entry* Find(uint64_t id);
    const Entry* Find(uint64_t id) const;
    bool Ready(const Entry& e) const;
    // Resumes one entry; returns false when it ended (done or stopped) and was freed.
    void ResumeEntry(Entry& e);
    void Finish(Entry& e);
    void Compact();

    std::unique_ptr<Entry> NewEntry();

    std::vector<std::unique_ptr<Entry>> entries_;
    // Entries of ended routines, kept for the next ones (no heap use in a steady fight).
    std::vector<std::unique_ptr<Entry>> spare_;
    uint64_t nextId_ = 1;
    int depth_ = 0;  // nesting of ResumeDue/Start; compaction waits until it is 0
};

}  // namespace ms
