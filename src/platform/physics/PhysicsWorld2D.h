#pragma once
// The 2D physics of one scene, on Box2D: colliders, bodies and springs register here, the
// scene calls Simulate once a frame, and Physics2D's queries land here.
//
// Frame contract (step 5 of the frame):
//  - Simulate accumulates scaled time and runs fixed 1/60 s steps (at most 5 a frame; a
//    longer backlog is dropped). Before each step: every component's FixedUpdate (with
//    Time in its fixed step), then objects moved by code, shape fields and body fields are
//    pushed into Box2D. After each step dynamic and kinematic bodies write their pose back
//    to their transforms.
//  - After the steps of a frame, contact callbacks: enter, stay (every frame while
//    touching) and exit, each pair once a frame however many steps ran, and none in a frame
//    without a step (a paused world stays quiet). A touch that begins and ends within one
//    frame's steps still gives enter then exit.
//  - A collider turned off (or its object deactivated or destroyed) ends its contacts at
//    once: the components still on get their exit callbacks inside that call.
//  - Queries always see the transforms as they are at the call (objects moved by code
//    earlier in the frame included). Nothing here moves objects except the write-back.
//
// Who touches whom: Box2D reports contacts that involve a dynamic body (solid pairs give
// collision callbacks, pairs with a trigger give trigger callbacks). Pairs without a
// dynamic body are tested here and give trigger callbacks when at least one is a trigger
// and at least one moves: it rides a kinematic body, or code has moved it since the step
// it was placed in (so level geometry and the pickups resting on it never report each
// other). Colliders on the same body never touch; nor do two colliders without bodies
// where one object is the other's ancestor. The layer collision table (all layers collide
// by default) filters every pair.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/QueryOptions.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneService.h"

class b2World;
class b2Body;
class b2Contact;
class b2Fixture;
class b2Shape;
struct b2Transform;
struct b2AABB;

namespace ms {

class Scene;
class GameObject;
class Collider2D;
class Rigidbody2D;
class SpringJoint2D;
struct ColliderRecord;
struct PhysicsObjectEntry;

class PhysicsWorld2D final : public SceneService {
  public:
    static constexpr float kFixedStep = 1.f / 60.f;
    static constexpr int kMaxStepsPerFrame = 5;

    explicit PhysicsWorld2D(Scene& scene);
    ~PhysicsWorld2D() override;

    void Simulate(float scaledDelta) override;
    void SceneClosing() override;

    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);
    // The layer collision table: whether colliders on layers a and b touch at all.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // Queries; Physics2D documents them.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                         const QueryOptions& options);
    int RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                   std::vector<RaycastHit2D>& results, const QueryOptions& options);
    Collider2D* OverlapCircle(Vec2 point, float radius, LayerMask mask, const QueryOptions& options,
                              std::vector<Collider2D*>* all);
    Collider2D* OverlapBox(Vec2 point, Vec2 size, float angle, LayerMask mask, const QueryOptions& options,
                           std::vector<Collider2D*>* all);
    Collider2D* OverlapPoint(Vec2 point, LayerMask mask, const QueryOptions& options);
    RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask mask,
                            const QueryOptions& options);
    RaycastHit2D BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance, LayerMask mask,
                         const QueryOptions& options);

    // Pushes the transforms moved since the last call (and the shape fields of colliders
    // added since the last step) into Box2D. Every query does this itself.
    void SyncTransforms();

    // Engine side: the colliders in the world now (debug drawing, tools) and the Box2D world
    // itself (for the benchmarks that compare against raw Box2D; game code never uses it).
    std::vector<Collider2D*> colliders() const;
    b2World& box2d() { return *world_; }
    int stepCount() const { return stepCount_; }

  private:
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class SpringJoint2D;
    using ObjectEntry = PhysicsObjectEntry;
    struct Pair;
    struct ContactEvent;
    class Listener;
    struct ClosestRay;
    struct AllRays;
    struct OverlapQuery;
    struct PointQuery;
    struct CastQuery;
    struct OwnPairQuery;

    // Registration (from the components' OnEnable/OnDisable).
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void AddRigidbody(Rigidbody2D& body);
    void RemoveRigidbody(Rigidbody2D& body);
    void AddJoint(SpringJoint2D& joint);
    void RemoveJoint(SpringJoint2D& joint);

    ObjectEntry* FindEntry(const GameObject& object) const;
    ObjectEntry& EntryFor(GameObject& object);
    void ReleaseEntryIfUnused(ObjectEntry& entry);
    Rigidbody2D* NearestRigidbody(GameObject& object) const;

    void Attach(ColliderRecord& r);
    void Detach(ColliderRecord& r);
    void Rebuild(ColliderRecord& r);
    void BuildFixtures(ColliderRecord& r, b2Body& body, const GameObject& bodyObject);
    void MarkDirty(ColliderRecord& r);
    void Moved(ColliderRecord& r);
    void ReattachSubtree(GameObject& root);
    void ApplyMass(Rigidbody2D& body);

    void OnObjectMoved(GameObject& object);
    void SyncMoved();
    void SyncFieldsBeforeStep();
    void PushRigidbody(Rigidbody2D& body);
    void SyncJoint(SpringJoint2D& joint);
    void BuildJoint(SpringJoint2D& joint);
    void UpdateJointSpring(SpringJoint2D& joint);
    void Step();
    void WriteBack(Rigidbody2D& body);

    bool LayersCollide(int a, int b) const { return (layerCollides_[a & 31] >> (b & 31)) & 1u; }
    bool PairEligibleHere(const ColliderRecord& a, const ColliderRecord& b) const;
    static uint64_t PairKey(const ColliderRecord& a, const ColliderRecord& b);
    Pair* FindPair(uint64_t key);
    Pair& FindOrCreatePair(ColliderRecord& a, ColliderRecord& b);
    void OnBeginContact(b2Contact& contact);
    void OnEndContact(b2Contact& contact);
    void UpdateOwnPairs();
    void DeliverContacts();
    void AddEvent(int type, bool trigger, const Pair& pair);
    void FillCollision(const Pair& pair, Collision2D& forA, Collision2D& forB) const;
    void Dispatch(const ContactEvent& event);

    bool ShapeCast(const b2Shape& shape, const b2Transform& start, const b2AABB& startBox, Vec2 direction,
                   float distance, LayerMask mask, const QueryOptions& options, RaycastHit2D& hit);
    Collider2D* Overlap(const b2Shape& shape, const b2Transform& xf, const b2AABB& box, LayerMask mask,
                        const QueryOptions& options, std::vector<Collider2D*>* all);

    Scene& scene_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    b2Body* ground_ = nullptr;  // anchor of springs to world points
    std::function<void(GameObject&)> onMoved_;
    bool syncing_ = false;
    bool closing_ = false;
    double accumulator_ = 0;
    int stepCount_ = 0;
    uint32_t queryStamp_ = 0;
    uint32_t ownStamp_ = 0;
    uint32_t layerCollides_[32];

    std::vector<std::unique_ptr<ObjectEntry>> entryBySlot_;  // by ObjectId index
    std::vector<ObjectId> movedObjects_;                     // by ObjectId index: moved by code
    std::vector<std::unique_ptr<ColliderRecord>> records_;   // owned here; each knows its index
    std::vector<ColliderRecord*> dirty_;                     // moved or rebuilt since the last own-pair pass
    std::vector<ColliderRecord*> pending_;  // added since the last step (fields may still change)
    std::vector<Rigidbody2D*> bodies_;
    std::vector<SpringJoint2D*> joints_;
    std::vector<Pair> pairs_;  // sorted by key
    std::vector<ContactEvent> events_;
    ColliderShapes shapes_;  // scratch for building fixtures
    // Pooled objects switch their colliders off and on all fight long: the records and
    // entries of removed colliders wait here for the next ones, and the exits of a removal
    // are gathered in a list per nesting depth (an exit's handler may remove another).
    std::vector<std::unique_ptr<ColliderRecord>> spareRecords_;
    std::vector<std::unique_ptr<ObjectEntry>> spareEntries_;
    std::deque<std::vector<ContactEvent>> exitLists_;
    size_t exitDepth_ = 0;
};

}  // namespace ms
