/*
 * Hands its points to the physics world as one chain in their given order, and boxes the same
 * transformed points for its bounds.
 */
#include "platform/physics/EdgeCollider2D.h"

#include "platform/physics/ColliderShapes.h"
#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(EdgeCollider2D)

void EdgeCollider2D::Reflect(TypeBuilder<EdgeCollider2D>& t) {
    t.Field("points", &EdgeCollider2D::points);
}

Bounds2D EdgeCollider2D::bounds() const {
    // Without points there is no first one to start from, so the box shrinks to the collider's
    // offset point.
    if (points.empty()) return Bounds2D::At(WorldPoint({0, 0}));
    Bounds2D b = Bounds2D::At(WorldPoint(points[0]));
    for (size_t i = 1; i < points.size(); ++i) b.Encapsulate(WorldPoint(points[i]));
    return b;
}

void EdgeCollider2D::AppendWorldShapes(ColliderShapes& out) const {
    for (Vec2 p : points) out.chain.push_back(WorldPoint(p));
}

}  // namespace ms
