#pragma once
// A tornado emitter the first boss sets down: on its first frame it fires one pooled
// projectile to the right and, with TA_twoDirection, one to the left, owned by the emitter,
// then switches itself off. The boss configures it with Init right after creating it.
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class TornadoBullet : public Component {
    MS_COMPONENT(TornadoBullet, Component)
  public:
    bool TA_twoDirection = true;
    int damagePerBullet = 50;
    PrefabRef projectile;  // a Projectile, taken from the pool
    float bulletSpeed = 5;
    AudioClipRef sound;

    void Init(bool twoDirection, int _damagePerBullet, float _bulletSpeed);

    void Start() override;
    static void Reflect(TypeBuilder<TornadoBullet>& t);
};

}  // namespace ms
