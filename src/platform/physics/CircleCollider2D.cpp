/*
 * Describes the circle to the physics world as a world-space centre and radius, and derives its
 * bounds from the same two values.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/physics/ColliderShapes.h"
#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(CircleCollider2D)

void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& t) {
    t.Field("radius", &CircleCollider2D::radius);
}

Bounds2D CircleCollider2D::bounds() const {
    const Vec2 c = WorldPoint({0, 0});
    // Under scale (2,-3) a radius of 0.5 becomes 1.5; the shape stays a circle.
    const float r = WorldLength(radius);
    return {c - Vec2{r, r}, c + Vec2{r, r}};
}

void CircleCollider2D::AppendWorldShapes(ColliderShapes& out) const {
    out.circles.push_back({WorldPoint({0, 0}), WorldLength(radius)});
}

}  // namespace ms
