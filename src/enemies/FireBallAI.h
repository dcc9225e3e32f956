#pragma once
// A fireball thrown up and falling back by its animation (a position curve). Its art points
// up; every frame its y scale turns it: -1 while it falls or holds level, +1 while it rises.
// With isKillByProjectile only a hit by a projectile puts it out; other damage (a sword, a
// stomp) passes through it.
#include "core/ICanTakeDamage.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class FireBallAI : public Component, public ICanTakeDamage {
    MS_COMPONENT(FireBallAI, Component)
  public:
    bool isKillByProjectile = true;

    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;

    void Start() override;
    void LateUpdate() override;
    static void Reflect(TypeBuilder<FireBallAI>& t);

  private:
    float lastY_ = 0;
};

}  // namespace ms
