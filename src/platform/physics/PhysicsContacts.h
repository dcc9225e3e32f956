#pragma once
// The world's contact bookkeeping types, shared by the physics sources only (they include
// Box2D; nothing outside src/platform/physics includes this).
#include <box2d/box2d.h>

#include <cstdint>

#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/scene/GameObject.h"

namespace ms {

namespace physics {
enum EventType { kEnter = 0, kStay = 1, kExit = 2 };
}  // namespace physics

// One pair of colliders that touch or touched, with what was delivered about them.
struct PhysicsWorld2D::Pair {
    uint64_t key = 0;
    ColliderRecord* a = nullptr;  // the older of the two
    ColliderRecord* b = nullptr;
    int boxContacts = 0;       // touching Box2D contacts between the two
    uint32_t ownSeen = 0;      // stamp of the last own-pair pass that found them touching
    bool ownTouching = false;  // touching by the world's own test (no dynamic body involved)
    bool touchedInFrame = false;
    bool delivered = false;  // enter delivered, exit not yet
    bool deliveredTrigger = false;
    Vec2 approach{};  // velocity of b minus a when their contact began
};

struct PhysicsWorld2D::ContactEvent {
    int type = physics::kEnter;
    bool trigger = false;
    uint64_t key = 0;
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    uint32_t serialA = 0, serialB = 0;
    Collision2D forA, forB;
};

class PhysicsWorld2D::Listener final : public b2ContactListener,
                                       public b2DestructionListener,
                                       public b2ContactFilter {
  public:
    explicit Listener(PhysicsWorld2D& world) : world_(world) {}
    void BeginContact(b2Contact* contact) override { world_.OnBeginContact(*contact); }
    void EndContact(b2Contact* contact) override { world_.OnEndContact(*contact); }
    void SayGoodbye(b2Joint* joint) override {
        if (auto* j = reinterpret_cast<SpringJoint2D*>(joint->GetUserData().pointer)) j->joint_ = nullptr;
    }
    void SayGoodbye(b2Fixture*) override {}
    // Layers are read now, not cached in Box2D's filter bits: objects change layer at run
    // time (the step refilters a collider whose layer changed).
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return world_.LayersCollide(RecordOf(a)->object->layer(), RecordOf(b)->object->layer());
    }

  private:
    PhysicsWorld2D& world_;
};

}  // namespace ms
