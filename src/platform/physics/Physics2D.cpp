/*
 * A stateless front for physics queries and settings: each call looks up the `PhysicsWorld2D`
 * service of the given scene and forwards to it, so scenes don't share gravity or ignored layer
 * pairs through this class. Queries come as a single result, a returned list, or a list supplied
 * by the caller plus a count. Line queries are first rewritten as rays.
 */
#include "platform/physics/Physics2D.h"

#include "platform/physics/PhysicsWorld2D.h"
#include "platform/scene/Scene.h"

namespace ms {
namespace {
// The one place where a scene is mapped to its world; all the functions below go through it.
PhysicsWorld2D& World(Scene& scene) {
    return scene.Service<PhysicsWorld2D>();
}
}  // namespace

RaycastHit2D Physics2D::Raycast(Scene& scene, Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                const QueryOptions& options) {
    return World(scene).Raycast(origin, direction, distance, mask, options);
}

// Convenience form that builds a new list on each call; for frequent queries the overload below
// lets the caller reuse one vector's storage.
std::vector<RaycastHit2D> Physics2D::RaycastAll(Scene& scene, Vec2 origin, Vec2 direction, float distance,
                                                LayerMask mask, const QueryOptions& options) {
    std::vector<RaycastHit2D> out;
    World(scene).RaycastAll(origin, direction, distance, mask, out, options);
    return out;
}

int Physics2D::RaycastAll(Scene& scene, Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                          std::vector<RaycastHit2D>& results, const QueryOptions& options) {
    // The count is the one the world reports, unlike the overlap forms below, which take the size
    // of the list.
    return World(scene).RaycastAll(origin, direction, distance, mask, results, options);
}

RaycastHit2D Physics2D::Linecast(Scene& scene, Vec2 start, Vec2 end, LayerMask mask,
                                 const QueryOptions& options) {
    // The segment becomes a ray with its own length as the distance: from (1,1) to (4,5), `d` is
    // (3,4) and the distance 5. `d` is passed on without being normalised.
    const Vec2 d = end - start;
    return World(scene).Raycast(start, d, d.Length(), mask, options);
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Scene& scene, Vec2 start, Vec2 end, LayerMask mask,
                                                 const QueryOptions& options) {
    std::vector<RaycastHit2D> out;
    // Goes through the overload below, so the segment is converted to a ray in one place for both
    // list forms.
    LinecastAll(scene, start, end, mask, out, options);
    return out;
}

int Physics2D::LinecastAll(Scene& scene, Vec2 start, Vec2 end, LayerMask mask,
                           std::vector<RaycastHit2D>& results, const QueryOptions& options) {
    const Vec2 d = end - start;
    return World(scene).RaycastAll(start, d, d.Length(), mask, results, options);
}

Collider2D* Physics2D::OverlapCircle(Scene& scene, Vec2 point, float radius, LayerMask mask,
                                     const QueryOptions& options) {
    // A null list asks for just the returned collider; the list forms pass a vector to the same
    // world function and ignore its return value.
    return World(scene).OverlapCircle(point, radius, mask, options, nullptr);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Scene& scene, Vec2 point, float radius, LayerMask mask,
                                                     const QueryOptions& options) {
    std::vector<Collider2D*> out;
    World(scene).OverlapCircle(point, radius, mask, options, &out);
    return out;
}

int Physics2D::OverlapCircleAll(Scene& scene, Vec2 point, float radius, LayerMask mask,
                                std::vector<Collider2D*>& results, const QueryOptions& options) {
    World(scene).OverlapCircle(point, radius, mask, options, &results);
    // Counts everything in `results` after the query, not a number reported by the world.
    return static_cast<int>(results.size());
}

Collider2D* Physics2D::OverlapBox(Scene& scene, Vec2 point, Vec2 size, float angle, LayerMask mask,
                                  const QueryOptions& options) {
    // Same scheme as the circle: null for one collider, a list for all. `size` is passed on whole,
    // not halved.
    return World(scene).OverlapBox(point, size, angle, mask, options, nullptr);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Scene& scene, Vec2 point, Vec2 size, float angle,
                                                  LayerMask mask, const QueryOptions& options) {
    std::vector<Collider2D*> out;
    World(scene).OverlapBox(point, size, angle, mask, options, &out);
    return out;
}

int Physics2D::OverlapBoxAll(Scene& scene, Vec2 point, Vec2 size, float angle, LayerMask mask,
                             std::vector<Collider2D*>& results, const QueryOptions& options) {
    World(scene).OverlapBox(point, size, angle, mask, options, &results);
    // As with the circle, the count is the final size of the caller's list.
    return static_cast<int>(results.size());
}

Collider2D* Physics2D::OverlapPoint(Scene& scene, Vec2 point, LayerMask mask, const QueryOptions& options) {
    return World(scene).OverlapPoint(point, mask, options);
}

RaycastHit2D Physics2D::CircleCast(Scene& scene, Vec2 origin, float radius, Vec2 direction, float distance,
                                   LayerMask mask, const QueryOptions& options) {
    // `radius` and `distance` are separate: the first is the size of the moving circle, the second
    // how far it travels.
    return World(scene).CircleCast(origin, radius, direction, distance, mask, options);
}

RaycastHit2D Physics2D::BoxCast(Scene& scene, Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                float distance, LayerMask mask, const QueryOptions& options) {
    return World(scene).BoxCast(origin, size, angle, direction, distance, mask, options);
}

Vec2 Physics2D::gravity(Scene& scene) {
    return World(scene).gravity();
}
// Changes the gravity of this scene's world; a world belonging to another scene keeps its own.
void Physics2D::SetGravity(Scene& scene, Vec2 gravity) {
    World(scene).SetGravity(gravity);
}
// One call serves both ways: `ignore` true sets the exception for the pair and false lifts it.
void Physics2D::IgnoreLayerCollision(Scene& scene, int layerA, int layerB, bool ignore) {
    World(scene).IgnoreLayerCollision(layerA, layerB, ignore);
}
bool Physics2D::GetIgnoreLayerCollision(Scene& scene, int layerA, int layerB) {
    return World(scene).GetIgnoreLayerCollision(layerA, layerB);
}
void Physics2D::SyncTransforms(Scene& scene) {
    World(scene).SyncTransforms();
}

}  // namespace ms
