#pragma once
// A circle of `radius` local units around the collider's offset; the radius scales with the
// larger of the object's absolute world scales.
#include "platform/physics/Collider2D.h"

namespace ms {

class CircleCollider2D : public Collider2D {
    MS_COMPONENT(CircleCollider2D, Collider2D)
  public:
    static void Reflect(TypeBuilder<CircleCollider2D>& t);

    float radius = 0.5f;

    Bounds2D bounds() const override;
    void AppendWorldShapes(ColliderShapes& out) const override;

  protected:
    bool ShapeFieldsChanged() const override { return radius != builtRadius_; }
    void RememberShapeFields() override { builtRadius_ = radius; }

  private:
    float builtRadius_ = 0;
};

}  // namespace ms
