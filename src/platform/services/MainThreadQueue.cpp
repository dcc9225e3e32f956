/*
 * Keeps work posted from any thread in a locked list and runs it when Drain is called, counting
 * drains to decide what is due. It also remembers which thread counts as the frame thread: the one
 * that initialised the variable, until SetCurrent replaces it.
 */
#include "platform/services/MainThreadQueue.h"

#include <atomic>

namespace ms {
namespace {
std::atomic<std::thread::id> g_mainThread{std::this_thread::get_id()};
}

void MainThreadQueue::Post(std::function<void()> work, int frames) {
    std::lock_guard lock(mutex_);
    // With drains_ at 10, frames = 0 makes the work due at 11, the very next drain, and frames = 2
    // makes it due at 13. A negative count is treated as 0.
    items_.push_back({drains_ + 1 + (frames > 0 ? frames : 0), std::move(work)});
}

void MainThreadQueue::Post(std::weak_ptr<void> owner, std::function<void()> work, int frames) {
    Post(
        [owner = std::move(owner), work = std::move(work)] {
            if (!owner.expired()) work();
        },
        frames);
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex_);
        ++drains_;
        std::vector<Item> later;
        for (Item& item : items_) {
            if (item.due <= drains_)
                due.push_back(std::move(item.work));
            else
                later.push_back(std::move(item));
        }
        items_.swap(later);
    }
    // Run outside the lock: the work may post more.
    for (auto& work : due) work();
}

size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(mutex_);
    items_.clear();
}

bool MainThread::IsCurrent() {
    return std::this_thread::get_id() == g_mainThread.load();
}

std::thread::id MainThread::Id() {
    return g_mainThread.load();
}

void MainThread::SetCurrent() {
    g_mainThread.store(std::this_thread::get_id());
}

}  // namespace ms
