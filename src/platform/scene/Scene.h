#pragma once
// A loaded scene: it owns its objects, runs their lifecycle in the frame order of
// docs/architecture.md, and holds the per-scene services (routines, scheduled calls,
// physics, drawing).
//
// Structural changes: objects and components made during a frame exist at once (Awake and
// OnEnable run immediately; Start runs at the start of the next update pass). Destroy is
// deferred to the end of the frame; until then the object still answers but is marked.
// Lists handed out by Find* are copies; the object pointers in them are valid until the
// end of the current frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneService.h"

namespace ms {

class Scene {
  public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // Destroys an object (with its children) or a single component at the end of the
    // frame, or after `delay` seconds of scaled time.
    void Destroy(Object* target, float delay = 0);
    // Moves an object (a root) into the set that survives the next scene load.
    void DontDestroyOnLoad(GameObject& object);

    // Active objects only, as the game's lookups expect; a name may be a path "A/B".
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* o : objects_) {
            if (o->pendingDestroy_ || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* o : objects_) {
            if (o->pendingDestroy_ || (!includeInactive && !o->activeInHierarchy())) continue;
            o->ForEachComponent<T>([&out](T& t) { out.push_back(&t); });
        }
        return out;
    }
    // Every live object in creation order (roots and children).
    const std::vector<GameObject*>& objects() const { return objects_; }
    std::vector<GameObject*> RootObjects() const;

    template <class S>
    S& Service() {
        const size_t slot = ServiceSlot<S>();
        if (slot < services_.size() && services_[slot]) return static_cast<S&>(*services_[slot]);
        if (slot >= services_.size()) services_.resize(slot + 1);
        services_[slot] = std::make_unique<S>(*this);
        serviceOrder_.push_back(services_[slot].get());
        return static_cast<S&>(*services_[slot]);
    }
    template <class S>
    S* FindService() const {
        const size_t slot = ServiceSlot<S>();
        return slot < services_.size() ? static_cast<S*>(services_[slot].get()) : nullptr;
    }
    RoutineScheduler& routines() { return routines_; }

    // Scheduled calls by name (see Component::Invoke).
    void ScheduleCall(Component& owner, std::string_view method, float delay, float rate);
    void CancelCalls(const Component& owner, std::string_view method);  // empty name: all
    bool HasScheduledCall(const Component& owner, std::string_view method) const;

    // The steps of one frame, called by the engine in this order.
    void RunStarts();
    void RunUpdates();
    void RunRoutinesAndCalls();
    void RunLateUpdates();
    void RunPhysics(float scaledDelta);
    void RunFixedUpdates();
    void FlushDestroys();

    // Objects whose transforms changed since the consumer last asked (physics syncs
    // them before each query and step). The callback must not move objects.
    void ConsumeMoved(const std::function<void(GameObject&)>& consume);

    // While a batch is open (the loader building a file's objects), components added do
    // not wake: at the end of the batch every one of them gets Awake/OnEnable, in the order
    // added, once all objects and fields of the file are in place.
    void BeginBatch();
    void EndBatch();

    // Surviving objects are handed from the closing scene to the next one.
    std::vector<std::unique_ptr<GameObject>> TakeSurvivors();
    void AdoptSurvivors(std::vector<std::unique_ptr<GameObject>> survivors);

  private:
    friend class GameObject;
    friend class Component;
    // Each service type gets a small number once per process: finding a service is an
    // index, not a hash (queries ask for the physics world on every call).
    static size_t NextServiceSlot();
    template <class S>
    static size_t ServiceSlot() {
        static const size_t slot = NextServiceSlot();
        return slot;
    }
    void Register(Component& c);
    void RegisterObject(std::unique_ptr<GameObject> o);
    void MarkMoved(GameObject& o);
    void DestroyNow(GameObject& o);
    void DestroyComponentNow(Component& c);
    void FreeObject(GameObject* o);
    void CollectForDestroy(GameObject& o, std::vector<GameObject*>& out);

    struct Scheduled {
        Handle<Component> owner;
        std::string method;
        double nextTime;
        float rate;  // <= 0: once
        bool cancelled = false;
    };
    struct PendingDestroy {
        ObjectId target;
        double atTime;
    };

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> objects_;
    std::vector<Component*> components_;
    std::vector<Component*> unstarted_;
    std::vector<Component*> startBatch_;  // RunStarts' lists, kept for their capacity
    std::vector<Component*> startWaiting_;
    std::vector<const void*> deadScratch_;  // FlushDestroys' sorted list of what goes
    bool runningStarts_ = false;
    std::vector<GameObject*> moved_;
    std::vector<GameObject*> consuming_;  // ConsumeMoved's scratch, kept to reuse its storage
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<Scheduled> scheduled_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<SceneService>> services_;  // by ServiceSlot
    std::vector<SceneService*> serviceOrder_;
    std::vector<Handle<Component>> batchAdded_;
    int batchDepth_ = 0;
    bool closing_ = false;
};

}  // namespace ms
