/*
 * A box kept as two corners, grown point by point: start with `At` on the first point, then call
 * `Encapsulate` for the rest.
 */
#pragma once
// An axis-aligned box in world units (y up).
#include <algorithm>

#include "platform/math/Vec2.h"

namespace ms {

struct Bounds2D {
    Vec2 min{};
    Vec2 max{};

    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    Vec2 extents() const { return (max - min) * 0.5f; }
    // Edges count as inside, and boxes that merely touch intersect.
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Intersects(const Bounds2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    void Encapsulate(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    // A default box sits at the origin, so growing that instead would wrongly include (0,0).
    static Bounds2D At(Vec2 p) { return {p, p}; }
};

}  // namespace ms
