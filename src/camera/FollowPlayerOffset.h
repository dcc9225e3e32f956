#pragma once
// A parallax layer: it moves by `speed` percent of the main camera's travel since its
// first frame (0 stays put in the world, 100 moves with the camera).
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace ms {

class FollowPlayerOffset : public Component {
    MS_COMPONENT(FollowPlayerOffset, Component)
  public:
    float speed = 1;  // percent of the camera's travel
    Vec2 originalCamera;
    Vec2 originalThis;
    Vec2 newPos;  // the camera's travel since the first frame

    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<FollowPlayerOffset>& t);

  private:
    Handle<GameObject> camera_;
};

}  // namespace ms
