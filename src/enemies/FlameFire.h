#pragma once
// A flame jet on a rhythm: every fireRate seconds it fires (trigger "fire") and is dangerous
// until its animation calls Stopped. While dangerous, a playing player in its trigger area
// takes damageToPlayer with a push of (5, 5); then the flame is harmless until it fires
// again, so one firing hurts once. Fire() fires at once (for switches and level scripts).
// A player hidden on the layer "HidingZone" is not burnt. soundFire roars with each firing
// heard within hearDistance of the player, so a row of jets does not fill the level.
#include "platform/audio/Audio.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class Animator;

class FlameFire : public Component {
    MS_COMPONENT(FlameFire, Component)
  public:
    static constexpr Vec2 kPush{5, 5};

    float fireRate = 3;  // seconds between two firings
    int damageToPlayer = 50;
    AudioClipRef soundFire;
    float hearDistance = 10;  // world units

    bool isDangerous() const { return dangerous_; }
    void Fire();
    void Stopped() { dangerous_ = false; }

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override { Burn(other); }
    void OnTriggerStay2D(Collider2D& other) override { Burn(other); }
    static void Reflect(TypeBuilder<FlameFire>& t);

  private:
    void Burn(Collider2D& other);

    bool dangerous_ = false;
};

}  // namespace ms
