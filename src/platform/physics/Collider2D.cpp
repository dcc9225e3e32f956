/*
 * The part shared by all colliders: joining and leaving the scene's physics world, finding the
 * body they ride on, converting local points and lengths, and detecting edited shape fields.
 * `MarkShapeBuilt` stores the values that `ShapeOutdated` later compares against.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(Collider2D)

void Collider2D::Reflect(TypeBuilder<Collider2D>& t) {
    t.Field("isTrigger", &Collider2D::isTrigger).Field("offset", &Collider2D::offset);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // Without a record the answer is nullptr, even if an ancestor has a body.
    if (!record_) return nullptr;
    // Read from the hierarchy as it is now (the world re-attaches at its next sync).
    for (Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody2D* rb = t->gameObject().GetComponent<Rigidbody2D>())
            if (rb->body_) return rb;
    return nullptr;
}

void Collider2D::OnEnable() {
    scene().Service<PhysicsWorld2D>().AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider2D::OnDestroy() {
    if (world_) world_->RemoveCollider(*this);
}

Vec2 Collider2D::WorldPoint(Vec2 local) const {
    // The offset is added before the transform, so it turns and scales with the object.
    return transform().TransformPoint(local + offset);
}

float Collider2D::WorldLength(float local) const {
    const Vec2 s = transform().lossyScale();
    return local * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool Collider2D::ShapeOutdated() const {
    // Compares values, so code can write the public fields directly without notifying anyone.
    return isTrigger != builtTrigger_ || !(offset == builtOffset_) || ShapeFieldsChanged();
}

void Collider2D::MarkShapeBuilt() {
    builtTrigger_ = isTrigger;
    builtOffset_ = offset;
    // Lets the derived class store its own fields; a class that skipped one would stay outdated.
    RememberShapeFields();
}

}  // namespace ms
