/*
 * Moves a falling body in two steps per frame: Update damps the horizontal speed and adds gravity,
 * then LateUpdate hands the step to the Controller2D and reacts to what it touched. The grounded
 * test in Update therefore sees the contacts left by the last move. TakeDamage and AddForce
 * replace the velocity instead of adding to it, so the latest push wins.
 */
#include "mechanics/SimpleGravityObject.h"

#include "audio/SoundManager.h"
#include "core/IStandOnEvent.h"
#include "mechanics/Controller2D.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Reflect.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(SimpleGravityObject)

void SimpleGravityObject::Reflect(TypeBuilder<SimpleGravityObject>& t) {
    t.Field("soundHit", &SimpleGravityObject::soundHit)
        .Field("gravity", &SimpleGravityObject::gravity)
        .Field("velocity", &SimpleGravityObject::velocity)
        .Field("velocityXSmoothing", &SimpleGravityObject::velocityXSmoothing)
        .Field("controller", &SimpleGravityObject::controller)
        .Field("canBeHit", &SimpleGravityObject::canBeHit)
        .Field("forceBeHit", &SimpleGravityObject::forceBeHit);
}

void SimpleGravityObject::Start() {
    controller = GetComponent<Controller2D>();
    if (!controller)
        Log::Error("SimpleGravityObject '" + gameObject().name() + "': no Controller2D on the object");
}

void SimpleGravityObject::Update() {
    Controller2D* motor = controller.Get();
    const bool grounded = motor && motor->collisions.below;
    const float dt = Time::deltaTime();
    velocity.x = Mathf::SmoothDamp(velocity.x, 0, velocityXSmoothing,
                                   grounded ? kSmoothingGrounded : kSmoothingAirborne, dt);
    velocity.y -= gravity * dt;
}

void SimpleGravityObject::LateUpdate() {
    Controller2D* motor = controller.Get();
    if (!motor) return;
    motor->Move(velocity * Time::deltaTime(), false);
    const auto& c = motor->collisions;
    // Without this, gravity would keep building up speed while the object rests, and it would drop
    // at that speed once the ground ended.
    if (c.above || c.below) velocity.y = 0;
    // Sent after each move that ends with contact below, so an object at rest keeps sending it.
    if (c.below)
        if (GameObject* under = c.ClosestHit.gameObject())
            if (auto* standOn = under->GetComponent<IStandOnEvent>()) standOn->StandOnEvent(gameObject());
}

void SimpleGravityObject::TakeDamage(int, Vec2, GameObject* instigator, Vec2) {
    if (!canBeHit) return;
    // A missing instigator or an equal x counts as a push to the right. With forceBeHit {2, 0}, an
    // attacker at x = 5 sends an object at x = 3 off at -2.
    const float away =
        instigator && transform().position().x < instigator->transform().position().x ? -1.f : 1.f;
    velocity = {forceBeHit.x * away, forceBeHit.y * away};
    if (!soundHit.empty()) SoundManager::PlaySfx(soundHit);
}

void SimpleGravityObject::AddForce(Vec2 force) {
    velocity = force;
}

}  // namespace ms
