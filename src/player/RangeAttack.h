#pragma once
// The hero's dart throws, on the hero's object. Fire checks the stock and the cooldown and
// starts DelayAttack, which waits fireDelay (to match the throw animation) and releases a
// fan of pooled darts from FirePoint: normalSpeadBullet darts for a normal throw,
// speadBullet power darts for a power throw. Dart i of a fan flies along (+-1, y_i) with
// y = 0, +0.1, -0.1, +0.2, -0.2, ... (the direction is not normalised).
//
// Stock: a normal throw costs one of GlobalValue::Bullets unless unlimited darts are on
// (DefaultValue::defaultBulletMax); with no stock it is refused unless darts are unlimited
// or the level hides its HUD. A power throw costs one GlobalValue::powerBullet and
// releases the whole fan. Times are scaled seconds since the level started.
#include "platform/audio/AudioSource.h"
#include "platform/data/Prefab.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class RangeAttack : public Component {
    MS_COMPONENT(RangeAttack, Component)
  public:
    static constexpr float kFanStep = 0.1f;  // y added per pair of darts in a fan

    Handle<GameObject> FirePoint;
    bool standToFire = true;
    float standTime = 0.1f;
    float fireDelay = 0;
    float fireRate = 0;
    bool inverseDirection = false;
    float bulletSpeed = 10;
    int extraDamage = 0;  // the dart upgrade, read on the first frame
    int normalSpeadBullet = 1;
    PrefabRef Projectile;
    int normalDamage = 30;
    bool useTrack = false;
    int speadBullet = 5;
    PrefabRef ProjectilePower;
    int powerDamage = 30;
    float nextFire = 0;
    AudioClipRef soundAttack;

    // Tries to throw; true if a throw started (the darts follow after fireDelay).
    bool Fire(bool power);
    // Releases the darts of one throw `time` seconds from now.
    Routine DelayAttack(float time, bool powerBullet);

    // The y offset of dart `index` in a fan: 0, +0.1, -0.1, +0.2, -0.2, ...
    static float FanOffset(int index);

    void Start() override;
    static void Reflect(TypeBuilder<RangeAttack>& t);

  private:
    void Release(bool powerBullet);
};

}  // namespace ms
