#pragma once
// A pushable object that falls and slides on the ray-cast motor (a crate, a boulder). Its
// horizontal speed dies away (smoothing time 0.1 s on the ground, 0.2 s in the air);
// a hit pushes it away from the attacker by `forceBeHit` (the damage itself is ignored),
// and whatever it lands on hears about it through IStandOnEvent.
//
// Units: world units, seconds; velocity in units per second (no depth).
#include "core/ICanTakeDamage.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace ms {

class Controller2D;

class SimpleGravityObject : public Component, public ICanTakeDamage {
    MS_COMPONENT(SimpleGravityObject, Component)
  public:
    static constexpr float kSmoothingGrounded = 0.1f;
    static constexpr float kSmoothingAirborne = 0.2f;

    AudioClipRef soundHit;
    float gravity = 35;
    Vec2 velocity;
    float velocityXSmoothing = 0;
    Handle<Controller2D> controller;  // the motor on this object, found on the first frame
    bool canBeHit = true;
    Vec2 forceBeHit{2, 0};

    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;
    void AddForce(Vec2 force);

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    static void Reflect(TypeBuilder<SimpleGravityObject>& t);
};

}  // namespace ms
