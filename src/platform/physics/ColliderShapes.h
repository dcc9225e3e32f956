#pragma once
// The shapes of one collider in world units, as its class describes them to the physics
// world: circles, convex polygons (at most 8 points each) and open edge chains.
#include <vector>

#include "platform/math/Vec2.h"

namespace ms {

struct ColliderShapes {
    struct Circle {
        Vec2 center;
        float radius;
    };
    std::vector<Circle> circles;
    // Convex pieces, back to back: pieceSizes[i] points each.
    std::vector<Vec2> polygonPoints;
    std::vector<int> pieceSizes;
    // One open chain of segments.
    std::vector<Vec2> chain;

    void Clear() {
        circles.clear();
        polygonPoints.clear();
        pieceSizes.clear();
        chain.clear();
    }
};

}  // namespace ms
