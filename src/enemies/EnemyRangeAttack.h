#pragma once
// Shooting for an enemy: the enemy's controller checks the rate (AllowAction, or its own
// test of lastShoot), plays the shot animation, and the animation's event starts ShootCo,
// which fires one pooled bullet. A burst of multiShoot bullets is fired one per attack:
// after each bullet but the last, lastShoot is cleared multiShootRate seconds later, so the
// next check fires again at once; after the last the burst count starts over and the
// enemy waits shootingRate.
//
// The bullet flies along the aimed angle to the player with allowAimPlayer, else straight
// ahead (0 degrees facing right, 180 facing left).
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace ms {

class EnemyRangeAttack : public Component {
    MS_COMPONENT(EnemyRangeAttack, Component)
  public:
    static constexpr Vec2 kInitialVelocity{1, 1};

    bool allowAimPlayer = true;
    Handle<GameObject> firePoint;  // the own object when left empty
    float bulletSpeed = 10;
    int damage = 30;
    PrefabRef bullet;  // a template carrying a Projectile, preloaded in the level's pool
    float shootingRate = 2;
    int multiShoot = 1;
    float multiShootRate = 0.2f;
    AudioClipRef soundAttack;
    float lastShoot = 0;
    int multiShootCounter = 0;

    // True, and lastShoot = now, once more than shootingRate seconds have passed.
    bool AllowAction();
    // Starts ShootCo with the facing of the enemy on this object.
    void Shoot();
    Routine ShootCo(bool isFacingRight);

    static void Reflect(TypeBuilder<EnemyRangeAttack>& t);

  private:
    // The direction of a bullet leaving the fire point.
    Vec2 ShotDirection(Vec2 from, bool isFacingRight) const;
};

}  // namespace ms
