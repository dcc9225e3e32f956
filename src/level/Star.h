#pragma once
// One pull of the magnet on a coin: every frame the coin moves straight towards the
// player's position by `speed` x frame time, never past it. Pulls on one coin add up and
// stay on it after it leaves the magnet's area.
#include "platform/scene/Component.h"

namespace ms {

class Star : public Component {
    MS_COMPONENT(Star, Component)
  public:
    float speed = 2;  // world units per second

    void Update() override;
    static void Reflect(TypeBuilder<Star>& t);
};

}  // namespace ms
