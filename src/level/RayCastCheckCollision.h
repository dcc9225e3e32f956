#pragma once
// A sensor of walls and ground for whatever carries it: four rays from RaycastPoint
// against CollisionMask, cast on the first frame and every frame. Left and right: from
// 0.2 above the point, rayLengthLeft / rayLengthRight long. Bottom left and bottom right:
// straight down from 0.1 below the point, rayBottomRange apart (centred on the point),
// rayLengthBottom long. Each flag is true while its ray hits.
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"

namespace ms {

class RayCastCheckCollision : public Component {
    MS_COMPONENT(RayCastCheckCollision, Component)
  public:
    Handle<GameObject> RaycastPoint;  // this object when unset
    LayerMask CollisionMask;
    float rayLengthLeft = 1;
    float rayLengthRight = 1;
    float rayLengthBottom = 2;
    float rayBottomRange = 0.6f;

    bool isCollidingLeft() const { return left_; }
    bool isCollidingRight() const { return right_; }
    bool isCollidingBottomLeft() const { return bottomLeft_; }
    bool isCollidingBottomRight() const { return bottomRight_; }

    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<RayCastCheckCollision>& t);

  private:
    void Check();

    bool left_ = false;
    bool right_ = false;
    bool bottomLeft_ = false;
    bool bottomRight_ = false;
};

}  // namespace ms
