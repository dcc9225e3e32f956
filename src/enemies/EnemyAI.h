#pragma once
// The patrolling shooter, and the base of the bird, the slime and the snail: it walks left
// and right between two limits around where it was placed, waits before each turn (at a
// wall, a ledge or a limit), and with isUseProjectile shoots whatever its look-ahead line
// meets. It counts hits (HitToKill), loses health (HealthAmount) or ignores every hit
// (Immortal); a hit stuns it for kPushBackTime without moving it.
//
// Two steps a frame: Update decides (turns, shots), LateUpdate moves (smoothing, gravity,
// the motor). A shot runs from the "shoot" trigger to the clip's AnimShoot event and ends
// kShotTime later; until then the enemy stands, and a turn that comes due waits for it.
//
// Facing is the sign of the x scale; the sprites face left when it is positive, as the
// walk starts to the left (_direction (-1, 0)) with the scale as placed.
//
// A grenade kills any of them at once, a Block (a crate dropped or kicked into it) too.
#include <cstdint>

#include "core/ICanTakeDamage.h"
#include "core/IListener.h"
#include "enemies/Enemy.h"
#include "enemies/ILivingEnemy.h"
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/math/Vec2.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Reflect.h"

namespace ms {

class Animator;
class Controller2D;
class Player;

class EnemyAI : public Component, public ICanTakeDamage, public IListener, public ILivingEnemy {
    MS_COMPONENT(EnemyAI, Component)
  public:
    enum class HealthType : int32_t { HitToKill = 0, HealthAmount = 1, Immortal = 2 };

    static constexpr float kGroundSmoothing = 0.1f;  // seconds, speed smoothing on the ground
    static constexpr float kAirSmoothing = 0.2f;     // seconds, in the air
    static constexpr float kShotTime = 1;            // seconds from the shot to walking again
    static constexpr float kPushBackTime = 0.35f;    // seconds a hit stuns
    static constexpr Vec2 kEyeOffset{0, 0.5f};       // the look-ahead line starts this far above the feet

    Handle<Animator> animBase;  // the one on this object when left empty
    DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
    float gravity = 35;
    bool pushEnemyBack = true;  // kept for the level data; a hit never moves the body
    Vec2 pushForce{0, 0};
    float moveSpeed = 3;
    bool ignoreCheckGroundAhead = false;
    PrefabRef DestroyEffect;
    bool moveFastWhenDetectPlayer = false;
    float moveFastMultiple = 2;
    float movingDetectPlayerDistance = 5;
    LayerMask detectLayer;
    bool usePatrol = false;  // kept for the level data; the limits always apply
    float waitingBeforeChangeDirection = 1;
    float patrolLimitLeft = 2;
    float patrolLimitRight = 3;
    float _patrolLimitLeft = 0;
    float _patrolLimitRight = 0;
    HealthType healthType = HealthType::HitToKill;
    int maxHitToKill = 1;
    int currentHitLeft = 0;
    float health = 100;
    float currentHealth = 0;
    int pointToGivePlayer = 100;
    PrefabRef HurtEffect;
    AudioClipRef hurtSound;
    float hurtSoundVolume = 0.5f;
    AudioClipRef deadSound;
    float deadSoundVolume = 0.5f;
    bool isUseProjectile = false;
    Handle<GameObject> PointSpawn;
    PrefabRef projectile;
    AudioClipRef fireSound;
    float fireRate = 1;
    float _fireIn = 0;
    bool isPlaying = true;
    bool isSocking = false;
    bool isDead = false;
    Vec2 velocity{0, 0};
    Vec2 _direction{-1, 0};
    Handle<Controller2D> controller;
    float velocityXSmoothing = 0;
    bool isAttacking = false;
    bool allowMoving = true;

    // ICanTakeDamage.
    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    virtual void HitEvent();
    virtual void Dead();
    virtual void OnRespawn() {}

    void SetForce(float x, float y) { velocity = {x, y}; }
    void AnimShoot();
    void FinishShooting();
    void ChangeDirection();
    Routine PushBack(float delay);

    // Whether the look-ahead line meets something on detectLayer.
    bool isDetectPlayerAHead();

    bool IsLivingEnemy() const override { return !isDead; }

    void IPlay() override {}
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override {}
    void IOnRespawn() override { OnRespawn(); }
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}

    static void Reflect(TypeBuilder<EnemyAI>& t);

  protected:
    Player* Hero() const;
    // The hero's skill A holds every living enemy still.
    bool HeldBySkill() const;
    void AnimTrigger(const std::string& name);
    void AnimBool(const std::string& name, bool value);
    void MoveBy(Vec2 displacement);
    void SetMotorCollisions(bool on);
    // A turn is due: at a wall ahead, a ledge ahead or past a patrol limit.
    bool TurnDue();
    void BeginTurn();

    Vec2 startPosition_;
    Vec2 startScale_;
    bool deathDone_ = false;  // Dead() ran
};

}  // namespace ms

MS_ENUM_NAMES(ms::EnemyAI::HealthType, "HitToKill", "HealthAmount", "Immortal")
