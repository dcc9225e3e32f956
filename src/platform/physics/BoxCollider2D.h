#pragma once
// A box, `size` wide and high in local units, centred on the collider's offset; it turns
// and scales with its object.
#include "platform/physics/Collider2D.h"

namespace ms {

class BoxCollider2D : public Collider2D {
    MS_COMPONENT(BoxCollider2D, Collider2D)
  public:
    static void Reflect(TypeBuilder<BoxCollider2D>& t);

    Vec2 size{1, 1};

    Bounds2D bounds() const override;
    void AppendWorldShapes(ColliderShapes& out) const override;

  protected:
    bool ShapeFieldsChanged() const override { return !(size == builtSize_); }
    void RememberShapeFields() override { builtSize_ = size; }

  private:
    Vec2 builtSize_{};
};

}  // namespace ms
