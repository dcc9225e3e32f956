/*
 * Turns the box's size into four world-space corners, once for its bounds and once as a polygon
 * for the physics world.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/physics/ColliderShapes.h"
#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(BoxCollider2D)

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) {
    t.Field("size", &BoxCollider2D::size);
}

Bounds2D BoxCollider2D::bounds() const {
    const Vec2 h = size * 0.5f;
    // Each corner is transformed because rotation widens the enclosing box: a unit square turned
    // 45 degrees spans about 1.41.
    Bounds2D b = Bounds2D::At(WorldPoint({-h.x, -h.y}));
    b.Encapsulate(WorldPoint({h.x, -h.y}));
    b.Encapsulate(WorldPoint({h.x, h.y}));
    b.Encapsulate(WorldPoint({-h.x, h.y}));
    return b;
}

void BoxCollider2D::AppendWorldShapes(ColliderShapes& out) const {
    const Vec2 h = size * 0.5f;
    out.polygonPoints.push_back(WorldPoint({-h.x, -h.y}));
    out.polygonPoints.push_back(WorldPoint({h.x, -h.y}));
    out.polygonPoints.push_back(WorldPoint({h.x, h.y}));
    out.polygonPoints.push_back(WorldPoint({-h.x, h.y}));
    // Tells the reader of `polygonPoints` that the last four belong together.
    out.pieceSizes.push_back(4);
}

}  // namespace ms
