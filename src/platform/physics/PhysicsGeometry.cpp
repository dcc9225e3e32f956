// Shape geometry: exact gaps, polygon checks, and the building of a collider's Box2D
// fixtures from its world shapes.
#include "platform/physics/PhysicsGeometry.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/scene/GameObject.h"

namespace ms {
namespace physics {
namespace {

// Polygon pieces smaller than this are refused before Box2D would abort on them.
constexpr float kMinPolygonArea = 1e-5f;

}  // namespace

float Gap(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
          const b2Transform& xfB) {
    b2DistanceInput in;
    in.proxyA.Set(&a, childA);
    in.proxyB.Set(&b, childB);
    in.transformA = xfA;
    in.transformB = xfB;
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance - CoreRadius(a) - CoreRadius(b);
}

bool ValidPolygon(const b2Vec2* pts, int count) {
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y)) return false;
    // Box2D welds points closer than half a linear slop and aborts when fewer than three
    // are left or the area vanishes.
    const float weld = 0.5f * b2_linearSlop;
    int unique = 0;
    for (int i = 0; i < count; ++i) {
        bool dup = false;
        for (int j = 0; j < i && !dup; ++j) dup = b2DistanceSquared(pts[i], pts[j]) < weld * weld;
        if (!dup) ++unique;
    }
    if (unique < 3) return false;
    float area2 = 0;
    for (int i = 0; i < count; ++i) area2 += b2Cross(pts[i] - pts[0], pts[(i + 1) % count] - pts[0]);
    return std::fabs(area2) * 0.5f > kMinPolygonArea;
}

}  // namespace physics

void PhysicsWorld2D::BuildFixtures(ColliderRecord& r, b2Body& body, const GameObject& bodyObject) {
    Collider2D& c = *r.collider;
    shapes_.Clear();
    c.AppendWorldShapes(shapes_);
    // Shapes go into the frame of the body's object as its transform is now; the body is
    // brought to that pose by the next sync if it is behind.
    const Transform& bt = bodyObject.transform();
    const Vec2 bodyPos = bt.position();
    const float bodyRot = bt.rotation();
    const float cs = std::cos(-bodyRot * Mathf::Deg2Rad), sn = std::sin(-bodyRot * Mathf::Deg2Rad);
    auto toBody = [&](Vec2 w) { return ToB2(physics::Rotated(w - bodyPos, cs, sn)); };

    b2FixtureDef def;
    def.density = 1;
    def.friction = 0.4f;
    def.restitution = 0;
    def.isSensor = c.isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
    auto add = [&](b2Shape& s) {
        // A trigger is tested exactly, without the polygon skin solid shapes keep.
        if (c.isTrigger && s.GetType() != b2Shape::e_circle) s.m_radius = 0;
        def.shape = &s;
        r.fixtures.push_back(body.CreateFixture(&def));
    };
    bool bad = false;
    for (const ColliderShapes::Circle& circle : shapes_.circles) {
        if (!(circle.radius > 0) || !std::isfinite(circle.radius)) {
            bad = true;
            continue;
        }
        b2CircleShape s;
        s.m_p = toBody(circle.center);
        s.m_radius = circle.radius;
        add(s);
    }
    size_t at = 0;
    for (int count : shapes_.pieceSizes) {
        b2Vec2 pts[b2_maxPolygonVertices];
        const int n = std::min(count, static_cast<int>(b2_maxPolygonVertices));
        for (int i = 0; i < n; ++i) pts[i] = toBody(shapes_.polygonPoints[at + static_cast<size_t>(i)]);
        at += static_cast<size_t>(count);
        if (count > b2_maxPolygonVertices || !physics::ValidPolygon(pts, n)) {
            bad = true;
            continue;
        }
        b2PolygonShape s;
        s.Set(pts, n);
        add(s);
    }
    if (shapes_.chain.size() == 1) bad = true;
    for (size_t i = 0; i + 1 < shapes_.chain.size(); ++i) {
        const b2Vec2 a = toBody(shapes_.chain[i]), b = toBody(shapes_.chain[i + 1]);
        if (!a.IsValid() || !b.IsValid()) {
            bad = true;
            continue;
        }
        if (b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) continue;  // a repeated point
        b2EdgeShape s;
        s.SetTwoSided(a, b);
        add(s);
    }
    if (bad && !r.warned)
        Log::Warning(
            c.GetType().name + " on '" + r.object->name() +
            "': a shape is too small, degenerate or not finite at this size and scale; it is left out");
    r.warned = bad;

    const Transform& ct = r.object->transform();
    r.trigger = c.isTrigger;
    r.builtScale = ct.lossyScale();
    r.relPos = physics::Rotated(ct.position() - bodyPos, cs, sn);
    r.relRot = ct.rotation() - bodyRot;
    r.builtLayer = r.object->layer();
    c.MarkShapeBuilt();
}

}  // namespace ms
