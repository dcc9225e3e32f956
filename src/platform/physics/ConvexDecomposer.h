#pragma once
// Splits a simple polygon outline into convex pieces small enough for Box2D (at most 8
// points each, counter-clockwise): ear clipping, then merging neighbouring pieces while
// they stay convex (Hertel-Mehlhorn), so a slope or an L-shaped ledge becomes a few pieces.
#include <string>
#include <vector>

#include "platform/math/Vec2.h"

namespace ms {

class ConvexDecomposer {
  public:
    static constexpr int kMaxPieceVertices = 8;

    // Repeated and collinear points are dropped first. False (with a reason) for fewer than
    // three distinct points, a zero area or a crossing outline; `pieces` is then empty.
    static bool Decompose(const std::vector<Vec2>& outline, std::vector<std::vector<Vec2>>& pieces,
                          std::string* problem = nullptr);

    // Twice the signed area (positive when counter-clockwise).
    static float SignedArea2(const std::vector<Vec2>& polygon);
    static bool IsConvex(const std::vector<Vec2>& ccwPolygon);
};

}  // namespace ms
