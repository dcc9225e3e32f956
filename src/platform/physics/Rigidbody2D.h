#pragma once
// A rigid body for its object and the colliders of its object and descendants (those
// without a nearer Rigidbody2D of their own). Dynamic bodies fall and collide and write
// their pose back to the transform after each fixed step; kinematic bodies move only by
// their velocity or by code; static bodies never move by themselves.
//
// Fields are read by the world before each fixed step (writes by code take effect then)
// and `velocity`/`angularVelocity` are written back after it, so a read shows the state of
// the last step. Impulses change the velocity at once. Units: world units, seconds,
// kilograms; angles and angular velocity in degrees, torque in newton metres.
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

class b2Body;

namespace ms {

template <class C>
class TypeBuilder;
class PhysicsWorld2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
    MS_COMPONENT(Rigidbody2D, Component)
  public:
    static void Reflect(TypeBuilder<Rigidbody2D>& t);

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1;
    float mass = 1;  // <= 0: from the colliders' area at density 1
    float linearDrag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    Vec2 velocity{};
    float angularVelocity = 0;  // degrees per second, counter-clockwise
    // The kinematic switch: true makes the body Kinematic, false turns a Kinematic body
    // Dynamic again (kept in step with bodyType).
    bool isKinematic = false;

    // Force: applied over the next fixed step (call it from FixedUpdate for a steady push).
    // Impulse: changes the velocity at once.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPosition, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to `worldPosition` during the next fixed step, pushing dynamic bodies on
    // the way (teleporting the transform would not).
    void MovePosition(Vec2 worldPosition);

    // False takes the body and its colliders out of the world (no queries, no contacts).
    bool simulated = true;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld2D;
    friend class Collider2D;
    void PushVelocityIfWritten();
    void PullVelocity();

    PhysicsWorld2D* world_ = nullptr;
    b2Body* body_ = nullptr;
    // Field values last given to (or read from) the body, to see writes by code.
    struct Synced {
        RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
        bool isKinematic = false;
        float gravityScale = 1, mass = 1, linearDrag = 0, angularDrag = 0;
        bool freezeRotation = false, simulated = true;
        Vec2 velocity{};
        float angularVelocity = 0;
    } synced_;
    Vec2 lastBodyPos_{};
    float lastBodyAngle_ = 0;  // radians, as Box2D keeps it
    bool hasMoveTarget_ = false;
    Vec2 moveTarget_{};
    Vec2 velocityBeforeMove_{};
};

}  // namespace ms
