#pragma once
// Shape geometry shared by the physics sources (they include Box2D; nothing outside
// src/platform/physics includes this): exact gaps between shapes and shape casts, which the
// queries and the world's own trigger test use instead of Box2D's skinned overlap test.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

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
// not, so the cores are measured and the circles' radii subtracted here.
float Gap(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
          const b2Transform& xfB);

enum class CastResult { Miss, Hit, StartsInside };

// Moves `caster` from xfStart along `translation` (t in [0, tMax]) until it touches `target`.
CastResult CastAgainst(const b2Shape& target, int child, const b2Transform& xfTarget, const b2Shape& caster,
                       const b2Transform& xfStart, b2Vec2 translation, float tMax, float& tOut, b2Vec2& point,
                       b2Vec2& normal);

// Whether Box2D accepts these points as a polygon (it aborts on degenerate ones).
bool ValidPolygon(const b2Vec2* pts, int count);

}  // namespace ms::physics
