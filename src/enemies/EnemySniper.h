#pragma once
// The sniper on its ledge: it looks the way it faces (positive x scale: right) and, once it
// sees the hero, aims delayFirstShoot seconds and then fires a fast, deadly shot every
// fireRate seconds for as long as it still sees the hero. It lies low until then: only a
// sniper that has seen the hero can be hit, and one hit kills it. Come at it from behind,
// or from cover.
#include "core/ICanTakeDamage.h"
#include "enemies/ILivingEnemy.h"
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class CheckTargetHelper;

class EnemySniper : public Component, public ICanTakeDamage, public ILivingEnemy {
    MS_COMPONENT(EnemySniper, Component)
  public:
    static constexpr int kShotDamage = 100;
    static constexpr float kDieVolume = 0.6f;

    Handle<CheckTargetHelper> checkTarget;  // the one on this object when left empty
    Handle<GameObject> PointSpawn;
    PrefabRef projectile;
    AudioClipRef fireSound;
    float delayFirstShoot = 0.75f;
    float fireRate = 1;
    float bulletSpeed = 50;
    AudioClipRef die;
    Handle<GameObject> dieFX;  // shown when it dies
    bool detectedPlayer = false;
    bool isDead = false;

    void Start() override;
    void Update() override;
    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;
    bool IsLivingEnemy() const override { return !isDead; }

    static void Reflect(TypeBuilder<EnemySniper>& t);

  private:
    Routine ShootCo();
    bool SeesHero();
    int Facing() const;
    void Shoot();
};

}  // namespace ms
