#pragma once
// A spider on its thread: it drops from its up point to its down point (the start position
// plus localUpPoint / localDownPoint), waits, climbs back and waits, drawing the thread
// from the up point to itself every frame. With Auto the cycle starts on its first frame and
// repeats for ever; with DetectPlayer it runs one cycle each time its sensor (looking right)
// sees the player while it is at rest, so it drops only on a player passing below.
//
// Progress along the thread grows by speedDown (speedUp) per second, so a drop lasts
// 1 / speedDown seconds however long the thread is. Each activation puts it back at the up
// point at rest.
//
// Health is float; at 0 or below it dies: it falls as a dynamic body (gravity scale 2,
// popping up at 5 units per second), the thread disappears, its collider goes off, the loot
// drops and the object is destroyed 1.5 s later.
#include <cstdint>

#include "core/ICanTakeDamage.h"
#include "enemies/ILivingEnemy.h"
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/math/Vec2.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class CheckTargetHelper;
class HealthBarEnemyNew;
class LineRenderer;

class EnemySpider : public Component, public ICanTakeDamage, public ILivingEnemy {
    MS_COMPONENT(EnemySpider, Component)
  public:
    // Counted by the trace and the route checks while it lives.
    bool IsLivingEnemy() const override { return !dead_; }
    enum class AttackType : int32_t { Auto = 0, DetectPlayer = 1 };
    static constexpr float kDeathGravityScale = 2;
    static constexpr float kDeathPop = 5;        // units per second up
    static constexpr float kDeathLinger = 1.5f;  // seconds until the body is gone

    AttackType attackType = AttackType::Auto;
    float speedDown = 1;  // thread lengths per second
    float speedUp = 0.5f;
    float waitAtBottom = 1;  // seconds
    float waitAtTop = 1;
    PrefabRef DestroyEffect;
    float health = 100;
    Vec2 healthBarOffset{0, 1};
    Vec2 localUpPoint{0, 0};
    Vec2 localDownPoint{0, -3};
    AudioClipRef soundAttack;
    AudioClipRef soundHit;
    AudioClipRef soundDie;
    Handle<LineRenderer> lineRenderer;      // the thread
    Handle<CheckTargetHelper> checkTarget;  // the one on this object when left empty

    bool isMoving() const { return moving_; }
    bool isDead() const { return dead_; }
    Vec2 upPoint() const { return upPoint_; }
    Vec2 downPoint() const { return downPoint_; }

    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<EnemySpider>& t);

  private:
    Routine MoveCo(bool repeat);
    Routine Travel(Vec2 from, Vec2 to, float speed);
    void Die();
    void DrawThread();

    Vec2 upPoint_{};
    Vec2 downPoint_{};
    float maxHealth_ = 1;
    bool moving_ = false;
    bool dead_ = false;
    Handle<HealthBarEnemyNew> healthBar_;
};

}  // namespace ms

MS_ENUM_NAMES(ms::EnemySpider::AttackType, "Auto", "DetectPlayer")
