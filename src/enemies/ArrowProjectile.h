#pragma once
// An arrow flying by physics (its launcher gives it a velocity through Init). Whatever
// damageable it meets it kills (the largest hit there is) and ends at once; anything else
// it sticks in (parentToHitObject: it rides along with what it hit) and ends 3 s later.
// The end stops the body, shows DestroyEffect, sets off a _grenade at once
// (explosionDamage within explosionRadius) and deactivates the arrow for its pool.
// An arrow ends once per flight: later contacts, also of the wall it sticks in, are ignored.
#include "core/IListener.h"
#include "mechanics/Projectile.h"
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/routine/Routine.h"

namespace ms {

class Rigidbody2D;

class ArrowProjectile : public Projectile, public IListener {
    MS_COMPONENT(ArrowProjectile, Projectile)
  public:
    static constexpr int kKillDamage = 2147483647;
    static constexpr float kStuckTime = 3;     // seconds in a wall before the end
    static constexpr float kShotDownTime = 1;  // seconds after being hit before the end

    bool parentToHitObject = true;
    bool destroyWhenContact = false;  // end without the delay
    PrefabRef DestroyEffect;
    int pointToGivePlayer = 0;
    AudioClipRef soundHitEnemy;
    float soundHitEnemyVolume = 0.5f;
    AudioClipRef soundHitNothing;
    float soundHitNothingVolume = 0.5f;
    PrefabRef _grenade;  // required: the blast at the end
    int explosionDamage = 100;
    float explosionRadius = 1;
    Handle<Rigidbody2D> rigidbody;  // the one on this object when left empty
    bool isStop = false;

    void Init(Vec2 velocityForce, float gravityScale);
    // Hit by an attack: the end follows after kShotDownTime, with the miss sound.
    void TakeDamage(float damage, Vec2 force, Vec2 hitPoint, GameObject* instigator);
    // Hit by an attack that ends it at once.
    void TakeDamage(float damage, Vec2 force, Vec2 hitPoint, GameObject* instigator, Vec2 point);
    bool hasEnded() const { return ending_; }

    void OnEnable() override;
    void Update() override;
    void OnCollideTakeDamage(const RaycastHit2D& other, ICanTakeDamage& takeDamage) override;
    void OnCollideOther(const RaycastHit2D& other) override;

    void IPlay() override {}
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override {}
    void IOnRespawn() override {}
    void IOnStopMovingOn() override { isStop = true; }
    void IOnStopMovingOff() override { isStop = false; }

    static void Reflect(TypeBuilder<ArrowProjectile>& t);

  private:
    void End(float delay);
    Routine EndCo(float delay);
    Rigidbody2D* Body();

    bool ending_ = false;
};

}  // namespace ms
