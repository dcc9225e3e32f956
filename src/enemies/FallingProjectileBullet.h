#pragma once
// A row of numberBullet bullets side by side, `space` apart and centred on where the row was
// placed; `delay` seconds after its first frame they all start falling at `speed`. The row
// object stays where it is. Init sets the row up when called right after creation, before
// the first frame (the boss's falling attack does so).
#include <vector>

#include "platform/data/Prefab.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class FallingProjectileBulletBullet;

class FallingProjectileBullet : public Component {
    MS_COMPONENT(FallingProjectileBullet, Component)
  public:
    PrefabRef bullet;  // a FallingProjectileBulletBullet
    float speed = 10;
    float delay = 1;
    float space = 1.5f;
    int numberBullet = 4;
    std::vector<Handle<FallingProjectileBulletBullet>> bullets;

    void Init(int _numberBulet, float _delay, float _speed, float _space);
    void Action();

    void Start() override;
    static void Reflect(TypeBuilder<FallingProjectileBullet>& t);
};

}  // namespace ms
