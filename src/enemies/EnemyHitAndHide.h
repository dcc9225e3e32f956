#pragma once
// The mole: it waits under ground (collider off, nothing to hit) until its sensor sees the
// hero, then pops up (bool "showUp", collider on), turns to the hero, throws once
// ("throw", whose clip calls AnimThrow), stays up 1.5 s more and ducks again for
// showRandomMin..showRandomMax seconds before it may look once more. Hit it while it is up.
#include "core/ICanTakeDamage.h"
#include "enemies/Enemy.h"
#include "enemies/ILivingEnemy.h"
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class CheckTargetHelper;
class Controller2D;
class HealthBarEnemyNew;

class EnemyHitAndHide : public Component, public ICanTakeDamage, public ILivingEnemy {
    MS_COMPONENT(EnemyHitAndHide, Component)
  public:
    static constexpr float kGravity = 35;      // units/s^2
    static constexpr float kLookEvery = 0.1f;  // seconds between looks while waiting to pop up
    static constexpr float kRiseTime = 0.5f;   // seconds from popping up to the throw
    static constexpr float kShowTime = 1.5f;   // seconds up after the throw
    static constexpr float kDeadGravityScale = 2;
    static constexpr float kNormalLifetime = 1;  // seconds a NORMAL body stays

    DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
    float showRandomMin = 1;
    float showRandomMax = 2;
    PrefabRef projectile;
    Handle<GameObject> throwPoint;
    PrefabRef DestroyEffect;
    int health = 100;
    Vec2 healthBarOffset{0, 1.2f};
    AudioClipRef soundHit;
    AudioClipRef soundDead;
    AudioClipRef soundThrow;
    bool isDead = false;
    bool isAttacking = false;
    Vec2 velocity{0, 0};

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;
    void AnimThrow();
    bool IsLivingEnemy() const override { return !isDead; }
    bool isShowing() const { return showing_; }

    static void Reflect(TypeBuilder<EnemyHitAndHide>& t);

  private:
    Routine AttackCo();
    bool SeesHero();
    void Show(bool up);
    void Die();

    Handle<CheckTargetHelper> sensor_;
    Handle<Controller2D> motor_;
    Handle<HealthBarEnemyNew> healthBar_;
    int currentHealth_ = 0;
    bool showing_ = false;
    std::mt19937 random_;
};

}  // namespace ms
