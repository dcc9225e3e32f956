/*
 * Derives the ray layout of a box motor from its collider: the inset corners that rays start from
 * and the gaps between neighbouring rays. Both come from ShrunkBounds, so they agree for as long
 * as the box keeps its size. Awake settles which collider is used before Start measures it. The
 * corners are not filled in by either, so UpdateRaycastOrigins has to run before the first ray is
 * cast.
 */
#include "mechanics/RaycastController.h"

#include <algorithm>

#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Transform.h"

namespace ms {

MS_REGISTER_COMPONENT(RaycastController)

void RaycastController::Reflect(TypeBuilder<RaycastController>& t) {
    t.Field("collisionMask", &RaycastController::collisionMask)
        .Field("horizontalCollide", &RaycastController::horizontalCollide)
        .Field("horizontalRayCount", &RaycastController::horizontalRayCount)
        .Range(2, 64)
        .Field("verticalRayCount", &RaycastController::verticalRayCount)
        .Range(2, 64)
        .Field("horizontalRaySpacing", &RaycastController::horizontalRaySpacing)
        .Field("verticalRaySpacing", &RaycastController::verticalRaySpacing)
        .Field("boxcollider", &RaycastController::boxcollider);
}

void RaycastController::Awake() {
    if (!boxcollider) boxcollider = GetComponent<BoxCollider2D>();
}

void RaycastController::Start() {
    CalculateRaySpacing();
}

namespace {
// No rotation anywhere up the chain: a world x then depends only on the local x and a
// world y only on the local y.
bool Unrotated(const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent())
        if (p->localRotation() != 0) return false;
    return true;
}
}  // namespace

RaycastController::Box RaycastController::ShrunkBounds() const {
    BoxCollider2D* box = boxcollider.Get();
    // With min equal to max, all four corners coincide and both spacings come out as 0.
    if (!box) {
        const Vec2 p = transform().position();
        return {p, p};
    }
    Vec2 min, max;
    if (Unrotated(box->transform())) {
        // Two opposite corners span the same bounds as all four (this runs every move).
        const Vec2 h = box->size * 0.5f;
        const Transform& t = box->transform();
        const Vec2 a = t.TransformPoint(Vec2{-h.x, -h.y} + box->offset);
        const Vec2 c = t.TransformPoint(Vec2{h.x, h.y} + box->offset);
        // A negative scale swaps the two corners, so the smaller and larger value are picked per
        // axis.
        min = {std::min(a.x, c.x), std::min(a.y, c.y)};
        max = {std::max(a.x, c.x), std::max(a.y, c.y)};
    } else {
        const auto b = box->bounds();
        min = b.min;
        max = b.max;
    }
    // The inset takes 0.03 off the width and the height, so the box has to be larger than that for
    // min to stay below max.
    return {min + Vec2{skinWidth, skinWidth}, max - Vec2{skinWidth, skinWidth}};
}

void RaycastController::UpdateRaycastOrigins() {
    const Box b = ShrunkBounds();
    raycastOrigins.bottomLeft = {b.min.x, b.min.y};
    raycastOrigins.bottomRight = {b.max.x, b.min.y};
    raycastOrigins.topLeft = {b.min.x, b.max.y};
    raycastOrigins.topRight = {b.max.x, b.max.y};
}

void RaycastController::CalculateRaySpacing() {
    const Box b = ShrunkBounds();
    // Two rays are the least that reach both ends of a side, and they keep the divisors below from
    // being 0.
    horizontalRayCount = std::max(horizontalRayCount, 2);
    verticalRayCount = std::max(verticalRayCount, 2);
    // Horizontal rays are stacked along the height, and n rays leave n - 1 gaps: a box 1 unit high
    // shrinks to 0.97, which 4 rays divide into gaps of about 0.323.
    horizontalRaySpacing = (b.max.y - b.min.y) / static_cast<float>(horizontalRayCount - 1);
    verticalRaySpacing = (b.max.x - b.min.x) / static_cast<float>(verticalRayCount - 1);
}

}  // namespace ms
