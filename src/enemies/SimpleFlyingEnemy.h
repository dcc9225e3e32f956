#pragma once
// A flyer that needs no motor: it sweeps a box around its start, x at speedX per second
// between start x - minX and start x + maxX (turning at each end to face its way), y easing
// toward start y - minY or start y + maxY by min(speedY x frame time, 1) of what is left and
// switching target once within 0.1 of it.
//
// Touching hurts: while the player stays in its trigger area (alive, playing, not in god mode
// and not hidden on the layer "HidingZone") it takes makeDamage at most once every rateDamage
// seconds, with no push. The stop-moving events freeze its flight and its animation.
//
// Integer health; below 1 it dies: the loot drops, its colliders go off and the body leaves by
// dieBehavior (see SimpleEnemyDeath).
#include "core/ICanTakeDamage.h"
#include "core/IListener.h"
#include "enemies/Enemy.h"
#include "enemies/ILivingEnemy.h"
#include "enemies/SimpleEnemyDeath.h"
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class HealthBarEnemyNew;

class SimpleFlyingEnemy : public Component, public ICanTakeDamage, public IListener, public ILivingEnemy {
    MS_COMPONENT(SimpleFlyingEnemy, Component)
  public:
    // Counted by the trace and the route checks while it lives.
    bool IsLivingEnemy() const override { return !dead_; }
    static constexpr float kTargetReached = 0.1f;

    DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
    float minX = 3;
    float maxX = 3;
    float minY = 3;
    float maxY = 3;
    float speedY = 3;
    float speedX = 5;
    bool isMovingRight = false;
    bool isMovingTop = false;
    int health = 100;
    Vec2 healthBarOffset{0, 1.5f};
    PrefabRef DestroyEffect;
    AudioClipRef soundHit;
    AudioClipRef soundDead;
    int makeDamage = 30;
    float rateDamage = 0.2f;  // seconds between two hits at least
    bool isStop = false;

    bool isDead() const { return dead_; }

    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;

    void IPlay() override {}
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override {}
    void IOnRespawn() override {}
    void IOnStopMovingOn() override;
    void IOnStopMovingOff() override;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override { Touch(other); }
    void OnTriggerStay2D(Collider2D& other) override { Touch(other); }
    static void Reflect(TypeBuilder<SimpleFlyingEnemy>& t);

  private:
    void Touch(Collider2D& other);
    void Fly(float dt);
    void Die();

    Vec2 start_{};
    int maxHealth_ = 1;
    bool dead_ = false;
    bool hasHit_ = false;
    float lastHit_ = 0;
    Handle<HealthBarEnemyNew> healthBar_;
    Handle<Component> anim_;
    SimpleEnemyDeath death_;
};

}  // namespace ms
