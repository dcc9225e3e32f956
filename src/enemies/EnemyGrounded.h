#pragma once
// The stand-alone weapon enemy. Unlike the Enemy family it carries its own float health and
// one of six built-in weapons, and needs no attack components beside it:
//
//   Update      the patrol (wait waitingTurn at a wall, a ledge or a patrol limit, then
//               turn) and the attack on whatever the sensor sees, at most once per
//               attackRate seconds (or blindly every attackRate with attackOnStart).
//   LateUpdate  the motion: standing still while it sees the hero or is stunned, the direct
//               chase (straight through the air, not through the motor) once a chaser's
//               sensor has seen the hero (isChasing), the wait above a hidden hero, else the
//               patrol walk with gravity.
//
// Weapons: Melee hits a circle at meleePoint after meleeAttackCheckPlayer seconds; Fire plays
// "throw" and its clip's AnimFire event shoots rangeprojectile; Throw lobs _Grenade at
// once; FireProjectileObj hands the target to the SmartProjectileAttack on the object (the
// launcher keeps its own rate); Spawn plays "spawn" and its clip's AnimSpawn event makes a
// spawnObj, at most maxSpawnActive alive.
//
// A hit stuns for sockingTime; a Block's hit kills outright. Death plays "die" and is one of
// NORMAL (gone 1 s later), BLOWUP (DestroyEffect, gone at once) or FALLOUT (pops up, then
// drops through the level). Nothing moves or decides while the hero is not playing, and the
// stop-moving event freezes the enemy with its animation.
//
// Facing is the sign of the x scale, as for Enemy; _direction is the patrol and weapon
// direction and is taken from the facing on the first frame.
#include <cstdint>
#include <vector>

#include "core/ICanTakeDamage.h"
#include "core/IListener.h"
#include "enemies/Enemy.h"
#include "enemies/ILivingEnemy.h"
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/math/Vec2.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class Animator;
class CheckTargetHelper;
class Controller2D;
class HealthBarEnemyNew;
class Player;
class SmartProjectileAttack;

class EnemyGrounded : public Component, public ICanTakeDamage, public IListener, public ILivingEnemy {
    MS_COMPONENT(EnemyGrounded, Component)
  public:
    enum class WeaponsType : int32_t {
        None = 0,
        Melee = 1,
        Fire = 2,
        Throw = 3,
        FireProjectileObj = 4,
        Spawn = 5
    };

    static constexpr float kGroundSmoothing = 0.1f;  // seconds, patrol speed smoothing on the ground
    static constexpr float kAirSmoothing = 0.2f;     // seconds, in the air
    static constexpr float kFallOutGravity = 35;     // units/s^2 a FALLOUT body drops with
    static constexpr float kDestroyDelay = 1;        // seconds a NORMAL body stays
    static constexpr Vec2 kBlowUpOffset{0, 0.5f};    // the BLOWUP effect sits this far above the feet
    static constexpr float kHidingWaitHeight = 5;    // a flyer waits this high above a hidden hero
    static constexpr int kBulletsPooled = 3;  // copies of rangeprojectile each shooter adds to the pool

    float gravity = 35;  // units/s^2 down; 0 marks a flyer
    float moveSpeed = 3;
    float waitingTurn = 0.5f;
    bool isWaiting = false;
    float waitingTime = 0;
    float sockingTime = 0.5f;
    PrefabRef BonusItem;
    PrefabRef HurtEffect;
    PrefabRef DestroyEffect;
    bool isAllowChasingPlayer = false;
    bool isChasing = false;
    bool canBeFallDown = false;
    DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
    float health = 50;
    float currentHealth = 0;
    Vec2 healthBarOffset{0, 1.5f};
    Handle<HealthBarEnemyNew> healthBar;
    bool doPatrol = true;
    float localLimitLeft = 3;
    float localLimitRight = 3;
    float limitLeft = 0;
    float limitRight = 0;
    WeaponsType attackType = WeaponsType::None;
    bool attackOnStart = false;
    Handle<CheckTargetHelper> checkTargetHelper;
    float attackRate = 2;
    float attackRateCounter = 0;
    bool isDetectingPlayer = false;
    Handle<GameObject> meleePoint;
    float meleeAttackZone = 0.7f;
    float meleeAttackCheckPlayer = 0.1f;
    int meleeDamage = 20;
    Handle<GameObject> rangePoint;
    PrefabRef rangeprojectile;
    int bulletDamage = 50;
    float bulletSpeed = 10;
    float angleThrow = 60;
    float throwForce = 300;
    Handle<GameObject> throwPosition;
    PrefabRef _Grenade;
    Handle<GameObject> spawnPoint;
    PrefabRef spawnObj;
    int maxSpawnActive = 3;
    std::vector<Handle<GameObject>> activeSpawnedObj;
    float chaseSpeed = 3;
    float offsetPlayerY = 0.5f;
    float finishDistance = 0.5f;
    AudioClipRef soundRangAttack;
    AudioClipRef soundSpawnttack;
    AudioClipRef hurtSound;
    float hurtSoundVolume = 0.5f;
    AudioClipRef deadSound;
    float deadSoundVolume = 0.5f;
    bool isPlaying = false;
    bool isSocking = false;
    bool isDead = false;
    // Counted by the trace and the route checks while it lives.
    bool IsLivingEnemy() const override { return !isDead; }
    Vec2 velocity{0, 0};  // units per second, fed to the motor
    Vec2 _direction{0, 0};
    Handle<Controller2D> controller;
    Handle<Animator> animator;
    float velocityXSmoothing = 0;
    Vec2 pushForce{0, 0};
    float _directionFace = 1;
    bool isStop = false;
    bool detectToWaiting = false;
    Vec2 waitingAfterPlayerGoHidingZone{0, 0};
    Handle<SmartProjectileAttack> smartProjectileAttack;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;

    void IPlay() override {}
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override {}
    void IOnRespawn() override {}
    void IOnStopMovingOn() override;
    void IOnStopMovingOff() override;

    // Attacks `target` (may be null) with the weapon when the rate allows.
    void DoAttack(GameObject* target);
    void ThrowGrenade();
    // False, after dropping the spawned objects that are gone, while maxSpawnActive are alive.
    bool SpawnObject();
    void Flip();
    void Dead();
    void DestroyObject();
    bool isFacingRight() const;

    // Animation events (called by name from the weapon clips).
    void AnimFire();
    void AnimSpawn();

    static void Reflect(TypeBuilder<EnemyGrounded>& t);

  private:
    Player* Hero() const;
    bool HeroPlaying() const;
    bool Grounded() const;
    bool BlockedAhead() const;
    void Patrol();
    void Chase(const Player& hero, float dt);
    void MoveBy(Vec2 displacement);
    void Trigger(const char* name);
    Routine FaceLeftAfterFirstFrame();
    Routine MeleeAttack(float delay);
    Routine PushBack(float delay);
    void HitEvent();
};

}  // namespace ms

MS_ENUM_NAMES(ms::EnemyGrounded::WeaponsType, "None", "Melee", "Fire", "Throw", "FireProjectileObj", "Spawn")
