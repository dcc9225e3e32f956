#pragma once
// Shape geometry shared by the physics sources (they include Box2D; nothing outside
// src/platform/physics includes this): exact gaps between shapes and shape casts, which the
// queries and the world's own trigger test use instead of Box2D's skinned overlap test.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cfloat>

#include "platform/math/Vec2.h"

namespace ms::physics {

// Shapes closer than this count as touching (world units).
inline constexpr float kTouchSlop = 1e-5f;

inline float CoreRadius(const b2Shape& s) {
    return s.GetType() == b2Shape::e_circle ? s.m_radius : 0.f;
}

inline Vec2 Rotated(Vec2 v, float c, float s) {
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

inline bool BoxContains(const b2AABB& box, const b2Vec2& p) {
    return p.x >= box.lowerBound.x && p.x <= box.upperBound.x && p.y >= box.lowerBound.y &&
           p.y <= box.upperBound.y;
}

// Distance between the true surfaces of two shapes (<= 0 when they overlap). Box2D's own
// overlap test adds the polygons' skin (2 * b2_linearSlop); queries and trigger tests must
// not, so the cores are measured and the circles' radii subtracted here. Out of line: its
// time is in b2Distance, and inlined into each broad-phase callback it only makes them bigger.
float Gap(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
          const b2Transform& xfB);

enum class CastResult { Miss, Hit, StartsInside };

// A cast stops this close to the surface it meets.
inline constexpr float kCastTolerance = 5e-5f;
inline constexpr int kCastIterations = 32;

// Moves `caster` from xfStart along `translation` (t in [0, tMax]) until it touches `target`.
// Conservative advancement on exact distances: the distance between convex shapes is a
// convex function of t, so each step t += gap / closingSpeed lands at or before the
// contact and the iteration converges from the near side.
inline CastResult CastAgainst(const b2Shape& target, int child, const b2Transform& xfTarget,
                              const b2Shape& caster, const b2Transform& xfStart, b2Vec2 translation,
                              float tMax, float& tOut, b2Vec2& point, b2Vec2& normal) {
    b2DistanceInput in;
    in.proxyA.Set(&target, child);
    in.proxyB.Set(&caster, 0);
    in.transformA = xfTarget;
    in.transformB = xfStart;
    in.useRadii = false;
    const float rTarget = CoreRadius(target), rCaster = CoreRadius(caster);
    b2SimplexCache cache;
    cache.count = 0;
    float t = 0;
    float gap = FLT_MAX;
    b2Vec2 n(0, 0);
    for (int i = 0; i < kCastIterations; ++i) {
        in.transformB.p = xfStart.p + t * translation;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        gap = out.distance - rTarget - rCaster;
        if (i == 0 && gap < kTouchSlop) return CastResult::StartsInside;
        if (out.distance > 1e-9f) n = (1.f / out.distance) * (out.pointB - out.pointA);
        if (gap < kCastTolerance) {
            tOut = t;
            normal = n;
            point = out.pointA + rTarget * n;
            return CastResult::Hit;
        }
        const float closing = -b2Dot(translation, n);
        if (closing <= 0) return CastResult::Miss;
        t += gap / closing;
        if (t > tMax) return CastResult::Miss;
    }
    return CastResult::Miss;
}

// Whether Box2D accepts these points as a polygon (it aborts on degenerate ones).
bool ValidPolygon(const b2Vec2* pts, int count);

}  // namespace ms::physics
