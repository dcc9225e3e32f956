// Queries: rays, overlaps and shape casts against the colliders as they are at the call.
#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsQueryTypes.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/scene/GameObject.h"

namespace ms {
namespace {

// An infinite query distance is this long (world units).
constexpr float kMaxQueryDistance = 1e5f;

// A query's direction and length: unit direction, clamped finite length (0 for none).
void RayOf(Vec2 direction, float distance, Vec2& dir, float& length) {
    // Scaling to a unit vector makes the distance count in world units however long the caller's
    // vector is: (3, 4) with distance 10 gives the direction (0.6, 0.8) and the length 10.
    const float l = direction.Length();
    dir = l > 0 && std::isfinite(l) ? direction / l : Vec2{};
    length = distance > 0 ? std::min(distance, kMaxQueryDistance) : 0.f;  // NaN fails the test too
    // Written as a negation so that a zero direction and a NaN one both end with length 0, which
    // the callers take as "no ray".
    if (!(l > 0)) length = 0;
}

}  // namespace

// Finds the nearest collider along the ray. Box2D works in fractions of the segment from p1 to p2,
// so the fraction kept by the callback times the length gives the distance: fraction 0.25 of a ray
// 8 long is a hit at distance 2.
RaycastHit2D PhysicsWorld2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                     const QueryOptions& options) {
    SyncTransforms();
    Vec2 d;
    float length;
    RayOf(direction, distance, d, length);
    RaycastHit2D hit;
    // Box2D needs a segment with some length, so a zero-length query is turned into a point test
    // here, before b2BroadPhase::RayCast.
    if (length <= 0) {
        // No ray to cast: only a start inside can answer.
        if (!options.queriesStartInColliders) return hit;
        if (Collider2D* c = OverlapPoint(origin, mask, options)) {
            hit.collider = c;
            hit.gameObject = &c->gameObject();
            hit.point = origin;
            // With no surface crossed, the normal is the reverse of the ray's direction; it is
            // zero when the direction had no length either.
            hit.normal = -d;
        }
        return hit;
    }
    const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
    ClosestRay cb{&bp, mask, options.queriesHitTriggers, options.queriesStartInColliders, ToB2(origin)};
    b2RayCastInput in;
    in.p1 = ToB2(origin);
    in.p2 = ToB2(origin + d * length);
    in.maxFraction = 1;
    bp.RayCast(&cb, in);
    if (!cb.fixture) return hit;
    const ColliderRecord* r = RecordOf(cb.fixture);
    hit.collider = r->collider;
    hit.gameObject = r->object;
    hit.fraction = cb.fraction;
    hit.distance = cb.fraction * length;
    // For a start inside, the fraction is 0 and cb.normal was not filled in, so the point and
    // normal come from the ray itself.
    hit.point = cb.inside ? origin : origin + d * hit.distance;
    hit.normal = cb.inside ? -d : FromB2(cb.normal);
    return hit;
}

// Gathers one hit per collider, sorted by distance, and returns their number. The earlier content
// of `results` is dropped, also when nothing is hit.
int PhysicsWorld2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                               std::vector<RaycastHit2D>& results, const QueryOptions& options) {
    SyncTransforms();
    results.clear();
    Vec2 d;
    float length;
    RayOf(direction, distance, d, length);
    if (length <= 0) {
        // Delegates the zero-length case to Raycast, so this branch yields at most one hit however
        // many colliders hold the point.
        if (RaycastHit2D h = Raycast(origin, direction, 0, mask, options)) results.push_back(h);
        return static_cast<int>(results.size());
    }
    const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
    AllRays cb{&bp,          mask,    options.queriesHitTriggers, options.queriesStartInColliders,
               ToB2(origin), &results};
    b2RayCastInput in;
    in.p1 = ToB2(origin);
    in.p2 = ToB2(origin + d * length);
    in.maxFraction = 1;
    bp.RayCast(&cb, in);
    for (RaycastHit2D& h : results) {
        // The callback left -1 in `distance` for a start inside. It must be read before the next
        // line overwrites it with the real distance.
        const bool inside = h.distance < 0;
        h.distance = h.fraction * length;
        h.point = inside ? origin : origin + d * h.distance;
        if (inside) h.normal = -d;
    }
    // Nearest first; equal distances in a fixed order so runs repeat exactly.
    std::sort(results.begin(), results.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
    return static_cast<int>(results.size());
}

// The common end of the overlap queries. `box` has to enclose `shape` placed at `xf`, because only
// proxies whose boxes meet it become candidates. Without `all` the search stops at the first
// match; with it, every match is gathered and the first one is returned too.
Collider2D* PhysicsWorld2D::Overlap(const b2Shape& shape, const b2Transform& xf, const b2AABB& box,
                                    LayerMask mask, const QueryOptions& options,
                                    std::vector<Collider2D*>* all) {
    SyncTransforms();
    if (all) all->clear();
    const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
    // Raising the stamp for each query makes the marks left on records by earlier queries stale,
    // so they need no clearing.
    OverlapQuery q{&bp, &shape, xf, mask, options.queriesHitTriggers, ++queryStamp_, all};
    bp.Query(&q, box);
    return q.first;
}

Collider2D* PhysicsWorld2D::OverlapCircle(Vec2 point, float radius, LayerMask mask,
                                          const QueryOptions& options, std::vector<Collider2D*>* all) {
    // The negated comparison also refuses NaN. Radius 0 is let through and works as a point with
    // the touch tolerance.
    if (!(radius >= 0) || !std::isfinite(radius)) {
        if (all) all->clear();
        return nullptr;
    }
    b2CircleShape s;
    // The centre goes into the shape and the transform stays identity; the casts do it the other
    // way round, because ShapeCast reads the origin from the transform.
    s.m_p = ToB2(point);
    s.m_radius = radius;
    b2Transform xf;
    xf.SetIdentity();
    b2AABB box;
    s.ComputeAABB(&box, xf, 0);
    return Overlap(s, xf, box, mask, options, all);
}

Collider2D* PhysicsWorld2D::OverlapBox(Vec2 point, Vec2 size, float angle, LayerMask mask,
                                       const QueryOptions& options, std::vector<Collider2D*>* all) {
    if (!(size.x > 0) || !(size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
        if (all) all->clear();
        return nullptr;
    }
    b2PolygonShape s;
    // SetAsBox takes half extents: a size of 2 by 1 passes 1 and 0.5.
    s.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    // Box2D gives polygons a thin skin radius by default; without this line the tested box would
    // be slightly larger than `size`.
    s.m_radius = 0;
    b2Transform xf;
    xf.Set(ToB2(point), angle * Mathf::Deg2Rad);
    b2AABB box;
    s.ComputeAABB(&box, xf, 0);
    return Overlap(s, xf, box, mask, options, all);
}

Collider2D* PhysicsWorld2D::OverlapPoint(Vec2 point, LayerMask mask, const QueryOptions& options) {
    SyncTransforms();
    const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
    PointQuery q{&bp, ToB2(point), mask, options.queriesHitTriggers};
    b2AABB box;
    // A box of zero size selects the proxies whose bounds contain the point; the exact shape test
    // follows in the callback.
    box.lowerBound = box.upperBound = ToB2(point);
    bp.Query(&q, box);
    return q.found;
}

// Sweeps `shape` from `start` and keeps the nearest contact. `startBox` must be the shape's bounds
// at `start`. On a miss it returns false and leaves `hit` as the caller set it.
bool PhysicsWorld2D::ShapeCast(const b2Shape& shape, const b2Transform& start, const b2AABB& startBox,
                               Vec2 direction, float distance, LayerMask mask, const QueryOptions& options,
                               RaycastHit2D& hit) {
    SyncTransforms();
    Vec2 d;
    float length;
    RayOf(direction, distance, d, length);
    const b2Vec2 translation = ToB2(d * length);
    // The box grows to cover both ends of the sweep: x bounds 0 to 1 moved by 5 become 0 to 6, and
    // moved by -5 become -5 to 1. Covering the start only would lose colliders further along.
    b2AABB swept = startBox;
    swept.lowerBound = b2Min(swept.lowerBound, startBox.lowerBound + translation);
    swept.upperBound = b2Max(swept.upperBound, startBox.upperBound + translation);
    const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
    CastQuery q{
        &bp, &shape, start, translation, mask, options.queriesHitTriggers, options.queriesStartInColliders};
    bp.Query(&q, swept);
    if (!q.best) return false;
    const Vec2 origin = FromB2(start.p);
    hit.collider = q.best->collider;
    hit.gameObject = q.best->object;
    hit.fraction = q.t;
    hit.distance = q.t * length;
    hit.point = q.inside ? origin : FromB2(q.point);
    hit.normal = q.inside ? -d : FromB2(q.normal);
    return true;
}

RaycastHit2D PhysicsWorld2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                        LayerMask mask, const QueryOptions& options) {
    RaycastHit2D hit;
    // A circle without a usable radius is cast as a plain ray; BoxCast, in contrast, answers a bad
    // size with an empty hit.
    if (!(radius > 0) || !std::isfinite(radius)) return Raycast(origin, direction, distance, mask, options);
    b2CircleShape s;
    s.m_radius = radius;
    b2Transform xf;
    // The origin must be in the transform, with the circle's own centre left at zero, since
    // ShapeCast reports `start.p` as the point when the cast starts inside.
    xf.Set(ToB2(origin), 0);
    b2AABB box;
    s.ComputeAABB(&box, xf, 0);
    ShapeCast(s, xf, box, direction, distance, mask, options, hit);
    return hit;
}

RaycastHit2D PhysicsWorld2D::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                     LayerMask mask, const QueryOptions& options) {
    RaycastHit2D hit;
    if (!(size.x > 0) || !(size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y)) return hit;
    b2PolygonShape s;
    s.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    s.m_radius = 0;
    b2Transform xf;
    xf.Set(ToB2(origin), angle * Mathf::Deg2Rad);
    b2AABB box;
    s.ComputeAABB(&box, xf, 0);
    // The returned bool can be ignored: a miss leaves `hit` in its default state, which is the
    // answer for no hit.
    ShapeCast(s, xf, box, direction, distance, mask, options, hit);
    return hit;
}

}  // namespace ms
