/*
 * Turns each kind of co_await in a routine into a RoutineWait that the scheduler can test. The
 * awaiter stores the wait in the routine's promise as it suspends, and RoutineScheduler::Ready
 * reads it on later passes. Awaiting another routine instead hands its frame to the scheduler,
 * which runs it at once.
 */
#include "platform/routine/Routine.h"

#include "platform/routine/RoutineScheduler.h"
#include "platform/time/Time.h"

namespace ms {

using P = Routine::promise_type;

P::WaitAwaiter P::await_transform(WaitForSeconds w) {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Scaled;
    wait.sinceFrame = Time::frameCount();
    // The deadline is absolute: 0.5 seconds awaited at time 12 ends at 12.5. With zero or negative
    // seconds the deadline has already passed, and sinceFrame alone holds the routine until the
    // next frame.
    wait.untilTime = static_cast<double>(Time::time()) + w.seconds;
    return {*this, std::move(wait)};
}

P::WaitAwaiter P::await_transform(WaitForSecondsRealtime w) {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Unscaled;
    wait.sinceFrame = Time::frameCount();
    wait.untilTime = static_cast<double>(Time::unscaledTime()) + w.seconds;
    return {*this, std::move(wait)};
}

P::WaitAwaiter P::await_transform(NextFrame) {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::NextFrame;
    wait.sinceFrame = Time::frameCount();
    return {*this, std::move(wait)};
}

P::WaitAwaiter P::await_transform(WaitUntil w) {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Until;
    wait.sinceFrame = Time::frameCount();
    wait.condition = std::move(w.condition);
    return {*this, std::move(wait)};
}

P::WaitAwaiter P::await_transform(WaitWhile w) {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Until;
    wait.sinceFrame = Time::frameCount();
    // Stored negated, so the scheduler needs only the Until kind for both waits.
    wait.condition = [c = std::move(w.condition)] { return !c(); };
    return {*this, std::move(wait)};
}

P::ChildAwaiter P::await_transform(Routine&& child) {
    // Release gives up ownership, so from here the awaiter must pass the frame on or destroy it.
    return {*this, child.Release()};
}

bool P::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type>) {
    if (!promise.scheduler) {  // not started through a scheduler: run the child inline
        child.destroy();
        return false;
    }
    uint64_t id = promise.scheduler->StartChild(promise.entry, child);
    // Returning false resumes this routine without suspending it.
    if (id == 0) return false;  // the child finished in its first run: go straight on
    // A fresh wait drops the condition and deadline left by an earlier co_await.
    promise.wait = RoutineWait{};
    promise.wait.kind = RoutineWait::Kind::Child;
    promise.wait.sinceFrame = Time::frameCount();
    promise.wait.child = id;
    return true;
}

}  // namespace ms
