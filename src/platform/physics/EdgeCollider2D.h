#pragma once
// An open chain of segments through `points` (local units), solid from both sides. Level
// outlines and thin ledges use it; it has no inside, so rays never start inside it.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace ms {

class EdgeCollider2D : public Collider2D {
    MS_COMPONENT(EdgeCollider2D, Collider2D)
  public:
    static void Reflect(TypeBuilder<EdgeCollider2D>& t);

    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};

    Bounds2D bounds() const override;
    void AppendWorldShapes(ColliderShapes& out) const override;

  protected:
    bool ShapeFieldsChanged() const override { return points != builtPoints_; }
    void RememberShapeFields() override { builtPoints_ = points; }

  private:
    std::vector<Vec2> builtPoints_;
};

}  // namespace ms
