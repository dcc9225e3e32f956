#pragma once
// A boulder on a physics body. Its first collision (the ground it lands on) shows a pooled
// hitGroundFX, shakes the screen (playEarthQuakeOnHit: _eqTime s, speed _eqSpeed, size
// _eqSize), plays soundHitGround and tips the stone over sideways with a push of
// (torgeForce, 0) at its position + addForcePosition; then the component removes itself,
// so later bumps do nothing. What the stone does to the hero is up to the damage component
// beside it (a falling GiveDamageToTarget).
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace ms {

class SmartFallingStone : public Component {
    MS_COMPONENT(SmartFallingStone, Component)
  public:
    float torgeForce = 100;
    Vec2 addForcePosition{0, 0.5f};
    bool isWorked = false;
    PrefabRef hitGroundFX;
    AudioClipRef soundHitGround;
    bool playEarthQuakeOnHit = true;
    float _eqTime = 0.1f;
    float _eqSpeed = 60;
    float _eqSize = 1;

    // Adds one copy of hitGroundFX to the effect pool, so the landing finds one ready.
    void Start() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    static void Reflect(TypeBuilder<SmartFallingStone>& t);
};

}  // namespace ms
