/*
 * Keeps a scene's objects and components in flat lists and walks those lists to start, update,
 * disable and destroy them. Ownership sits in owned_, while objects_, components_, unstarted_ and
 * moved_ hold raw pointers that must be purged before anything is freed. Destruction has two
 * steps: Destroy queues an id with a due time, and FlushDestroys later runs the hooks, purges the
 * lists and frees. The flags pendingDestroy_, on_ and started_ on each component decide which
 * hooks it still gets. TakeSurvivors and AdoptSurvivors move whole subtrees between two scenes by
 * editing the same lists on both sides.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace ms {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    closing_ = true;
    // Services are told while every object still exists, and in the order they were created.
    for (SceneService* s : serviceOrder_) s->SceneClosing();
    // Free everything: turn every component off, then OnDestroy, then free, so that no
    // hook sees a half-freed neighbour.
    std::vector<GameObject*> all = objects_;
    for (GameObject* o : all) {
        o->pendingDestroy_ = true;
        for (auto& c : o->components_) {
            c->pendingDestroy_ = true;
            if (c->on_) {
                c->on_ = false;
                routines_.StopAll(*c);
                c->OnDisable();
            }
        }
    }
    // A component that never awoke gets no OnDestroy, so the two hooks stay paired.
    for (GameObject* o : all)
        for (auto& c : o->components_)
            if (c->awoken_) c->OnDestroy();
    objects_.clear();
    components_.clear();
    owned_.clear();
    // Services go last: object and component destructors run in owned_.clear() above, while the
    // services are still there.
    services_.clear();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    auto o = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = o.get();
    // Registered before it is parented, so the object is already in the scene's lists when its
    // transform changes. The raw pointer stays good because moving the unique_ptr does not move
    // the object.
    RegisterObject(std::move(o));
    if (parent) raw->transform_.SetParent(parent, false);
    return raw;
}

// objects_ gives the order for lookups and owned_ the lifetime. An object has to be in both, and
// leaves objects_ before owned_ lets go of it.
void Scene::RegisterObject(std::unique_ptr<GameObject> o) {
    objects_.push_back(o.get());
    owned_.push_back(std::move(o));
}

// The component joins components_ at once, even in the middle of an update loop, but the loops
// pass over it until RunStarts has set started_.
void Scene::Register(Component& c) {
    components_.push_back(&c);
    unstarted_.push_back(&c);
    if (batchDepth_ > 0) batchAdded_.push_back(&c);
}

void Scene::BeginBatch() {
    ++batchDepth_;
}

void Scene::EndBatch() {
    // Batches nest: with depth 2 the first EndBatch only lowers it to 1, and the second wakes the
    // components. An EndBatch without a matching BeginBatch does nothing.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    // The list is moved out first because RefreshOn can run hooks that add components or open
    // another batch, which would change batchAdded_ under the loop. Handles are used so that a
    // component gone by its turn is skipped.
    auto added = std::move(batchAdded_);
    batchAdded_.clear();
    for (auto& h : added)
        if (Component* c = h.Get()) c->RefreshOn();
}

void Scene::Destroy(Object* target, float delay) {
    if (!target) return;
    // Stores the id, not the pointer, so a target freed before its time resolves to nothing. At
    // time 10 a delay of 2 falls due at 12; a negative delay counts as 0 and is due at the next
    // flush.
    destroyQueue_.push_back({target->Id(), static_cast<double>(Time::time()) + std::max(0.f, delay)});
}

void Scene::DontDestroyOnLoad(GameObject& object) {
    // The mark goes on the root because TakeSurvivors looks at roots only and takes their whole
    // subtree.
    Transform& root = object.transform().root();
    root.gameObject().dontDestroyOnLoad_ = true;
}

GameObject* Scene::Find(std::string_view name) const {
    // For "A/B/C", first is "A" and "B/C" is handed to the transform's own Find. Without a slash,
    // first is the whole name and an object at any depth can match. If a path fails under one root
    // named "A", the search goes on to the next root of that name.
    size_t slash = name.find('/');
    std::string_view first = name.substr(0, slash);
    for (GameObject* o : objects_) {
        if (o->pendingDestroy_ || !o->activeInHierarchy() || o->name() != first) continue;
        if (slash == std::string_view::npos) return o;
        if (o->transform().parent()) continue;  // a path starts at a root
        if (Transform* t = o->transform().Find(name.substr(slash + 1)))
            if (t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (GameObject* o : objects_)
        if (!o->pendingDestroy_ && o->activeInHierarchy() && o->CompareTag(tag)) return o;
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* o : objects_)
        if (!o->pendingDestroy_ && o->activeInHierarchy() && o->CompareTag(tag)) out.push_back(o);
    return out;
}

// Unlike the Find methods, this also returns inactive roots.
std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* o : objects_)
        if (!o->transform().parent() && !o->pendingDestroy_) out.push_back(o);
    return out;
}

void Scene::ScheduleCall(Component& owner, std::string_view method, float delay, float rate) {
    // An unknown name is reported here, when it is scheduled, and nothing is queued.
    if (!owner.GetType().FindMethod(method)) {
        Log::Warning("'" + owner.name() + "' (" + owner.GetType().name + ") has no operation '" +
                     std::string(method) + "' to schedule");
        return;
    }
    scheduled_.push_back(
        {&owner, std::string(method), static_cast<double>(Time::time()) + std::max(0.f, delay), rate});
}

void Scene::CancelCalls(const Component& owner, std::string_view method) {
    // Entries are only marked, since this may be called from a method that RunRoutinesAndCalls is
    // running. That loop works by index and erases marked entries when it is done.
    for (auto& s : scheduled_)
        if (s.owner.Get() == &owner && (method.empty() || s.method == method)) s.cancelled = true;
}

bool Scene::HasScheduledCall(const Component& owner, std::string_view method) const {
    for (auto& s : scheduled_)
        if (!s.cancelled && s.owner.Get() == &owner && (method.empty() || s.method == method)) return true;
    return false;
}

void Scene::RunStarts() {
    // The two lists are members so a steady frame, where the only unstarted components are
    // switched-off ones waiting to turn on, allocates nothing. A Start that somehow runs
    // the starts again would clear them under the loop, so that inner call leaves its work
    // to this one.
    if (runningStarts_) return;
    runningStarts_ = true;
    // Starts may create components; they start in the same pass.
    while (!unstarted_.empty()) {
        startBatch_.clear();
        // Components made by a Start land in the now empty unstarted_, not in the list being
        // walked.
        startBatch_.swap(unstarted_);
        startWaiting_.clear();
        for (Component* c : startBatch_) {
            if (c->pendingDestroy_ || c->started_) continue;
            if (!c->on_) {
                startWaiting_.push_back(c);  // starts when it first turns on
                continue;
            }
            c->started_ = true;
            c->Start();
        }
        // Read before the waiting components are put back. They would otherwise count as new work,
        // and a single switched-off component would keep the loop going forever.
        bool progressed = !unstarted_.empty();
        unstarted_.insert(unstarted_.end(), startWaiting_.begin(), startWaiting_.end());
        if (!progressed) break;
    }
    startBatch_.clear();
    runningStarts_ = false;
}

void Scene::RunUpdates() {
    // Goes by index and reads the size each time because an Update may add components and make the
    // vector reallocate. Nothing is removed here: destroyed components stay listed, marked, until
    // FlushDestroys.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->on_ && c->started_ && !c->pendingDestroy_) c->Update();
    }
}

void Scene::RunLateUpdates() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->on_ && c->started_ && !c->pendingDestroy_) c->LateUpdate();
    }
}

void Scene::RunFixedUpdates() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->on_ && c->started_ && !c->pendingDestroy_) c->FixedUpdate();
    }
}

void Scene::RunRoutinesAndCalls() {
    routines_.ResumeDue();
    const double now = Time::time();
    // The count is fixed up front, so calls scheduled by the methods run below wait for the next
    // pass, even with no delay.
    const size_t count = scheduled_.size();
    for (size_t i = 0; i < count; ++i) {
        if (scheduled_[i].cancelled) continue;
        Component* owner = scheduled_[i].owner.Get();
        if (!owner || owner->pendingDestroy_) {
            scheduled_[i].cancelled = true;
            continue;
        }
        if (now < scheduled_[i].nextTime) continue;
        // Copied because the call may grow scheduled_ and move the entry it came from.
        const std::string method = scheduled_[i].method;
        // The entry is updated before the call, so the method can cancel its own repeat, and a
        // one-time call no longer shows as scheduled while it runs. The next time builds on the
        // planned one, not on now: due at 1.0 with rate 0.5 and run at 1.2, it is next due at 1.5.
        // A late entry catches up by one call per pass.
        if (scheduled_[i].rate > 0)
            scheduled_[i].nextTime += scheduled_[i].rate;
        else
            scheduled_[i].cancelled = true;
        owner->CallMethod(method);  // may schedule or cancel more: index access only
    }
    scheduled_.erase(
        std::remove_if(scheduled_.begin(), scheduled_.end(), [](const Scheduled& s) { return s.cancelled; }),
        scheduled_.end());
}

void Scene::RunPhysics(float scaledDelta) {
    for (SceneService* s : serviceOrder_) s->Simulate(scaledDelta);
}

void Scene::MarkMoved(GameObject& o) {
    // The flag keeps the list free of duplicates: an object moved ten times between two
    // ConsumeMoved calls is listed once.
    if (o.inMovedList_) return;
    o.inMovedList_ = true;
    moved_.push_back(&o);
}

size_t Scene::NextServiceSlot() {
    // One counter for the whole process, so a service type has the same index in every scene. A
    // scene that lacks a service may therefore have an empty slot in services_.
    static size_t next = 0;
    return next++;
}

void Scene::ConsumeMoved(const std::function<void(GameObject&)>& consume) {
    // Swapping two kept vectors: neither frees nor allocates once both have grown.
    consuming_.swap(moved_);
    for (GameObject* o : consuming_) {
        // Cleared as the object leaves the list; while it is set, MarkMoved would ignore later
        // moves.
        o->inMovedList_ = false;
        if (!o->pendingDestroy_) consume(*o);
    }
    consuming_.clear();
}

// Lists parents before their children. An object already marked is skipped with its subtree, so
// queuing both a parent and its child lists the child once.
void Scene::CollectForDestroy(GameObject& o, std::vector<GameObject*>& out) {
    if (o.pendingDestroy_) return;
    o.pendingDestroy_ = true;
    out.push_back(&o);
    for (Transform* child : o.transform().children()) CollectForDestroy(child->gameObject(), out);
}

// Works in rounds: take the due entries, mark the targets, run their hooks, and look again. Memory
// is freed only after the last round, so hooks can still reach objects from earlier rounds.
// Entries still due after sixteen rounds stay queued for the next flush, which keeps hooks that go
// on destroying things from hanging the frame.
void Scene::FlushDestroys() {
    if (destroyQueue_.empty()) return;
    const double now = Time::time();
    std::vector<GameObject*> dyingObjects;
    std::vector<Component*> dyingComponents;
    // Hooks below may destroy more; loop until the queue has nothing due.
    for (int round = 0; round < 16; ++round) {
        std::vector<PendingDestroy> due;
        for (auto it = destroyQueue_.begin(); it != destroyQueue_.end();) {
            if (it->atTime <= now) {
                due.push_back(*it);
                it = destroyQueue_.erase(it);
            } else {
                ++it;
            }
        }
        if (due.empty()) break;
        std::vector<GameObject*> newObjects;
        std::vector<Component*> newComponents;
        for (const PendingDestroy& d : due) {
            Object* target = Object::Resolve(d.target);
            if (!target) continue;
            if (auto* go = dynamic_cast<GameObject*>(target)) {
                CollectForDestroy(*go, newObjects);
            } else if (auto* c = dynamic_cast<Component*>(target)) {
                if (!c->pendingDestroy_ && !c->owner_->pendingDestroy_) newComponents.push_back(c);
            }
        }
        // Everything that goes in this round is marked before the first hook runs, so hooks and
        // lookups see the whole group as dying.
        for (Component* c : newComponents) c->pendingDestroy_ = true;
        for (GameObject* o : newObjects)
            for (auto& c : o->components_) c->pendingDestroy_ = true;
        // OnDisable for all first, then OnDestroy, as a whole subtree goes at once.
        auto turnOff = [this](Component* c) {
            if (!c->on_) return;
            c->on_ = false;
            routines_.StopAll(*c);
            c->OnDisable();
        };
        for (Component* c : newComponents) turnOff(c);
        for (GameObject* o : newObjects)
            for (size_t i = 0; i < o->components_.size(); ++i) turnOff(o->components_[i].get());
        for (Component* c : newComponents)
            if (c->awoken_) c->OnDestroy();
        for (GameObject* o : newObjects)
            for (size_t i = 0; i < o->components_.size(); ++i)
                if (o->components_[i]->awoken_) o->components_[i]->OnDestroy();
        dyingObjects.insert(dyingObjects.end(), newObjects.begin(), newObjects.end());
        dyingComponents.insert(dyingComponents.end(), newComponents.begin(), newComponents.end());
    }
    if (dyingObjects.empty() && dyingComponents.empty()) return;

    // A sorted list kept by the scene: a set would take a node from the heap per entry.
    std::vector<const void*>& dead = deadScratch_;
    // From here no hooks run. The addresses are gathered while the objects are alive, and each raw
    // list is purged before the memory goes. Scheduled calls need no purge: they hold handles, and
    // RunRoutinesAndCalls drops those that no longer resolve.
    dead.clear();
    for (GameObject* o : dyingObjects) {
        dead.push_back(o);
        for (auto& c : o->components_) dead.push_back(c.get());
    }
    for (Component* c : dyingComponents) dead.push_back(c);
    std::sort(dead.begin(), dead.end());
    auto isDead = [&dead](const void* p) { return std::binary_search(dead.begin(), dead.end(), p); };
    components_.erase(std::remove_if(components_.begin(), components_.end(), isDead), components_.end());
    unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(), isDead), unstarted_.end());
    moved_.erase(std::remove_if(moved_.begin(), moved_.end(), isDead), moved_.end());
    consuming_.erase(std::remove_if(consuming_.begin(), consuming_.end(), isDead), consuming_.end());
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), isDead), objects_.end());
    // Frees single components through their owner's list, which must happen before owned_ is
    // purged below, while the owners still exist.
    for (Component* c : dyingComponents) {
        auto& list = c->owner_->components_;
        list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                   list.end());
    }
    // Unlink subtrees from surviving parents, then free.
    for (GameObject* o : dyingObjects) {
        // Only the top of a dying subtree needs unlinking. If B goes from A/B/C, B is detached
        // from A, while C stays linked to B and goes with it.
        Transform* parent = o->transform().parent();
        if (parent && !isDead(&parent->gameObject())) o->transform().DetachFromParent();
    }
    owned_.erase(std::remove_if(owned_.begin(), owned_.end(), [&](const auto& p) { return isDead(p.get()); }),
                 owned_.end());
}

// Strips the marked roots and their subtrees from this scene's lists and hands over ownership.
// Awake and Start state is left as it is, but routines and scheduled calls end here and do not
// follow the object.
std::vector<std::unique_ptr<GameObject>> Scene::TakeSurvivors() {
    std::vector<GameObject*> keep;
    for (GameObject* o : objects_)
        if (!o->pendingDestroy_ && !o->transform().parent() && o->dontDestroyOnLoad_) {
            std::vector<GameObject*> subtree;
            CollectForDestroy(*o, subtree);  // only to gather; the flag is cleared below
            for (GameObject* s : subtree) s->pendingDestroy_ = false;
            keep.insert(keep.end(), subtree.begin(), subtree.end());
        }
    std::unordered_set<const void*> kept;
    for (GameObject* o : keep) {
        kept.insert(o);
        for (auto& c : o->components_) {
            kept.insert(c.get());
            // Off in this scene, on again in the next one: services re-register on enable.
            if (c->on_) {
                c->on_ = false;
                routines_.StopAll(*c);
                c->OnDisable();
            }
            CancelCalls(*c, "");
        }
    }
    auto isKept = [&](const void* p) { return kept.count(p) != 0; };
    components_.erase(std::remove_if(components_.begin(), components_.end(), isKept), components_.end());
    unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(), isKept), unstarted_.end());
    moved_.erase(std::remove_if(moved_.begin(), moved_.end(), isKept), moved_.end());
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), isKept), objects_.end());
    std::vector<std::unique_ptr<GameObject>> out;
    for (auto& p : owned_)
        if (isKept(p.get())) out.push_back(std::move(p));
    // The entries moved out above are now null; the rest still belong to this scene.
    owned_.erase(std::remove_if(owned_.begin(), owned_.end(), [](const auto& p) { return !p; }),
                 owned_.end());
    // They have left this scene's moved_, so the flag must go too, or MarkMoved in the next scene
    // would return early and never list them.
    for (auto& o : out) o->inMovedList_ = false;
    return out;
}

void Scene::AdoptSurvivors(std::vector<std::unique_ptr<GameObject>> survivors) {
    std::vector<GameObject*> adopted;
    for (auto& o : survivors) {
        o->scene_ = this;
        adopted.push_back(o.get());
        objects_.push_back(o.get());
        for (auto& c : o->components_) {
            components_.push_back(c.get());
            // Only components that have not started yet are queued, so Start does not run a second
            // time after a scene change.
            if (!c->started_) unstarted_.push_back(c.get());
        }
        owned_.push_back(std::move(o));
    }
    // A second pass, so that hooks run by RefreshOn find every survivor already listed and
    // pointing at this scene. Marking each one as moved makes this scene's ConsumeMoved report it
    // even if it never moves again.
    for (GameObject* o : adopted) {
        MarkMoved(*o);
        for (size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->RefreshOn();
    }
}

}  // namespace ms
