/*
 * Turns the broad phase's coarse box matches into exact answers for rays, overlaps, points, swept
 * shapes and the world's own pair test. Each struct carries the query's inputs and gathers its
 * result in its own fields or through a pointer, and the caller reads that after the broad phase
 * returns. A callback first drops candidates by sensor flag, layer or pair rule, then runs the
 * exact geometry test on what is left. Its return value steers the search: a ray callback returns
 * the fraction to which the ray is cut, a query callback returns whether to go on. One collider
 * may own several fixtures, so results are tied to the ColliderRecord in a fixture's user data.
 */
#pragma once
// The broad-phase callbacks behind the world's queries and its own trigger test, shared by
// the physics sources only (they include Box2D; nothing outside src/platform/physics
// includes this). Each is handed to b2BroadPhase::RayCast or ::Query, which calls it back
// per candidate proxy; they stay inline so the broad phase's template inlines them.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsContacts.h"
#include "platform/physics/PhysicsGeometry.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/scene/GameObject.h"

namespace ms {

// Keeps the nearest fixture on a ray. `fixture` stays null on a miss, and `normal` has no meaning
// while `inside` is set.
struct PhysicsWorld2D::ClosestRay {
    const b2BroadPhase* broadPhase;
    LayerMask mask;
    bool hitTriggers;
    bool startInside;
    b2Vec2 origin;
    b2Fixture* fixture = nullptr;
    float fraction = 1;
    b2Vec2 normal{0, 0};
    bool inside = false;

    // Returning input.maxFraction leaves the ray as it is and so skips the candidate; a smaller
    // positive value shortens the ray, and 0 ends the cast.
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        if (!hitTriggers && f->IsSensor()) return input.maxFraction;
        // The layer is read from the object at the time of the query, not from what the fixture
        // was built with, so a layer changed since the last step already counts.
        if (!mask.Contains(RecordOf(f)->object->layer())) return input.maxFraction;
        // Box2D's ray test ignores a shape that contains the origin; the motor needs it.
        if (startInside && physics::BoxContains(proxy->aabb, origin) && f->TestPoint(origin)) {
            fixture = f;
            fraction = 0;
            inside = true;
            return 0;  // nothing is nearer
        }
        b2RayCastOutput out;
        if (!f->RayCast(&out, input, proxy->childIndex)) return input.maxFraction;
        fixture = f;
        fraction = out.fraction;
        normal = out.normal;
        // Shortening the ray to this hit is what makes the last stored fixture the nearest: after
        // a hit at 0.4, later candidates are tested only up to 0.4.
        return out.fraction;
    }
};

// Collects each collider on the ray. No path shortens the ray or ends the cast, so the order of
// `hits` is just the tree's order and the caller has to sort.
struct PhysicsWorld2D::AllRays {
    const b2BroadPhase* broadPhase;
    LayerMask mask;
    bool hitTriggers;
    bool startInside;
    b2Vec2 origin;
    std::vector<RaycastHit2D>* hits;

    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        if (!hitTriggers && f->IsSensor()) return input.maxFraction;
        ColliderRecord* r = RecordOf(f);
        if (!mask.Contains(r->object->layer())) return input.maxFraction;
        float fraction;
        Vec2 normal{};
        bool inside = false;
        b2RayCastOutput out;
        if (startInside && physics::BoxContains(proxy->aabb, origin) && f->TestPoint(origin)) {
            fraction = 0;
            inside = true;
        } else if (f->RayCast(&out, input, proxy->childIndex)) {
            fraction = out.fraction;
            normal = FromB2(out.normal);
        } else {
            return input.maxFraction;
        }
        // One hit per collider (pieces of a polygon, segments of an edge): the nearest.
        for (RaycastHit2D& h : *hits) {
            // If two pieces of one collider are hit at 0.5 and then 0.3, the entry is changed to
            // 0.3; hit the other way round, it stays at 0.3.
            if (h.collider != r->collider) continue;
            if (fraction < h.fraction) {
                h.fraction = fraction;
                h.normal = normal;
                // The mark has to be rewritten with the fraction, or a nearer piece would keep the
                // old piece's "started inside" state.
                h.distance = inside ? -1.f : 0.f;
            }
            return input.maxFraction;
        }
        RaycastHit2D h;
        h.collider = r->collider;
        h.gameObject = r->object;
        h.fraction = fraction;
        h.normal = normal;
        h.distance = inside ? -1.f : 0.f;  // marks "started inside" until the distances are filled in
        hits->push_back(h);
        return input.maxFraction;
    }
};

// Finds colliders whose gap to a placed shape is below kTouchSlop, so shapes a hair apart still
// count as overlapping.
struct PhysicsWorld2D::OverlapQuery {
    const b2BroadPhase* broadPhase;
    const b2Shape* shape;
    b2Transform xf;
    LayerMask mask;
    bool hitTriggers;
    uint32_t stamp;
    std::vector<Collider2D*>* all;
    Collider2D* first = nullptr;

    bool QueryCallback(int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        if (!hitTriggers && f->IsSensor()) return true;
        ColliderRecord* r = RecordOf(f);
        if (r->queryStamp == stamp || !mask.Contains(r->object->layer())) return true;
        if (physics::Gap(*shape, 0, xf, *f->GetShape(), proxy->childIndex, f->GetBody()->GetTransform()) >=
            physics::kTouchSlop)
            return true;
        // Only a match sets the stamp. Marking a record on a miss would hide its other fixtures,
        // one of which may still overlap.
        r->queryStamp = stamp;
        if (!first) first = r->collider;
        // Without a list, one match answers the question, and false ends the search.
        if (!all) return false;
        all->push_back(r->collider);
        return true;
    }
};

// Stops at the first fixture that contains the point. When several colliders do, the one met first
// in the tree wins, which is not a fixed order.
struct PhysicsWorld2D::PointQuery {
    const b2BroadPhase* broadPhase;
    b2Vec2 point;
    LayerMask mask;
    bool hitTriggers;
    Collider2D* found = nullptr;

    bool QueryCallback(int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        if (!hitTriggers && f->IsSensor()) return true;
        ColliderRecord* r = RecordOf(f);
        if (!mask.Contains(r->object->layer()) || !f->TestPoint(point)) return true;
        found = r->collider;
        return false;
    }
};

// Keeps the earliest contact of a swept shape. `t` is the fraction of `translation` travelled; it
// limits later casts once `best` is set.
struct PhysicsWorld2D::CastQuery {
    const b2BroadPhase* broadPhase;
    const b2Shape* shape;
    b2Transform start;
    b2Vec2 translation;
    LayerMask mask;
    bool hitTriggers;
    bool startInside;
    ColliderRecord* best = nullptr;
    float t = 1;
    b2Vec2 point{0, 0}, normal{0, 0};
    bool inside = false;

    bool QueryCallback(int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        if (!hitTriggers && f->IsSensor()) return true;
        ColliderRecord* r = RecordOf(f);
        if (!mask.Contains(r->object->layer())) return true;
        if (inside) return false;  // a start inside is already the nearest answer
        float tHit = 0;
        b2Vec2 p, n;
        switch (physics::CastAgainst(*f->GetShape(), proxy->childIndex, f->GetBody()->GetTransform(), *shape,
                                     start, translation, best ? t : 1.f, tHit, p, n)) {
            case physics::CastResult::Miss:
                return true;
            case physics::CastResult::StartsInside:
                // When starts inside are not wanted, the overlapped fixture is passed over and the
                // cast goes on to whatever lies behind it.
                if (!startInside) return true;
                best = r;
                t = 0;
                inside = true;
                return false;
            case physics::CastResult::Hit:
                // At equal fractions the earlier candidate stays.
                if (best && tHit >= t) return true;
                best = r;
                t = tHit;
                point = p;
                normal = n;
                return true;
        }
        return true;
    }
};

// Looks for colliders touching one fixture child of `self`. A touching pair gets the caller's
// stamp in `ownSeen`, which tells the pairs seen in this pass from older ones.
struct PhysicsWorld2D::OwnPairQuery {
    PhysicsWorld2D* world;
    const b2BroadPhase* broadPhase;
    ColliderRecord* self;
    b2Fixture* fixture;
    int child;
    uint32_t stamp;

    bool QueryCallback(int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        ColliderRecord* other = RecordOf(f);
        // Other fixtures of the same collider are met as well and must not pair with it.
        if (other == self || !world->PairEligibleHere(*self, *other)) return true;
        if (physics::Gap(*fixture->GetShape(), child, fixture->GetBody()->GetTransform(), *f->GetShape(),
                         proxy->childIndex, f->GetBody()->GetTransform()) >= physics::kTouchSlop)
            return true;
        world->FindOrCreatePair(*self, *other).ownSeen = stamp;
        return true;
    }
};

}  // namespace ms
