/*
 * Refreshes four hit flags by casting rays in Start and in each Update, for other code to read
 * through the getters. A reader that runs before this Update sees the previous frame's result.
 */
#include "level/RayCastCheckCollision.h"

#include "platform/physics/Physics2D.h"
#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(RayCastCheckCollision)

void RayCastCheckCollision::Reflect(TypeBuilder<RayCastCheckCollision>& t) {
    t.Field("RaycastPoint", &RayCastCheckCollision::RaycastPoint)
        .Field("CollisionMask", &RayCastCheckCollision::CollisionMask)
        .Field("rayLengthLeft", &RayCastCheckCollision::rayLengthLeft)
        .Field("rayLengthRight", &RayCastCheckCollision::rayLengthRight)
        .Field("rayLengthBottom", &RayCastCheckCollision::rayLengthBottom)
        .Field("rayBottomRange", &RayCastCheckCollision::rayBottomRange);
}

void RayCastCheckCollision::Start() {
    if (!RaycastPoint) RaycastPoint = &gameObject();
    Check();
}

void RayCastCheckCollision::Update() {
    Check();
}

void RayCastCheckCollision::Check() {
    const GameObject* origin = RaycastPoint.Get();
    // Falls back to this object's own position when the handle yields nothing.
    const Vec2 p = origin ? origin->transform().position() : transform().position();
    Scene& s = scene();
    const Vec2 side{p.x, p.y + 0.2f};
    left_ = static_cast<bool>(Physics2D::Raycast(s, side, Vec2::Left(), rayLengthLeft, CollisionMask));
    right_ = static_cast<bool>(Physics2D::Raycast(s, side, Vec2::Right(), rayLengthRight, CollisionMask));
    // With rayBottomRange 0.6 and rayLengthBottom 2, a point at (5, 1) casts from (4.7, 0.9) and
    // (5.3, 0.9) down to y = -1.1. Just one of the two flags being true means ground was found
    // under one side only.
    const float half = rayBottomRange / 2;
    bottomLeft_ = static_cast<bool>(
        Physics2D::Raycast(s, {p.x - half, p.y - 0.1f}, Vec2::Down(), rayLengthBottom, CollisionMask));
    bottomRight_ = static_cast<bool>(
        Physics2D::Raycast(s, {p.x + half, p.y - 0.1f}, Vec2::Down(), rayLengthBottom, CollisionMask));
}

}  // namespace ms
