#pragma once
// The base of every enemy that walks, swims or flies with the character motor: its state
// and its one status effect, health with the floating bar, damage intake with hit and blood
// effects, the reaction to a hit, the three ways of dying, the start behaviours (burrowing
// up, parachuting, jumping up, eating), player detection with the delayed chase and the
// kamikaze rush, freeze, burn and shock, and the game's listener events.
//
// The base neither moves the enemy nor chooses attacks: the enemy families derive from it,
// feed `velocity` to the motor and call the attack components on the same object, whose
// handles the base keeps for them.
//
// Facing: an enemy faces right while its x scale is positive and left while it is
// negative (the engine mirrors by scale); TurnAround flips it.
//
// The state rule: while EATING, SetEnemyState changes the state only once the level is in
// play (GameManager state Playing); every state change here goes through it.
//
// Effects: at most one at a time. A new effect first resolves the current one (see
// Freeze/Burning/Shoking) and is then applied only if the enemy allows it. The end
// routines look at the effect when they end, not at which start began them, and a second
// start of the running effect is ignored, so it is never extended.
//
// The effect shows on the enemy's own sprites (its object and children) as a tint of their
// material: icy while frozen, glowing while burning, pale while shocked; white otherwise.
//
// Timings with the defaults: a freeze holds 4 s (timeFreeze - 1), a burn 1 s
// (timeBurn - 1), a shock 2 s (timeShocking); a burrowing spawn 1 s; a rush ends with the
// object destroyed 2 s after it starts.
//
// A family that overrides one of the two TakeDamage forms brings the other back into view
// (`using Enemy::TakeDamage;`), or callers of the other stop compiling.
//
// Damage is whole hit points: each hit and each frame's burn or shock damage is truncated
// toward zero (a 0.9 hit takes nothing), saturated to the int range (a kill-everything hit
// of 2^31 is just a very large hit), and health never wraps.
#include <cstdint>
#include <random>
#include <vector>

#include "core/ICanBurn.h"
#include "core/ICanFreeze.h"
#include "core/ICanShock.h"
#include "core/ICanTakeDamage.h"
#include "core/IListener.h"
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Reflect.h"

namespace ms {

class Animator;
class CheckTargetHelper;
class Controller2D;
class EnemyBomberAttack;
class EnemyCallMinion;
class EnemyMeleeAttack;
class EnemyRangeAttack;
class EnemyThrowAttack;
class HealthBarEnemyNew;
class ShakingHelper;

// RUN and HIT are part of the set the animation data knows but are never entered.
enum class ENEMYSTATE : int32_t { SPAWNING, IDLE, ATTACK, RUSHINTOPLAYER, WALK, RUN, HIT, DEATH, EATING };
// EXPLOSION is never set by the enemy code; as the effect at death it draws the death as an explosion.
enum class ENEMYEFFECT : int32_t { NONE, BURNING, FREEZE, SHOKING, EXPLOSION };
enum class STARTBEHAVIOR : int32_t { NONE, EATING, BURROWUP, PARACHUTE, JUMPUP };
enum class STARTACTION : int32_t { PATROL, AIMPLAYER, CHASING, STAND };
enum class DETECTPLAYER : int32_t { WalkAndCheckAttack, RunAndCheckAttack, RushIntoPlayer, Alarm };
enum class DISMISSDETECTPLAYER : int32_t { WalkAndPatrol, RunAndPatrol, Stand };
enum class HITBEHAVIOR : int32_t { ChasePlayer, NONE, CANKNOCKBACK, ACTIVE_SHIELD };
enum class DIEBEHAVIOR : int32_t { NORMAL, BLOWUP, FALLOUT };
enum class PLAYERDIEBEHAVIOR : int32_t { IDLE, EATING };
enum class ENEMYTYPE : int32_t { ONGROUND, INWATER, FLY };
enum class ATTACKTYPE : int32_t { RANGE, MELEE, THROW, CALLMINION, BOMBER, NONE };
enum class BulletFeature : int32_t { Normal, Explosion, Shocking };

class Enemy : public Component,
              public ICanTakeDamage,
              public IListener,
              public ICanFreeze,
              public ICanBurn,
              public ICanShock {
    MS_COMPONENT(Enemy, Component)
  public:
    static constexpr float kRushLifetime = 2;       // seconds from the start of a rush to the object's end
    static constexpr Vec2 kRushAimOffset{0, 0.5f};  // above the player's feet
    static constexpr Vec2 kFallOutPop{0, 8};        // units per second up when a FALLOUT death starts
    static constexpr float kWaterProbeRadius = 0.1f;
    static constexpr float kWaterTopMargin = 1;  // an INWATER enemy keeps this far below the surface
    static constexpr float kMinDirection = 1e-5f;
    static constexpr Color kFreezeTint{0.55f, 0.8f, 1, 1};
    static constexpr Color kBurnTint{1, 0.55f, 0.3f, 1};
    static constexpr Color kShockTint{1, 1, 0.6f, 1};

    STARTACTION startAction = STARTACTION::PATROL;
    STARTBEHAVIOR startBehavior = STARTBEHAVIOR::NONE;
    ATTACKTYPE attackType = ATTACKTYPE::RANGE;
    DETECTPLAYER detectPlayerAct = DETECTPLAYER::WalkAndCheckAttack;
    DISMISSDETECTPLAYER dismissDetectPlayerAct = DISMISSDETECTPLAYER::WalkAndPatrol;
    HITBEHAVIOR hitBehavior = HITBEHAVIOR::ChasePlayer;
    DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
    PLAYERDIEBEHAVIOR playerDieBehavior = PLAYERDIEBEHAVIOR::IDLE;
    bool useFlipToLookAtPlayer = true;
    float spawnDelay = 1;  // seconds of a BURROWUP spawn
    ENEMYTYPE enemyType = ENEMYTYPE::ONGROUND;
    Handle<Animator> anim;  // the one on this object when left empty
    int health = 100;
    float gravity = 35;  // units/s^2 down; 0 for FLY
    float walkSpeed = 3;
    float runSpeed = 5;
    float jumpShowUpForce = 10;
    Vec2 rushIntoPlayerPoint{0, 0};
    Handle<GameObject> shieldObj;
    bool onlyMoveWhenGrounded = false;
    float delayAttackWhenDetectPlayer = 0.5f;
    Handle<CheckTargetHelper> checkTarget;
    float dismissPlayerDistance = 10;
    float dismissPlayerWhenStandSecond = 5;
    float countingStanding = 0;
    bool isPlayerDetected = false;
    Handle<GameObject> warningIconDetectPlayer;
    Vec2 chasingOffset{1.2f, 1};
    Handle<EnemyRangeAttack> rangeAttack;
    Handle<EnemyMeleeAttack> meleeAttack;
    Handle<EnemyBomberAttack> bomberAttack;
    Handle<EnemyThrowAttack> throwAttack;
    Handle<EnemyCallMinion> callMinion;
    float rushIntoPlayerSpeed = 10;
    Vec2 rushIntoPlayerDirection{0, 0};
    LayerMask waterLayer;
    float waterLimitUp = 0;
    float sockingTime = 0.5f;
    bool canBeFallDown = false;
    PrefabRef dieFX;
    PrefabRef hitFX;
    PrefabRef bloodPuddleFX;
    std::vector<PrefabRef> explosionFX;
    Vec2 randomHitPoint{0.2f, 0.2f};
    Vec2 randomBloodPuddlePoint{0.5f, 0.25f};
    float waitingTurn = 0.5f;
    float patrolLimitLeft = 2;
    float patrolLimitRight = 3;
    bool isWaiting = false;
    float waitingTime = 0;
    float _patrolLimitLeft = 0;
    float _patrolLimitRight = 0;
    float parachuteSpeedPercent = 0.2f;
    Handle<GameObject> parachuteObj;
    ENEMYSTATE enemyState = ENEMYSTATE::SPAWNING;
    ENEMYEFFECT enemyEffect = ENEMYEFFECT::NONE;
    Vec2 healthBarOffset{0, 1.5f};
    bool canBeFreeze = true;
    float timeFreeze = 5;
    PrefabRef dieFrozenFX;
    bool canBeBurn = true;
    float timeBurn = 2;
    float damageBurningPerFrame = 0;
    bool canBeShock = true;
    float timeShocking = 2;
    float damageShockingPerFrame = 0;
    std::vector<AudioClipRef> soundDetectPlayer;
    std::vector<AudioClipRef> soundHit;
    std::vector<AudioClipRef> soundDie;
    std::vector<AudioClipRef> soundDieBlow;
    std::vector<AudioClipRef> soundSpawn;
    AudioClipRef soundRushToPlayerAttack;
    int currentHealth = 0;
    Vec2 hitPos;
    Vec2 knockBackForce;
    bool isPlaying = false;
    bool isDead = false;
    bool isStopping = false;
    Handle<HealthBarEnemyNew> healthBar;
    Handle<ShakingHelper> shakingHelper;
    float moveSpeed = 0;
    bool allowLookAtPlayer = false;
    Handle<Controller2D> controller;
    Vec2 velocity{0, 0};  // what the family feeds the motor, units per second
    float velocityXSmoothing = 0;

    // Lifecycle hooks the families extend (calling these first).
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override {}

    // Starts the detection delay of `delayChase` seconds (ignored while the player is
    // detected); at its end the enemy walks, or rushes with RushIntoPlayer.
    virtual void DetectPlayer(float delayChase);
    virtual void DismissDetectPlayer();
    virtual void Parachute(bool openParachute) {}
    virtual void Hit();
    virtual void KnockBack(Vec2 force) {}
    virtual void Die();

    // The contract's entry: `damage` hit points with the enemy's own position as the hit.
    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;
    // The full intake.
    virtual void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec2 hitPosition,
                            BulletFeature bulletType);
    virtual void EatingPlayer();

    void IPlay() override {}
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override;
    void IOnRespawn() override;
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}

    void Freeze(GameObject* instigator) override;
    void Burning(float damage, GameObject* instigator) override;
    void Shoking(float damage, GameObject* instigator) override;

    bool isFacingRight() const;
    void TurnAround();
    void SetEnemyState(ENEMYSTATE state);
    void SetEnemyEffect(ENEMYEFFECT effect) { enemyEffect = effect; }
    void AnimSetTrigger(const std::string& name);
    void AnimSetBool(const std::string& name, bool value);
    void AnimSetFloat(const std::string& name, float value);
    void FinishSpawning();
    void LookAtPlayer() { allowLookAtPlayer = true; }
    void CheckDamagePerFrame(float damage);
    void UnFreeze();
    void BurnOut();
    void UnShock();

    // Shows a copy of a pooled effect at a point (nothing for an unset template).
    static void SpawnPooled(const PrefabRef& effect, Vec2 at);
    // The loot drop on `object`, if it carries one, drops its loot.
    static void SpawnLoot(GameObject& object);
    // Facing is the x scale here, and a bar that flipped on every turn would drain from the
    // other end: the bar keeps a positive x scale whichever way its owner faces.
    static void KeepBarUnmirrored(HealthBarEnemyNew* bar);
    // Moves `body` by `displacement` through its motor, so walls and ground stop it, or
    // straight when it has none.
    static void MoveThrough(Controller2D* motor, Component& body, Vec2 displacement);

    // The scene's player position; false (and `at` untouched) when there is no player.
    bool PlayerPosition(Vec2& at) const;
    // Whether the level is in play (GameManager state Playing).
    static bool LevelPlaying();

    static void Reflect(TypeBuilder<Enemy>& t);

  protected:
    std::mt19937& random() { return random_; }
    // A random float in [-x, x] and an int in [a, b], both ends included.
    float RandomSpread(float x);
    int RandomInt(int a, int b);
    void ShowWarningIcon(bool show);

  private:
    Routine DetectPlayerCo(float delayChase);
    Routine FreezeCo();
    Routine BurnCo();
    Routine ShockCo();
    void StartRush();
    void LoseHealth(float damage);
    void ExplodeNow();
    void DrawExplodingDeath();
    void FindWaterTop();
    // Ends the current effect to make room for `incoming`; false when `incoming` is the one
    // running (a second start is ignored).
    bool ResolveEffectFor(ENEMYEFFECT incoming);
    // Tints the sprites for the current effect when it changed since the last frame.
    void ShowEffect();
    void ApplyFreeze();
    void ApplyBurning(float damage);
    void ApplyShock(float damage);

    bool explosiveHit_ = false;
    ENEMYEFFECT shownEffect_ = ENEMYEFFECT::NONE;
    std::mt19937 random_;
};

}  // namespace ms

MS_ENUM_NAMES(ms::ENEMYSTATE, "SPAWNING", "IDLE", "ATTACK", "RUSHINTOPLAYER", "WALK", "RUN", "HIT", "DEATH",
              "EATING")
MS_ENUM_NAMES(ms::ENEMYEFFECT, "NONE", "BURNING", "FREEZE", "SHOKING", "EXPLOSION")
MS_ENUM_NAMES(ms::STARTBEHAVIOR, "NONE", "EATING", "BURROWUP", "PARACHUTE", "JUMPUP")
MS_ENUM_NAMES(ms::STARTACTION, "PATROL", "AIMPLAYER", "CHASING", "STAND")
MS_ENUM_NAMES(ms::DETECTPLAYER, "WalkAndCheckAttack", "RunAndCheckAttack", "RushIntoPlayer", "Alarm")
MS_ENUM_NAMES(ms::DISMISSDETECTPLAYER, "WalkAndPatrol", "RunAndPatrol", "Stand")
MS_ENUM_NAMES(ms::HITBEHAVIOR, "ChasePlayer", "NONE", "CANKNOCKBACK", "ACTIVE_SHIELD")
MS_ENUM_NAMES(ms::DIEBEHAVIOR, "NORMAL", "BLOWUP", "FALLOUT")
MS_ENUM_NAMES(ms::PLAYERDIEBEHAVIOR, "IDLE", "EATING")
MS_ENUM_NAMES(ms::ENEMYTYPE, "ONGROUND", "INWATER", "FLY")
MS_ENUM_NAMES(ms::ATTACKTYPE, "RANGE", "MELEE", "THROW", "CALLMINION", "BOMBER", "NONE")
MS_ENUM_NAMES(ms::BulletFeature, "Normal", "Explosion", "Shocking")
