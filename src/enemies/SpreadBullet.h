#pragma once
// A burst: each time it becomes active it fires numberBullet pooled bullets evenly around a
// full circle from where it stands, the first straight to the right, then switches itself
// off so that the next activation fires again. The bullets' owner is the spreader's object.
#include "platform/data/Prefab.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class SpreadBullet : public Component {
    MS_COMPONENT(SpreadBullet, Component)
  public:
    int numberBullet = 10;
    int damagePerBullet = 50;
    PrefabRef projectile;  // a Projectile, taken from the pool
    float bulletSpeed = 5;

    void OnEnable() override;
    static void Reflect(TypeBuilder<SpreadBullet>& t);
};

}  // namespace ms
