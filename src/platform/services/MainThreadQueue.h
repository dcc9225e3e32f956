#pragma once
// Hands work from any thread to the frame thread. Outside services (an advertising SDK,
// a store, an age check) may answer on their own threads; game code only runs on the
// frame thread, so their adapters post the answer here and the services module runs it at
// the start of a frame (step 1, before any Update).
//
// Posted work never runs inside Post: a callback that arrives while the game is calling
// into a service (a store answering inside InitiatePurchase) waits for the next frame, so
// game code is never re-entered halfway through a call.
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ms {

class MainThreadQueue {
  public:
    // `frames` = 0: the next drain; n: n drains later (scripted services pace their answers).
    void Post(std::function<void()> work, int frames = 0);
    // Runs only if `owner` still lives then: services post work that uses themselves and
    // may be replaced or destroyed before it is due.
    void Post(std::weak_ptr<void> owner, std::function<void()> work, int frames = 0);
    // Frame thread: runs what is due, in the order posted. Work posted while draining runs
    // at a later drain.
    void Drain();
    // Waiting items (due or not).
    size_t pending() const;
    void Clear();

  private:
    struct Item {
        long due;
        std::function<void()> work;
    };
    mutable std::mutex mutex_;
    std::vector<Item> items_;
    long drains_ = 0;
};

// The frame thread: the one that made the services of the running engine.
class MainThread {
  public:
    static bool IsCurrent();
    static std::thread::id Id();
    static void SetCurrent();  // engine side
};

}  // namespace ms
