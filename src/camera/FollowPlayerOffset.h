#pragma once
// A parallax layer: it moves by `speed` percent of the main camera's travel since its
// first frame (0 stays put in the world, 100 moves with the camera), across by `speed` and
// up and down by `speedY` (unset, the same as `speed`). A far sky keeps `speedY` at 100 so
// that a climb of any height never shows its top edge; nearer layers sink away below a
// climbing hero.
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace ms {

class FollowPlayerOffset : public Component {
    MS_COMPONENT(FollowPlayerOffset, Component)
  public:
    float speed = 1;    // percent of the camera's travel across
    float speedY = -1;  // percent of its travel up and down; below 0 it is `speed`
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
