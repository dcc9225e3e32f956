#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the frame loop
// (after the per-frame updates). A routine ends in exactly one way: done (it returned),
// stopped (its owner became inactive or StopRoutine was called) or destroyed (its owner
// was destroyed). A stopped routine's frame is freed and never resumed.
//
//   Routine Blink() {
//       for (int i = 0; i < 3; ++i) { Hide(); co_await WaitForSeconds{0.1f}; Show(); co_await NextFrame{}; }
//   }
//   StartRoutine(Blink());
//
// Every wait lasts at least until the next frame, so a routine never spins within a frame.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <variant>

#include "platform/routine/RoutineFramePool.h"

namespace ms {

class RoutineScheduler;

struct WaitForSeconds {  // scaled seconds: frozen while the time scale is 0
    float seconds;
};
struct WaitForSecondsRealtime {  // unscaled seconds: runs on while paused
    float seconds;
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { None, NextFrame, Scaled, Unscaled, Until, Child };
    Kind kind = Kind::None;
    int sinceFrame = 0;
    double untilTime = 0;
    std::function<bool()> condition;
    uint64_t child = 0;
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        RoutineScheduler* scheduler = nullptr;
        uint64_t entry = 0;

        // Frames come from the routine pool, so starting a routine does not touch the heap
        // once the fight has warmed up.
        static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineFramePool::Free(frame, size);
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        struct WaitAwaiter {
            promise_type& promise;
            RoutineWait wait;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type>) { promise.wait = std::move(wait); }
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitUntil w);
        WaitAwaiter await_transform(WaitWhile w);

        // co_await another routine: it is started under the same owner at once and this
        // routine resumes once it has finished (or was stopped).
        struct ChildAwaiter {
            promise_type& promise;
            std::coroutine_handle<promise_type> child;
            bool await_ready() const noexcept { return !child; }
            bool await_suspend(std::coroutine_handle<promise_type> self);
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    bool Valid() const { return static_cast<bool>(handle_); }
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

// Names one started routine; empty once it has ended.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace ms
