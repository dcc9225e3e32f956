#pragma once
// Gives a popped-out object (debris, a thrown prize) a random throw and a lifetime: on
// its first frame its physics body gets a velocity with x in [minForce.x, maxForce.x] and
// y in [minForce.y, maxForce.y], and the object is destroyed timeToLive seconds later.
#include <random>

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace ms {

class SpawnItem : public Component {
    MS_COMPONENT(SpawnItem, Component)
  public:
    float timeToLive = 5;  // seconds
    Vec2 minForce;
    Vec2 maxForce;

    void Start() override;
    static void Reflect(TypeBuilder<SpawnItem>& t);

  private:
    std::mt19937 random_;
};

}  // namespace ms
