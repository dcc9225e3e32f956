#pragma once
// The first boss, or (bossType SUPER_ENEMY) a strong ordinary enemy built the same way. It
// walks at the player while its sensor sees it, punches when the player is in reach, and
// runs the attacks its schedule (Boss1AttackOrder, the first one in the scene) picks:
//   Disappear        vanishes for 1 s (cannot be hurt) and shows up at a random disappear point
//   ThrowStone       speadBullet stones from attackPoint, aimed from the player's height +2 down
//   SpeedAttack      runs at Speed times its speed for speedAttackTime s, with a ghost trail
//   SuperAttack      attackTimes flames under the player, delayPerAttack s apart
//   FallingObjAttack a falling row over the player's head (below a low ceiling)
//   FlyingAttack     flies to a random fly point, waits, dives at the player
//   FlyingThrow      flies to a fly point and throws stones from there
//   FlyingSpreadBullet  flies to a fly point and fires a ring of bullets
//   TornadoAttack    TA_numberOfTornado tornado emitters at its feet
//   Boomerang        a boomerang out BA_distance ahead and back (a half sine of the swing)
// The strike frames of the animations call AnimMeleeAttack, AnimThrowAttack,
// AnimSpreadAttack, AnimTornatoAttack and AnimBoomerang; docs/bosses.md lists the
// animator parameters.
//
// While the player's skill A runs, the boss, its animation and its boomerang stand still.
// It cannot be hurt before Play, while disappearing or while preparing its dive. Its death
// either ends the level (FinishLevel: seven explosions, a white flash, GameFinish(1)) or
// leaves it dead in place (None: the item drop, deadFX 2 s later).
//
// Facing: right while its x scale is positive (the engine mirrors by scale).
#include <cstdint>
#include <random>
#include <vector>

#include "bosses/BossFinale.h"
#include "bosses/BossManager.h"
#include "core/ICanTakeDamage.h"
#include "core/IListener.h"
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/render/SpriteAsset.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Layers.h"

namespace ms {

class Animator;
class Boss1AttackOrder;
class CheckTargetHelper;
class Controller2D;
class GhostSprites;
class HealthBarEnemyNew;
class Player;
class SpriteRenderer;

class BOSS_1 : public BossManager, public ICanTakeDamage, public IListener {
    MS_COMPONENT(BOSS_1, BossManager)
  public:
    enum class BOSSTYPE : int32_t { BOSS = 0, SUPER_ENEMY = 1 };
    enum class PUNCHTYPE : int32_t { Auto = 0, OnlySpeedAttack = 1, None = 2 };
    enum class DEAD_BEHAIVIOR : int32_t { FinishLevel = 0, None = 1 };

    static constexpr float kShowUpTime = 1;
    static constexpr float kBlinkStep = 0.2f;
    static constexpr float kArrive = 0.1f;
    static constexpr float kLowCeilingMargin = 0.6f;

    // General.
    BOSSTYPE bossType = BOSSTYPE::BOSS;
    SpriteAsset bossIcon;
    DEAD_BEHAIVIOR deadBehavior = DEAD_BEHAIVIOR::FinishLevel;
    float speed = 1;
    int health = 500;
    int currentHealth = 500;
    Vec2 healthBarOffset{0, 1.5f};
    float gravity = 35;
    float _eqTime = 0.3f;
    float _eqSpeed = 60;
    float _eqSize = 1.5f;
    Handle<GameObject> centerPoint;  // this object when left empty
    PrefabRef deadFX;
    AudioClipRef showupSound;
    AudioClipRef attackSound;
    AudioClipRef deadSound;
    bool isDead = false;
    bool isPlaying = false;
    bool isPlayerInRange = false;
    Vec2 velocity;
    bool moving = false;
    float mulSpeed = 1;
    PrefabRef dieExplosionFX;
    Vec2 dieExplosionSize{2, 3};
    AudioClipRef dieExplosionSound;
    float blinking = 1.5f;
    Color whiteMaterial{1, 1, 1, 0.35f};  // the blink's tint
    Handle<SpriteRenderer> characterImage;

    // Melee.
    PUNCHTYPE punchType = PUNCHTYPE::Auto;
    float MA_rate = 2;
    float meleeDamageZone = 0.5f;
    int givePlayerDamage = 30;
    Handle<GameObject> MeleePoint;
    std::string animMeleeAttackTrigger = "meleeAttack";
    bool isMeleeAttacking = false;

    // Disappear.
    AudioClipRef disappearSound;
    Handle<GameObject> disappearPointGroup;
    bool disapearing = false;

    // Throw.
    bool useTrack = false;
    float ts_timeToLive = 6;
    PrefabRef Stone;
    Handle<GameObject> attackPoint;
    int speadBullet = 5;
    AudioClipRef throwSound;

    // Speed attack.
    AudioClipRef speedAttackSound;
    float speedAttackTime = 3;
    float Speed = 5;
    bool speedAttackUseGhostFX = true;
    Handle<GhostSprites> ghostSprite;  // the one on this object when left empty
    bool isAttackSpeed = false;

    // Super attack.
    bool useWaveAnimation = true;
    PrefabRef SuperAttackBullet;
    float delayPerAttack = 1.5f;
    int attackTimes = 5;
    AudioClipRef superAttackSound;
    bool isSuperAttacking = false;

    // Falling attack.
    int numberBulletFA = 4;
    float delayFA = 1;
    float speedFA = 30;
    float spaceFA = 2;
    float distancePlayerHeadFA = 5;
    AudioClipRef soundBPrepareFA;
    AudioClipRef soundAttackFA;
    PrefabRef fallingAttackBullet;
    LayerMask layerGround;
    bool isFallingObjectAttack = false;

    // Flying.
    Handle<GameObject> flyPointGroup;
    float fly_speed = 3;
    float waitingBeforeAttack = 1;
    float flyAttackSpeed = 5;
    int flyingAttackDamage = 30;
    PrefabRef FlyingAttackBeginFX;
    PrefabRef FlyingAttackEndFX;
    AudioClipRef soundFlyingAttackPrepare;
    AudioClipRef soundFlyingAttackExplosion;
    AudioClipRef airAttackSound;
    bool isFlyingAttackPrepare = false;
    PrefabRef spreadBullet;
    AudioClipRef spreadBulletAttackSound;
    bool isFlyingAttack = false;

    // Tornado.
    std::string TA_Trigger = "tornadoAttack";
    bool TA_twoDirection = true;
    int TA_damagePerBullet = 50;
    float TA_bulletSpeed = 5;
    PrefabRef TA_Tornado;
    AudioClipRef TA_sound;
    int TA_numberOfTornado = 1;
    float TA_timneDelayTornado = 1;
    bool TA_earthQuakeFX = true;
    bool isTornadoAttacking = false;
    bool TA_allowSpawn = false;

    // Boomerang.
    PrefabRef BA_bullet;
    Handle<GameObject> BA_startPoint;
    float BA_distance = 8;
    float BA_bulletSpeed = 3;
    AudioClipRef BA_soundBegin;
    AudioClipRef BA_soundEnd;
    bool isBoomerangeAttacking = false;
    bool allowThrowObject = false;

    // BossManager.
    void Play() override;
    int BossHealth() const override { return currentHealth; }
    int BossMaxHealth() const override { return health; }
    bool IsFighting() const override { return isPlaying && !isDead && bossType == BOSSTYPE::BOSS; }

    // Attack starters (the schedule calls them).
    void DisappearShowAction();
    void ThrowStoneCoAction();
    void SpeedAttackCoAction();
    void SuperAttackCoAction();
    void FallingObjectAttackCoAction();
    void FlyingAttackCoAction(bool throwStone, bool throwSpreadBullet);
    void TORNADOAttackCoAction();
    void BoomerangAttackCoAction();
    // Starts the attack of that kind (an Attacks value); false for None.
    bool StartAttack(int kind);

    // Animation events.
    void AnimMeleeAttack();
    void AnimThrowAttack();
    void AnimSpreadAttack();
    void AnimTornatoAttack();
    void AnimBoomerang();
    void FinishMeleeAttack() { isMeleeAttacking = false; }
    void DisableBoss();

    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;
    void SetMoving(bool move);
    bool isFacingRight() const;
    // Any attack but the punch is running.
    bool isBusy() const;
    // The attack of that kind is still running (the schedule waits on it).
    bool isAttackRunning() const;
    const std::vector<Vec2>& flyPoints() const { return flyPoints_; }
    const std::vector<Vec2>& disappearPoints() const { return disappearPoints_; }
    GameObject* boomerang() const { return boomerang_.Get(); }
    Vec2 diveTarget() const { return diveTarget_; }
    // Death explosions shown so far.
    int explosions() const { return explosions_; }

    void IPlay() override {}
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override;
    void IOnRespawn() override {}
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    static void Reflect(TypeBuilder<BOSS_1>& t);

  private:
    Routine PlayCo();
    Routine DisappearCo();
    Routine ThrowStoneCo();
    Routine SpeedAttackCo();
    Routine SuperAttackCo();
    Routine FallingObjectAttackCo();
    Routine FlyingAttackCo(bool throwStone, bool throwSpreadBullet);
    Routine FlyTo(Vec2 target, float flySpeed);
    Routine TornadoCo();
    Routine BoomerangCo();
    Routine StandStill(float seconds);
    Routine BlinkCo();
    void Die();
    BossFinale Finale() const;
    void FacePlayer();
    void Flip();
    bool PlayerSkillA() const;
    Player* ThePlayer() const;
    Vec2 Center() const;
    void Trigger(const std::string& name);
    void SetBool(const char* name, bool value);
    float RandomRange(float a, float b);
    static std::vector<Vec2> CollectPoints(GameObject* group);

    Handle<Controller2D> controller_;
    Handle<CheckTargetHelper> checkTarget_;
    Handle<Animator> anim_;
    Handle<Boss1AttackOrder> schedule_;
    Handle<HealthBarEnemyNew> floatingBar_;
    Handle<GameObject> boomerang_;
    Color ownTint_ = Color::White();
    std::vector<Vec2> flyPoints_;
    std::vector<Vec2> disappearPoints_;
    Vec2 diveTarget_;
    float velocityXSmoothing_ = 0;
    float lastPunch_ = -1000;
    bool walkAllowed_ = true;
    int explosions_ = 0;
    std::mt19937 random_;
};

}  // namespace ms

MS_ENUM_NAMES(ms::BOSS_1::BOSSTYPE, "BOSS", "SUPER_ENEMY")
MS_ENUM_NAMES(ms::BOSS_1::PUNCHTYPE, "Auto", "OnlySpeedAttack", "None")
MS_ENUM_NAMES(ms::BOSS_1::DEAD_BEHAIVIOR, "FinishLevel", "None")
