#pragma once
// A wheel that rolls with the object it sits on: each frame its position grew (x or y)
// since the last, it turns clockwise by `speed` degrees per second; each frame it shrank,
// counter-clockwise. Pulley wheels and cart wheels use it.
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace ms {

class WheelRotation : public Component {
    MS_COMPONENT(WheelRotation, Component)
  public:
    float speed = 300;  // degrees per second
    Vec2 lastPosition;

    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<WheelRotation>& t);
};

}  // namespace ms
