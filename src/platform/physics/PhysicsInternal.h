#pragma once
// Physics internals shared by the physics sources only (they include Box2D; nothing
// outside src/platform/physics includes this).
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/scene/Object.h"

namespace ms {

class Collider2D;
class GameObject;
class Rigidbody2D;
struct PhysicsObjectEntry;

// The world's view of one registered collider; the user data of each of its fixtures.
struct ColliderRecord {
    Collider2D* collider = nullptr;
    GameObject* object = nullptr;
    PhysicsObjectEntry* entry = nullptr;  // the world's entry of `object`
    uint32_t serial = 0;                  // tells a record from a later one at the same address
    Rigidbody2D* rb = nullptr;            // the body it rides on, or nullptr (own static body)
    b2Body* body = nullptr;
    std::vector<b2Fixture*> fixtures;
    size_t index = 0;  // in the world's list
    // What the fixtures were built from, to see when they must be rebuilt.
    Vec2 builtScale{1, 1};
    Vec2 relPos{};  // pose of the collider's object in the body object's frame
    float relRot = 0;
    int builtLayer = 0;
    int registeredAtStep = 0;
    // Moved by code after the step it was placed in: from then on it sets off triggers
    // like a kinematic body does (two colliders that never moved never touch).
    bool movedByCode = false;
    bool trigger = false;
    bool dirty = false;
    bool pending = false;
    bool warned = false;
    uint32_t queryStamp = 0;

    // Back to a new record's state, keeping the fixture list's room for the next user.
    void Recycle() {
        std::vector<b2Fixture*> keep = std::move(fixtures);
        keep.clear();
        *this = ColliderRecord{};
        fixtures = std::move(keep);
    }
};

// The world's view of one scene object that has registered colliders or a body.
struct PhysicsObjectEntry {
    GameObject* object = nullptr;
    ObjectId id{};
    Rigidbody2D* rb = nullptr;       // this object's registered body
    b2Body* implicitBody = nullptr;  // static body of its colliders when no body carries them
    int implicitUsers = 0;
    std::vector<ColliderRecord*> colliders;  // registered colliders of this object
    std::vector<ColliderRecord*> attached;   // colliders riding on `rb` (here and below)
    Vec2 syncedPos{};                        // the pose last given to Box2D
    float syncedRot = 0;
    bool badPoseTold = false;  // a body of this object was made at a pose no world holds

    // Back to a new entry's state, keeping the lists' room for the next object.
    void Recycle() {
        std::vector<ColliderRecord*> keepColliders = std::move(colliders), keepAttached = std::move(attached);
        keepColliders.clear();
        keepAttached.clear();
        *this = PhysicsObjectEntry{};
        colliders = std::move(keepColliders);
        attached = std::move(keepAttached);
    }
};

inline ColliderRecord* RecordOf(const b2Fixture* f) {
    return reinterpret_cast<ColliderRecord*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

}  // namespace ms
