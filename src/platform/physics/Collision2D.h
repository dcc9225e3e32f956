#pragma once
// What a collision callback is told about the other side. Transient: copy what you need,
// keep no pointer past the callback.
#include <array>

#include "platform/math/Vec2.h"

namespace ms {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
    Vec2 point{};          // world units
    Vec2 normal{};         // unit, from the other collider towards the receiving one
    float separation = 0;  // negative when overlapping
};

struct Collision2D {
    static constexpr int kMaxContacts = 4;

    Collider2D* collider = nullptr;       // the other collider
    GameObject* gameObject = nullptr;     // the other collider's object
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body, or nullptr
    Collider2D* otherCollider = nullptr;  // the receiving side's own collider
    // Velocity of the other body minus the receiving body's (world units per second).
    Vec2 relativeVelocity{};
    // Empty on exit: the shapes no longer touch.
    std::array<ContactPoint2D, kMaxContacts> contacts{};
    int contactCount = 0;

    // The first contact's normal (from the other collider towards the receiver), or zero.
    Vec2 normal() const { return contactCount > 0 ? contacts[0].normal : Vec2{}; }
};

}  // namespace ms
