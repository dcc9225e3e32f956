#pragma once
// The player character: running with damped acceleration, gravity and a jump whose height
// depends on how long the button is held, extra jumps in the air, dropping through one-way
// platforms, the heavy landing after a long fall, the automatic run of runner levels and of
// the finish run-out, and the hand-over to the follow camera every frame. Its box is moved
// by the Controller2D on the same object; input reaches it only through its public
// operations.
//
// Player is the hero's reflected front: every field the data, the levels, the animation
// events, the trace and the tests know by name lives here, and so does every operation
// they call. The movement core (run, jump, gravity, the per-frame velocity and the motor's
// move) is this class's own (Player.cpp); the rest is done by parts it owns by value, each
// reaching the hero's fields and motor through a reference to it:
//   PlayerDash   the dash, its layer, its wall stop and its damage line (PlayerDash.h)
//   PlayerWall   the wall check, the wall slide and the wall jumps (PlayerWall.h)
//   PlayerLife   health, shield, knockback, blinking, death and respawn (PlayerLife.h)
//   PlayerSkills god mode, speed boost, teleport, triple darts, skill A/B, hiding
//                (PlayerSkills.h)
// The parts' timed routines are routines of this component, so they stop when its object
// goes inactive; the parts only provide their bodies. The trigger area and the head check
// are in PlayerContacts.cpp, the attack entry points in PlayerAttacks.cpp.
//
// Frame order: Update computes velocity and the animation parameters; LateUpdate runs the
// dash step, the wall check, the level walls and death line, moves the motor, then calls
// CameraFollow::DoFollowPlayer so the camera sees this frame's position. Both are skipped
// entirely while frozen, in skill A or hiding.
//
// Units: world units and seconds; velocity in units per second (the world has no depth,
// so the velocity has no z). With the defaults gravity is -37.5, a full jump leaves the
// ground at 15 and rises 3 units in 0.4 s, a released jump is capped at about 8.66
// (height 1). At 60 frames per second the integration loses about g x dt x T / 2 of
// height: a full jump peaks at 2.875, a tap at about 0.93.
//
// The counter of air jumps is 0 on every grounded frame and after a wall jump, and
// refilled (numberOfJumpMax) by a ground jump, the end of a dash and a spring push: with
// numberOfJumpMax N there are N - 1 air jumps after a ground jump, a dash or a spring,
// none after walking off a ledge or a wall jump.
#include <string>
#include <vector>

#include "core/ICanTakeDamage.h"
#include "core/ILevelPlayer.h"
#include "core/IListener.h"
#include "core/IPlayer.h"
#include "core/IPlayerAbilities.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/Prefab.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/physics/Physics2D.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Reflect.h"
#include "player/PlayerDash.h"
#include "player/PlayerLife.h"
#include "player/PlayerSkills.h"
#include "player/PlayerWall.h"

namespace ms {

class Animator;
class CameraFollow;
class Collider2D;
class Controller2D;
class GhostSprites;
class RangeAttack;
class SpriteRenderer;
struct Collision2D;

class Player : public Component,
               public ICanTakeDamage,
               public IListener,
               public IPlayer,
               public IPlayerAbilities,
               public ILevelPlayer {
    MS_COMPONENT(Player, Component)
  public:
    enum class DoggeType : int32_t { OverObject = 0, HitObject = 1 };
    enum class GodType : int32_t { Blinking = 0, FX = 1 };
    enum class GodObstacles : int32_t { Through = 0, GetKill = 1 };

    static constexpr float kDoggeMinPower = 5;       // energy a dash needs
    static constexpr float kWallProbeLength = 0.5f;  // reach of the wall-check rays
    static constexpr float kShieldFront = 0.2f;      // an instigator beyond this is "in front"
    static constexpr float kRespawnBlink = 1.5f;     // grace time after a respawn, seconds
    static constexpr float kCheckpointRay = 100;     // reach of the ray under a checkpoint
    static constexpr float kHeadRay = 0.5f;          // reach of the head check's rays
    static constexpr float kTeleportFade = 3;        // alpha per second of the teleport fades
    static constexpr float kSkillAHold = 0.5f;       // skill A pose before the dimmer fades out
    static constexpr float kSkillADimmer = 0.5f;     // fade time of the skill A dimmer

    // ---- Tuning (reflected, set in data) ----------------------------------------------------
    // The order of the reflected fields is Reflect's (Player.cpp), not this one.

    int ID = 1;
    Handle<GameObject> centerPoint;

    // Run and jump.
    float moveSpeed = 3;
    float accelerationTimeAirborne = 0.2f;
    float accelerationTimeGrounded = 0.1f;
    float maxJumpHeight = 3;
    float minJumpHeight = 1;
    float timeToJumpApex = 0.4f;
    int numberOfJumpMax = 1;
    // The two jump assists of the settings (GlobalValue::assistCoyoteTime and
    // assistJumpBuffer), each off unless the player switches it on; off, the jump is exactly
    // the rules above. Coyote time: for this long after walking off a ledge a jump still
    // leaves from the ground. Jump buffer: a jump pressed this long before landing (with no
    // air jump left to spend) is made on the landing frame, short if released by then.
    float coyoteTime = 0.1f;
    float jumpBufferTime = 0.1f;
    PrefabRef JumpEffect;
    PrefabRef landingFX;
    std::vector<AudioClipRef> jumpSound;
    float jumpSoundVolume = 0.5f;
    AudioClipRef landSound;
    float landSoundVolume = 0.5f;

    // The heavy landing after a long fall, and the screen shake it shares with dash hits.
    bool fb_useFallingDown = true;
    float fd_TimeToActive = 1;
    float fd_timeIdle = 1;
    AudioClipRef fb_sound;
    float _eqTime = 0.1f;
    float _eqSpeed = 60;
    float _eqSize = 1;

    // Wall slide and wall jump (PlayerWall).
    bool allowSlideWall = false;
    bool wallSlideJumpUp = false;
    Vec2 wallJumpClimb;
    Vec2 wallJumpOff;
    Vec2 wallLeap;
    LayerMask wallLayer;
    float wallSlideSpeedHold = 0.15f;
    float wallSlideSpeedNoHold = 0.5f;
    float wallSlideSpeedLookOtherSide = 0.3f;
    float wallStickTime = 0.25f;
    Handle<GameObject> checkWallUp;
    Handle<GameObject> checkWallDown;
    AudioClipRef wallSlideSound;
    float wallSlideSoundVolume = 0.5f;

    // Life and damage (PlayerLife).
    int maxHealth = 3;
    PrefabRef HurtEffect;
    PrefabRef respawnFX;
    float rateGetDmg = 0.5f;  // the blinking grace time after a surviving hit
    float knockbackForce = 10;
    AudioClipRef respawnSound;
    std::vector<AudioClipRef> hurtSound;
    std::vector<AudioClipRef> deadSound;
    float hurtSoundVolume = 0.5f;
    float deadSoundVolume = 0.5f;
    PrefabRef blockHitFx;
    Handle<GameObject> blockHitFxPos;
    AudioClipRef blockSound;
    Handle<SpriteRenderer> imageCharacterSprite;  // the body sprite: blinking, fades
    Color godBlinkColor{0.2f, 0.2f, 0.2f, 1};     // the tint of every blink

    // Attacks (PlayerAttacks.cpp).
    bool allowMeleeAttack = false;
    bool allowRangeAttack = false;
    std::vector<AudioClipRef> meleeVocalSound;
    std::vector<AudioClipRef> rangeVocalSound;
    float meleeVocalSoundVolume = 0.8f;
    float rangeVocalSoundVolume = 0.8f;

    // God mode and the skills (PlayerSkills).
    GodObstacles godObstacles = GodObstacles::Through;
    float godDamageRate = 0.5f;
    AudioClipRef godSoundKeep;
    GodType godEffectType = GodType::Blinking;
    float godTimer = 7;
    int godmodeDamage = 50;
    PrefabRef skillAProjectile;
    int skillADamage = 100;
    float skillAProjectileSpeed = 10;
    float skillADelay = 1;
    float skillADuration = 2;
    AudioClipRef skillASoundBegin;
    AudioClipRef skillASoundAction;
    PrefabRef skillHideObject;
    float skillHideTimer = 10;
    AudioClipRef skillHideSound;

    // The dash (PlayerDash).
    bool useDoggeGhostFX = true;
    bool unlimitedDogge = true;
    bool doggeCanMakeDamage = true;
    int doggeDamage = 100;
    LayerMask doggeTargetLayer;
    float speedDogge = 20;
    float timeDogge = 0.35f;
    float doggeConsume = 10;  // energy per second of dashing unless unlimitedDogge
    AudioClipRef soundDogge;
    float doggePowerBar = 100;  // the energy at the start; dashes spend it, nothing refills it
    DoggeType doggeType = DoggeType::OverObject;
    LayerMask doggeHitLayer;  // the motor's mask during a dash
    bool playEarthQuakeOnHitDogge = true;

    // ---- Run-time state that other code and the tests read (reflected) ---------------------

    Handle<Controller2D> controller;  // found in Awake
    Handle<Animator> anim;            // found in Awake
    LayerMask _collisionMaskStore;    // the motor's own mask, kept for the end of a dash
    Handle<AudioSource> soundFx;      // the wall slide loop, made on the first frame
    float gravity = 0;                // computed on the first frame; negative
    float maxJumpVelocity = 0;
    float minJumpVelocity = 0;
    Vec2 velocity;
    Vec2 input;  // x -1, 0 or 1; y -1 while "down" was asked for
    bool isFacingRight = true;
    int numberOfJumpLeft = 0;
    bool forceRunning = false;
    bool forceStannding = false;
    bool isDead = false;
    bool wallSliding = false;
    bool allowCheckWall = true;
    bool isBlinking = false;
    bool isUsingShield = false;
    bool isHoldNormalBullet = false;
    bool GodMode = false;
    float mulSpeedc = 1;
    Vec2 doggeDirection;  // its y is always 0
    float lastPosX = 0;   // last frame's x: the dash's damage line starts there
    bool isSkillAWorking = false;
    bool isSkillHidingWorking = false;
    Handle<GameObject> hidingObjTemp;  // the hiding skill's stone while it stands

    // Properties.
    int Health() const override { return health_; }
    int MaxHealth() const override { return maxHealth; }
    bool isGrounded() const;
    bool allowMoving() const { return allowMoving_; }
    void SetAllowMoving(bool allow) { allowMoving_ = allow; }
    GhostSprites* ghostSprite() const;
    bool isDogging() const { return isDogging_; }
    bool isFrozen() const { return isFrozen_; }
    bool isPlaying() const { return isPlaying_; }
    bool isFinish() const { return isFinish_; }

    // Movement operations (the controls call them).
    void MoveLeft();
    void MoveRight();
    void StopMove();
    void FallDown();
    void Jump();
    void JumpOff();
    void Dogge(bool /*isDoublePress*/) { dash_.Start(); }
    void StopDogge() { dash_.Stop(); }
    void ForceStanding(float delay);
    void PausePlayer(bool pause);
    void Frozen(bool is_enable) override;
    void SetForce(Vec2 force, bool springPush);
    void AddForce(Vec2 force);
    void Flip();
    void ResetAnimation();
    // Wall checks resume (scheduled after wall jumps and unsticking).
    void AllowCheckWall() { wall_.AllowCheck(); }

    // Damage, death and respawn, and the game events. `force` is not used: the hero's
    // knockback depends only on which side the instigator stands.
    void TakeDamage(int damage, Vec2, GameObject* instigator, Vec2 hitPoint) override {
        life_.TakeDamage(damage, instigator, hitPoint);
    }
    void Kill() override { life_.Kill(); }
    void RespawnAt(Vec2 position) override { life_.RespawnAt(position); }
    void GameFinish() override;
    // What the camera reads of the hero.
    bool FocusBounds(Vec2& min, Vec2& max) const override;
    float MoveInputX() const override;
    bool IsGrounded() const override { return isGrounded(); }
    Vec2 SteeringInput() const override { return input; }
    bool IsFacingRight() const override { return isFacingRight; }

    // What the level objects ask of the hero.
    void GiveHealth(int hearthToGive, GameObject*) override { life_.GiveHealth(hearthToGive); }
    void SetTripleDarts() override { skills_.SetTripleDarts(); }
    void SpeedBoost(float Xspeed, float time, bool allowEffect) override {
        skills_.SpeedBoost(Xspeed, time, allowEffect);
    }
    void InitGodmode() override { skills_.InitGodmode(); }
    bool IsGodMode() const override { return GodMode; }
    void Teleport(GameObject& newPos, float timer) override { skills_.Teleport(newPos, timer); }
    void SkillHidingEnd() override { skills_.SkillHidingEnd(); }

    // The timed skills and the shield. BeginSkillA and BeginSkillHide refuse (false) while
    // either skill runs or the shield is up.
    bool BeginSkillA() override { return skills_.BeginSkillA(); }
    // Fires the skill A shot; called by the skill animation at its release frame.
    void AnimSkillActionA() { skills_.AnimSkillActionA(); }
    bool BeginSkillB() override { return skills_.BeginSkillB(); }
    bool BeginSkillHide() override { return skills_.BeginSkillHide(); }
    void HidingOff() override { skills_.HidingOff(); }
    void UseShield(bool use) { isUsingShield = use; }

    // Bumps what is overhead: three rays of kHeadRay units straight up from the left end,
    // the middle and the right end of the top of the hero's box, against the layer
    // "Platform"; a Block that is ready and has hits left is hit, a BrokenTreasure opened.
    // Run every frame the motor reports a ceiling.
    void CheckBlock();

    // The attack entry points the controls call; they gate the attack on the hero's state
    // and drive the animation (PlayerAttacks.cpp).
    void MeleeAttack() override;
    void RangeAttack(bool power) override;
    void HoldingNormalBullet(bool holdNormal);
    void IPlay() override;
    void ISuccess() override;
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override;
    void IOnRespawn() override;
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    // The timed overlays' routines stop with the object (the hiding skill deactivates it):
    // whatever they would have undone at their end is undone here.
    void OnDisable() override;
    // The hero's box is its trigger area: the pickups, checkpoints, kill zones and scripted
    // zones it meets are answered here, only while playing. A pickup with a solid collider
    // on a physics body reports a collision instead, treated as staying.
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnCollisionStay2D(const Collision2D& collision) override;
    // The rules of the trigger area for an object the playing hero enters or stays in:
    // entering calls its TriggerEvent.OnContactPlayer and ScrollItem.Collect, stores the
    // respawn point of a "Checkpoint" (the ground up to kCheckpointRay below it, over a pit
    // its own position) and ends the run in a "DeadZone"; entering and staying collect its
    // ItemType. Public for PlayerContactRelay, which answers for zones whose rules sit on
    // another object.
    void ContactEnter(GameObject& other);
    void ContactStay(GameObject& other);
    static void Reflect(TypeBuilder<Player>& t);

  private:
    friend class PlayerDash;
    friend class PlayerLife;
    friend class PlayerSkills;
    friend class PlayerWall;

    bool UpdatesPaused() const { return isFrozen_ || isSkillAWorking || isSkillHidingWorking; }
    void GroundBookkeeping();
    void GroundJump();
    void HeavyLanding();
    Routine ForceStandingCo(float delay);

    // Small pieces the parts share.
    static void PlaySound(const AudioClipRef& clip, float volume);
    static void PlaySound(const std::vector<AudioClipRef>& clips, float volume);
    // A screen shake of `time` seconds (the heavy landing, dash hits).
    void ShakeCamera(float time, float speed, float size);
    void SpawnEffect(const PrefabRef& effect, Vec2 position);
    void SetSpriteColor(Color c);
    void SetGhostTrail(bool on);

    CameraFollow* Camera() const;
    // The death line and walls: the follow camera's live limits.
    bool CameraLimits(Vec2& min, Vec2& max) const;
    bool PlayingState() const;
    bool FinishState() const;
    // Wrappers for the name table (one argument at most).
    void DoggeByName(bool isDoublePress) { Dogge(isDoublePress); }
    void ForceStandingByName(float delay) { ForceStanding(delay); }
    void PausePlayerByName(bool pause) { PausePlayer(pause); }
    void FrozenByName(bool on) { Frozen(on); }
    void UseShieldByName(bool use) { UseShield(use); }
    void BeginSkillAByName() { BeginSkillA(); }
    void BeginSkillBByName() { BeginSkillB(); }
    void BeginSkillHideByName() { BeginSkillHide(); }

    // ---- Run-time state nothing outside the hero reads ---------------------------------------

    // Reflected (the trace and the data know them by name).
    int health_ = 0;  // "Health"
    bool isPlaying_ = false;
    bool isFinish_ = false;
    bool allowMoving_ = true;
    bool isFrozen_ = false;
    bool isDogging_ = false;
    Handle<GhostSprites> ghostSprite_;   // found in Awake
    Handle<Component> rangeAttack;       // found on the first frame
    Handle<Component> meleeAttack;       // found on the first frame
    Handle<AudioSource> godAudioSource;  // the god mode loop, made on the first frame
    float velocityXSmoothing = 0;
    bool isPlayedLandSound = false;
    float fd_timeCounter = 0;  // seconds of falling, for the heavy landing
    int wallDirX = 0;
    float timeToWallUnstick = 0;
    bool firstContactWall = true;
    bool allowGrapNextWall = false;
    bool isSlidingStickWall = false;
    float lastGodDamage = 0;
    float XXspeed = 0;  // the latest speed boost's factor and seconds
    float XXtime = 0;

    // Not reflected.
    RoutineHandle ForceStandingCoDo;
    float airTime_ = 0;       // seconds since the feet last touched ground
    bool walkedOff_ = false;  // in the air without having jumped: coyote time may apply
    float jumpBuffered_ = 0;  // seconds a buffered jump is still kept; 0 for none
    bool jumpHeld_ = false;   // between Jump and JumpOff

    // The parts; each holds a reference back to this component.
    PlayerDash dash_{*this};
    PlayerWall wall_{*this};
    PlayerLife life_{*this};
    PlayerSkills skills_{*this};
};

}  // namespace ms

MS_ENUM_NAMES(ms::Player::DoggeType, "OverObject", "HitObject")
MS_ENUM_NAMES(ms::Player::GodType, "Blinking", "FX")
MS_ENUM_NAMES(ms::Player::GodObstacles, "Through", "GetKill")
