/*
 * Keeps a component's public velocity fields and its Box2D body in agreement, and passes forces,
 * impulses and move requests on. Game code may write the fields at any time, so synced_ holds the
 * values last exchanged with Box2D and a difference marks a write. Without a body, calls for
 * forces and moves are dropped, not queued.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

MS_ENUM_NAMES(ms::RigidbodyType2D, "Dynamic", "Kinematic", "Static")

namespace ms {

MS_REGISTER_COMPONENT(Rigidbody2D)

void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
    t.Field("bodyType", &Rigidbody2D::bodyType)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("mass", &Rigidbody2D::mass)
        .Field("linearDrag", &Rigidbody2D::linearDrag)
        .Field("angularDrag", &Rigidbody2D::angularDrag)
        .Field("freezeRotation", &Rigidbody2D::freezeRotation)
        .Field("velocity", &Rigidbody2D::velocity)
        .Field("angularVelocity", &Rigidbody2D::angularVelocity)
        .Field("isKinematic", &Rigidbody2D::isKinematic)
        .Field("simulated", &Rigidbody2D::simulated);
}

void Rigidbody2D::OnEnable() {
    scene().Service<PhysicsWorld2D>().AddRigidbody(*this);
}

void Rigidbody2D::OnDisable() {
    if (world_) world_->RemoveRigidbody(*this);
}

void Rigidbody2D::OnDestroy() {
    if (world_) world_->RemoveRigidbody(*this);
}

void Rigidbody2D::PushVelocityIfWritten() {
    if (!body_) return;
    // An unwritten field is not pushed, so it cannot overwrite what the solver has computed since.
    if (!(velocity == synced_.velocity)) {
        body_->SetLinearVelocity(ToB2(velocity));
        synced_.velocity = velocity;
    }
    if (angularVelocity != synced_.angularVelocity) {
        // Fields hold degrees per second, Box2D radians: 180 goes in as about 3.14.
        body_->SetAngularVelocity(angularVelocity * Mathf::Deg2Rad);
        synced_.angularVelocity = angularVelocity;
    }
}

void Rigidbody2D::PullVelocity() {
    if (!body_) return;
    velocity = synced_.velocity = FromB2(body_->GetLinearVelocity());
    angularVelocity = synced_.angularVelocity = body_->GetAngularVelocity() * Mathf::Rad2Deg;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Force) {
        // Box2D gathers forces until its next step, so the velocity is unchanged here and needs no
        // pull.
        body_->ApplyForceToCenter(ToB2(force), true);
        return;
    }
    // An impulse changes the body's velocity at once, so a pending write must go in first or the
    // pull would erase it. With velocity.x written as 3 on a resting dynamic body of mass 2, an
    // impulse of 4 gives 5; without the push it would give 2.
    PushVelocityIfWritten();
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    PullVelocity();
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPosition, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Force) {
        body_->ApplyForce(ToB2(force), ToB2(worldPosition), true);
        return;
    }
    PushVelocityIfWritten();
    body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPosition), true);
    PullVelocity();
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Force) {
        body_->ApplyTorque(torque, true);
        return;
    }
    PushVelocityIfWritten();
    body_->ApplyAngularImpulse(torque, true);
    PullVelocity();
}

void Rigidbody2D::MovePosition(Vec2 worldPosition) {
    if (!body_) return;
    // Only records the target; a second call before it is used replaces the first.
    hasMoveTarget_ = true;
    moveTarget_ = worldPosition;
}

}  // namespace ms
