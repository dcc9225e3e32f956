/*
 * Keeps each started routine in an entry and drives it from Start, StartChild and ResumeDue, which
 * all go through ResumeEntry. Ending a routine only frees its frame and marks the entry finished.
 * Compact later moves such entries to the spare list, once no resume is under way, so indexes and
 * Entry references hold during a pass. Entries live behind unique_ptr, so growing the vector does
 * not move them either.
 */
#include "platform/routine/RoutineScheduler.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/time/Time.h"

namespace ms {

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id) return e.get();
    return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
    for (auto& e : entries_)
        if (e->id == id) return e.get();
    return nullptr;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return {};
    auto entry = NewEntry();
    entry->id = nextId_++;
    entry->handle = h;
    entry->owner = &owner;
    // Set before the first resume, because the routine may await a child during that very run.
    h.promise().scheduler = this;
    h.promise().entry = entry->id;
    Entry* e = entry.get();
    entries_.push_back(std::move(entry));
    ++depth_;
    ResumeEntry(*e);
    --depth_;
    // Read before Compact, which may hand the entry over for reuse.
    RoutineHandle result{e->finished ? 0 : e->id};
    Compact();
    return result;
}

uint64_t RoutineScheduler::StartChild(uint64_t parent, std::coroutine_handle<Routine::promise_type> child) {
    Entry* p = Find(parent);
    Component* owner = p ? p->owner.Get() : nullptr;
    // Without a living owner the child never runs, and the 0 lets the parent go straight on.
    if (!owner) {
        child.destroy();
        return 0;
    }
    auto entry = NewEntry();
    entry->id = nextId_++;
    entry->handle = child;
    entry->owner = owner;
    child.promise().scheduler = this;
    child.promise().entry = entry->id;
    Entry* e = entry.get();
    entries_.push_back(std::move(entry));
    ++depth_;
    ResumeEntry(*e);
    --depth_;
    return e->finished ? 0 : e->id;
}

void RoutineScheduler::ResumeEntry(Entry& e) {
    // While this is set, Stop and StopAll only mark the entry, since a coroutine that is executing
    // must not be destroyed. The mark is acted on here once it has suspended.
    e.running = true;
    e.handle.resume();
    e.running = false;
    if (e.stopped || e.handle.done()) Finish(e);
}

void RoutineScheduler::Finish(Entry& e) {
    // Set before the frame is destroyed, so a Stop reached from the destructor of one of its
    // locals returns early instead of destroying it twice.
    e.finished = true;
    if (e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Entry* e = Find(handle.id);
    if (!e || e->finished) return;
    if (e->running)
        e->stopped = true;
    else
        Finish(*e);
}

void RoutineScheduler::StopAll(const Component& owner) {
    // Indexed, with the size read anew each time: destroying a frame can run code that starts
    // routines and grows the vector.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.finished || e.owner.Get() != &owner) continue;
        if (e.running)
            e.stopped = true;
        else
            Finish(e);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Entry* e = Find(handle.id);
    return e && !e->finished;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& e : entries_)
        if (!e->finished) ++n;
    return n;
}

bool RoutineScheduler::Ready(const Entry& e) const {
    const RoutineWait& w = e.handle.promise().wait;
    // A wait begun in frame 10 is first tested in frame 11, whatever its kind.
    if (Time::frameCount() <= w.sinceFrame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::Scaled:
            return Time::time() >= w.untilTime;
        case RoutineWait::Kind::Unscaled:
            return Time::unscaledTime() >= w.untilTime;
        case RoutineWait::Kind::Until:
            return !w.condition || w.condition();
        case RoutineWait::Kind::Child: {
            const Entry* c = Find(w.child);
            // An ended child may already be compacted away, so not finding it also means finished.
            // Children stand after their parent in the list, so a parent checked earlier in the
            // pass sees the end of its child only in the next one.
            return !c || c->finished;
        }
    }
    return true;
}

void RoutineScheduler::ResumeDue() {
    ++depth_;
    const size_t count = entries_.size();  // routines started during the pass wait a frame
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        // A running entry is one whose resume led to this call; resuming it again would be
        // undefined.
        if (e.finished || e.running) continue;
        Component* owner = e.owner.Get();
        // A routine whose owner is off is ended, not paused, and does not continue when the owner
        // turns on again.
        if (!owner || !owner->isActiveAndEnabled()) {
            Finish(e);
            continue;
        }
        if (Ready(e)) ResumeEntry(e);
    }
    --depth_;
    Compact();
}

std::unique_ptr<RoutineScheduler::Entry> RoutineScheduler::NewEntry() {
    if (spare_.empty()) return std::make_unique<Entry>();
    std::unique_ptr<Entry> e = std::move(spare_.back());
    // The reused entry is reset below, or its old finished flag would make passes skip the new
    // routine.
    spare_.pop_back();
    *e = Entry{};
    return e;
}

void RoutineScheduler::Compact() {
    if (depth_ != 0) return;
    // In order, and without the buffer a stable partition would take from the heap.
    std::size_t kept = 0;
    // With A, B, C and B finished, A stays at 0, B goes to the spares, C moves to 1 and the list
    // shrinks to 2. Keeping the order keeps children behind their parents.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->finished)
            spare_.push_back(std::move(entries_[i]));
        else
            entries_[kept++] = std::move(entries_[i]);
    }
    entries_.resize(kept);
}

}  // namespace ms
