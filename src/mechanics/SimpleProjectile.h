#pragma once
// A bullet that flies by itself: straight along its right axis, or, when launched with
// homing, along its Direction until the radar finds a target and then straight at it. It
// hurts the first damageable thing on its path (every one with killMultipleTarget), shoots
// down another shooter's shot it meets, ends on anything else, when shot down, and after
// timeToLive seconds. The end shows DestroyEffect from the pool, sets off newBulletEffect
// (its Grenade) for a power bullet and deactivates the object so the pool can hand it out
// again; activation makes it fresh.
//
// Units: world units and seconds; Speed in units per second. A negative Speed (a
// deflected shot) flies backwards along the right axis.
#include <vector>

#include "core/ICanTakeDamage.h"
#include "mechanics/Projectile.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/Prefab.h"

namespace ms {

class Collider2D;

class SimpleProjectile : public Projectile, public ICanTakeDamage {
    MS_COMPONENT(SimpleProjectile, Projectile)
  public:
    static constexpr float kTargetReach = 0.1f;  // a homing target closer than this is dropped
    static constexpr float kHitShakeTime = 0.1f;
    static constexpr float kHitShakeSpeed = 60;
    static constexpr float kHitShakeSize = 1.5f;

    bool killMultipleTarget = false;
    PrefabRef DestroyEffect;
    int pointToGivePlayer = 0;
    float timeToLive = 2;
    float timeLiveCounter = 0;
    PrefabRef newBulletEffect;
    AudioClipRef soundHitEnemy;
    float soundHitEnemyVolume = 0.5f;
    AudioClipRef soundHitNothing;
    float soundHitNothingVolume = 0.5f;
    bool isDestroy = false;

    // Shot down by another attack.
    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;

    void OnEnable() override;
    void Update() override;

    void OnCollideTakeDamage(const RaycastHit2D& other, ICanTakeDamage& takeDamage) override;
    void OnCollideOther(const RaycastHit2D& other) override;

    static void Reflect(TypeBuilder<SimpleProjectile>& t);

  private:
    void Fly(float dt);
    void RadarSearch();
    // Runs once per flight.
    void End();

    std::vector<Collider2D*> found_;  // reused by every radar search
};

}  // namespace ms
