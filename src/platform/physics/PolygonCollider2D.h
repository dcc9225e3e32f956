#pragma once
// A polygon outline in local units (either winding, concave allowed, no self-crossing),
// split into convex pieces of at most 8 points for the physics world. Level slopes and
// odd-shaped props use it.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace ms {

class PolygonCollider2D : public Collider2D {
    MS_COMPONENT(PolygonCollider2D, Collider2D)
  public:
    static void Reflect(TypeBuilder<PolygonCollider2D>& t);

    std::vector<Vec2> points;

    Bounds2D bounds() const override;
    void AppendWorldShapes(ColliderShapes& out) const override;
    // The convex pieces of `points` in local units (empty when the outline is unusable).
    const std::vector<std::vector<Vec2>>& convexPieces() const;

  protected:
    bool ShapeFieldsChanged() const override { return points != builtPoints_; }
    void RememberShapeFields() override { builtPoints_ = points; }

  private:
    std::vector<Vec2> builtPoints_;
    mutable std::vector<Vec2> piecesFor_;
    mutable std::vector<std::vector<Vec2>> pieces_;
    mutable bool piecesValid_ = false;
};

}  // namespace ms
