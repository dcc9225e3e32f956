/*
 * Works out where a box-shaped object's collision rays start and how far apart they lie, from its
 * collider's bounds pulled in by skinWidth. Awake finds the collider and Start computes the
 * spacing; the four corners change only when UpdateRaycastOrigins is called. Both calculations go
 * through ShrunkBounds, so corners and spacing describe the same inset box.
 */
#include "player/RaycastController.h"

#include <algorithm>

#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(RaycastController)

void RaycastController::Reflect(TypeBuilder<RaycastController>& t) {
    t.Field("collisionMask", &RaycastController::collisionMask)
        .Field("horizontalCollide", &RaycastController::horizontalCollide)
        .Field("horizontalRayCount", &RaycastController::horizontalRayCount)
        .Field("verticalRayCount", &RaycastController::verticalRayCount)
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

RaycastController::Box RaycastController::ShrunkBounds() const {
    BoxCollider2D* box = boxcollider.Get();
    // Without a collider the box shrinks to the object's position: the four corners coincide and
    // both spacings come out as 0.
    if (!box) {
        const Vec2 p = transform().position();
        return {p, p};
    }
    const auto b = box->bounds();
    return {b.min + Vec2{skinWidth, skinWidth}, b.max - Vec2{skinWidth, skinWidth}};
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
    // Two rays are the least that reach both corners of a side, and a count of 1 would divide by
    // zero below. The raised count is written back to the field.
    horizontalRayCount = std::max(horizontalRayCount, 2);
    verticalRayCount = std::max(verticalRayCount, 2);
    // Horizontal rays are stacked over the height, and n rays leave n - 1 gaps: a height of 1.5
    // with 4 rays gives 0.5. Call this again if the collider's size or a ray count changes.
    horizontalRaySpacing = (b.max.y - b.min.y) / static_cast<float>(horizontalRayCount - 1);
    verticalRaySpacing = (b.max.x - b.min.x) / static_cast<float>(verticalRayCount - 1);
}

}  // namespace ms
