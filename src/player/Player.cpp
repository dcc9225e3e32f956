/*
 * Drives the hero's movement from frame to frame. Update reports state to the animator, eases
 * velocity.x toward the speed the input asks for and adds gravity. LateUpdate lets the dash and
 * wall parts act, applies stops and camera limits, moves the Controller2D by velocity times the
 * frame time, and then settles jumps and landings from the collisions that result. The operations
 * called from outside mostly change input, velocity or a flag, which the next update picks up.
 * Start derives gravity and jump speeds from the jump heights, so it has to run before a jump.
 * Both updates do nothing without a controller.
 */
#include "player/Player.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "audio/SoundManager.h"
#include "camera/CameraFollow.h"
#include "camera/CameraPlay.h"
#include "core/DefaultValue.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/IStandOnEvent.h"
#include "core/LevelMapType.h"
#include "core/SpawnSystemHelper.h"
#include "mechanics/Controller2D.h"
#include "mechanics/GhostSprites.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/MeleeAttack.h"
#include "player/RangeAttack.h"

namespace ms {

MS_REGISTER_COMPONENT(Player)

namespace {

constexpr float kFinishRunOut = 10;  // the finish run keeps going until this far right of the camera

}  // namespace

// The strings are the names seen from outside and may differ from the members: Health stands for
// health_, isPlaying for isPlaying_. Renaming a member leaves its string alone; changing a string
// breaks whatever refers to it by name.
void Player::Reflect(TypeBuilder<Player>& t) {
    t.Field("ID", &Player::ID)
        .Field("centerPoint", &Player::centerPoint)
        .Field("GodMode", &Player::GodMode)
        .Field("moveSpeed", &Player::moveSpeed)
        .Field("accelerationTimeAirborne", &Player::accelerationTimeAirborne)
        .Field("accelerationTimeGrounded", &Player::accelerationTimeGrounded)
        .Field("maxJumpHeight", &Player::maxJumpHeight)
        .Field("minJumpHeight", &Player::minJumpHeight)
        .Field("timeToJumpApex", &Player::timeToJumpApex)
        .Field("numberOfJumpMax", &Player::numberOfJumpMax)
        .Field("numberOfJumpLeft", &Player::numberOfJumpLeft)
        .Field("coyoteTime", &Player::coyoteTime)
        .Field("jumpBufferTime", &Player::jumpBufferTime)
        .Field("JumpEffect", &Player::JumpEffect)
        .Field("landingFX", &Player::landingFX)
        .Field("wallSlideJumpUp", &Player::wallSlideJumpUp)
        .Field("wallJumpClimb", &Player::wallJumpClimb)
        .Field("wallJumpOff", &Player::wallJumpOff)
        .Field("wallLeap", &Player::wallLeap)
        .Field("wallLayer", &Player::wallLayer)
        .Field("wallSlideSpeedHold", &Player::wallSlideSpeedHold)
        .Field("wallSlideSpeedNoHold", &Player::wallSlideSpeedNoHold)
        .Field("wallSlideSpeedLookOtherSide", &Player::wallSlideSpeedLookOtherSide)
        .Field("wallStickTime", &Player::wallStickTime)
        .Field("timeToWallUnstick", &Player::timeToWallUnstick)
        .Field("checkWallUp", &Player::checkWallUp)
        .Field("checkWallDown", &Player::checkWallDown)
        .Field("wallSliding", &Player::wallSliding)
        .Field("wallDirX", &Player::wallDirX)
        .Field("maxHealth", &Player::maxHealth)
        .Field("Health", &Player::health_)
        .Field("HurtEffect", &Player::HurtEffect)
        .Field("respawnFX", &Player::respawnFX)
        .Field("fb_useFallingDown", &Player::fb_useFallingDown)
        .Field("fd_TimeToActive", &Player::fd_TimeToActive)
        .Field("fd_timeIdle", &Player::fd_timeIdle)
        .Field("fb_sound", &Player::fb_sound)
        .Field("fd_timeCounter", &Player::fd_timeCounter)
        .Field("rateGetDmg", &Player::rateGetDmg)
        .Field("isBlinking", &Player::isBlinking)
        .Field("knockbackForce", &Player::knockbackForce)
        .Field("respawnSound", &Player::respawnSound)
        .Field("jumpSound", &Player::jumpSound)
        .Field("jumpSoundVolume", &Player::jumpSoundVolume)
        .Field("landSound", &Player::landSound)
        .Field("landSoundVolume", &Player::landSoundVolume)
        .Field("wallSlideSound", &Player::wallSlideSound)
        .Field("wallSlideSoundVolume", &Player::wallSlideSoundVolume)
        .Field("hurtSound", &Player::hurtSound)
        .Field("deadSound", &Player::deadSound)
        .Field("hurtSoundVolume", &Player::hurtSoundVolume)
        .Field("deadSoundVolume", &Player::deadSoundVolume)
        .Field("meleeVocalSound", &Player::meleeVocalSound)
        .Field("rangeVocalSound", &Player::rangeVocalSound)
        .Field("meleeVocalSoundVolume", &Player::meleeVocalSoundVolume)
        .Field("rangeVocalSoundVolume", &Player::rangeVocalSoundVolume)
        .Field("isPlayedLandSound", &Player::isPlayedLandSound)
        .Field("allowMeleeAttack", &Player::allowMeleeAttack)
        .Field("allowRangeAttack", &Player::allowRangeAttack)
        .Field("allowSlideWall", &Player::allowSlideWall)
        .Field("rangeAttack", &Player::rangeAttack)
        .Field("isHoldNormalBullet", &Player::isHoldNormalBullet)
        .Field("meleeAttack", &Player::meleeAttack)
        .Field("soundFx", &Player::soundFx)
        .Field("gravity", &Player::gravity)
        .Field("maxJumpVelocity", &Player::maxJumpVelocity)
        .Field("minJumpVelocity", &Player::minJumpVelocity)
        .Field("velocity", &Player::velocity)
        .Field("velocityXSmoothing", &Player::velocityXSmoothing)
        .Field("isFacingRight", &Player::isFacingRight)
        .Field("input", &Player::input)
        .Field("forceRunning", &Player::forceRunning)
        .Field("isDead", &Player::isDead)
        .Field("controller", &Player::controller)
        .Field("anim", &Player::anim)
        .Field("isPlaying", &Player::isPlaying_)
        .Field("isFinish", &Player::isFinish_)
        .Field("ghostSprite", &Player::ghostSprite_)
        .Field("forceStannding", &Player::forceStannding)
        .Field("allowMoving", &Player::allowMoving_)
        .Field("_collisionMaskStore", &Player::_collisionMaskStore)
        .Field("allowCheckWall", &Player::allowCheckWall)
        .Field("firstContactWall", &Player::firstContactWall)
        .Field("allowGrapNextWall", &Player::allowGrapNextWall)
        .Field("isSlidingStickWall", &Player::isSlidingStickWall)
        .Field("isFrozen", &Player::isFrozen_)
        .Field("blockHitFx", &Player::blockHitFx)
        .Field("blockHitFxPos", &Player::blockHitFxPos)
        .Field("blockSound", &Player::blockSound)
        .Field("isUsingShield", &Player::isUsingShield)
        .Field("imageCharacterSprite", &Player::imageCharacterSprite)
        .Field("godBlinkColor", &Player::godBlinkColor)
        .Field("godObstacles", &Player::godObstacles)
        .Field("godDamageRate", &Player::godDamageRate)
        .Field("lastGodDamage", &Player::lastGodDamage)
        .Field("godSoundKeep", &Player::godSoundKeep)
        .Field("godAudioSource", &Player::godAudioSource)
        .Field("godEffectType", &Player::godEffectType)
        .Field("godTimer", &Player::godTimer)
        .Field("godmodeDamage", &Player::godmodeDamage)
        .Field("mulSpeedc", &Player::mulSpeedc)
        .Field("XXspeed", &Player::XXspeed)
        .Field("XXtime", &Player::XXtime)
        .Field("useDoggeGhostFX", &Player::useDoggeGhostFX)
        .Field("unlimitedDogge", &Player::unlimitedDogge)
        .Field("doggeCanMakeDamage", &Player::doggeCanMakeDamage)
        .Field("doggeDamage", &Player::doggeDamage)
        .Field("doggeTargetLayer", &Player::doggeTargetLayer)
        .Field("speedDogge", &Player::speedDogge)
        .Field("timeDogge", &Player::timeDogge)
        .Field("doggeConsume", &Player::doggeConsume)
        .Field("soundDogge", &Player::soundDogge)
        .Field("doggePowerBar", &Player::doggePowerBar)
        .Field("isDogging", &Player::isDogging_)
        .Field("doggeDirection", &Player::doggeDirection)
        .Field("doggeType", &Player::doggeType)
        .Field("doggeHitLayer", &Player::doggeHitLayer)
        .Field("playEarthQuakeOnHitDogge", &Player::playEarthQuakeOnHitDogge)
        .Field("_eqTime", &Player::_eqTime)
        .Field("_eqSpeed", &Player::_eqSpeed)
        .Field("_eqSize", &Player::_eqSize)
        .Field("lastPosX", &Player::lastPosX)
        .Field("skillAProjectile", &Player::skillAProjectile)
        .Field("skillADamage", &Player::skillADamage)
        .Field("skillAProjectileSpeed", &Player::skillAProjectileSpeed)
        .Field("skillADelay", &Player::skillADelay)
        .Field("skillADuration", &Player::skillADuration)
        .Field("skillASoundBegin", &Player::skillASoundBegin)
        .Field("skillASoundAction", &Player::skillASoundAction)
        .Field("isSkillAWorking", &Player::isSkillAWorking)
        .Field("skillHideObject", &Player::skillHideObject)
        .Field("skillHideTimer", &Player::skillHideTimer)
        .Field("skillHideSound", &Player::skillHideSound)
        .Field("isSkillHidingWorking", &Player::isSkillHidingWorking)
        .Field("hidingObjTemp", &Player::hidingObjTemp);

    // Where a ByName method is registered, a call by name goes through it and not through the
    // method C++ code calls: ForceStanding here is ForceStandingByName, while HeavyLanding calls
    // ForceStanding(float) directly.
    t.Method("MoveLeft", &Player::MoveLeft)
        .Method("MoveRight", &Player::MoveRight)
        .Method("StopMove", &Player::StopMove)
        .Method("FallDown", &Player::FallDown)
        .Method("Jump", &Player::Jump)
        .Method("JumpOff", &Player::JumpOff)
        .Method("Dogge", &Player::DoggeByName)
        .Method("StopDogge", &Player::StopDogge)
        .Method("ForceStanding", &Player::ForceStandingByName)
        .Method("PausePlayer", &Player::PausePlayerByName)
        .Method("Frozen", &Player::FrozenByName)
        .Method("Flip", &Player::Flip)
        .Method("ResetAnimation", &Player::ResetAnimation)
        .Method("AllowCheckWall", &Player::AllowCheckWall)
        .Method("Kill", &Player::Kill)
        .Method("GameFinish", &Player::GameFinish)
        .Method("InitGodmode", &Player::InitGodmode)
        .Method("SetTripleDarts", &Player::SetTripleDarts)
        .Method("BeginSkillA", &Player::BeginSkillAByName)
        .Method("AnimSkillActionA", &Player::AnimSkillActionA)
        .Method("BeginSkillB", &Player::BeginSkillBByName)
        .Method("BeginSkillHide", &Player::BeginSkillHideByName)
        .Method("HidingOff", &Player::HidingOff)
        .Method("SkillHidingEnd", &Player::SkillHidingEnd)
        .Method("UseShield", &Player::UseShieldByName)
        .Method("IPlay", &Player::IPlay)
        .Method("ISuccess", &Player::ISuccess)
        .Method("IGameOver", &Player::IGameOver)
        .Method("IOnRespawn", &Player::IOnRespawn);
}

// Properties ------------------------------------------------------------------------------

bool Player::isGrounded() const {
    // Tells what the controller's last collision result says, so a hero without a controller
    // counts as airborne.
    Controller2D* c = controller.Get();
    return c && c->collisions.below;
}

GhostSprites* Player::ghostSprite() const {
    return ghostSprite_.Get();
}

CameraFollow* Player::Camera() const {
    return CameraFollow::Instance.Get();
}

// On false, min and max are left as they were, so callers have to test the result before using
// them.
bool Player::CameraLimits(Vec2& min, Vec2& max) const {
    CameraFollow* cam = Camera();
    if (!cam) return false;
    min = cam->_min;
    max = cam->_max;
    return true;
}

// A scene without a GameManager is in neither the playing nor the finish state, which turns off
// the fall-out check and the finish run in LateUpdate.
bool Player::PlayingState() const {
    GameManager* gm = GameManager::Instance.Get();
    return gm && gm->State == GameManager::GameState::Playing;
}

bool Player::FinishState() const {
    GameManager* gm = GameManager::Instance.Get();
    return gm && gm->State == GameManager::GameState::Finish;
}

// Lifecycle ------------------------------------------------------------------------------

void Player::Awake() {
    // A component found on this object replaces the field's value; when there is none, a value set
    // earlier stays.
    if (auto* c = GetComponent<Controller2D>()) controller = c;
    if (auto* a = GetComponent<Animator>()) anim = a;
    if (auto* g = GetComponent<GhostSprites>()) ghostSprite_ = g;
    if (GhostSprites* g = ghostSprite_.Get()) g->SetAllowGhost(false);
    allowMoving_ = true;
    // Keeps the normal mask, because Update overwrites the controller's mask every frame and needs
    // this copy to restore it after a dash.
    if (Controller2D* c = controller.Get()) _collisionMaskStore = c->collisionMask;
    if (!controller)
        Log::Error("Player '" + gameObject().name() + "': no Controller2D on the object; it cannot move");
}

void Player::Start() {
    // The camera is moved by DoFollowPlayer from LateUpdate, after the hero has moved.
    if (CameraFollow* cam = Camera()) cam->manualControl = true;

    // Solves the jump arc from its height and rise time. With maxJumpHeight 4, timeToJumpApex 0.5
    // and minJumpHeight 1, gravity is -32, the full jump starts at 16 and the short one at 8.
    // timeToJumpApex must not be zero, since it is a divisor.
    gravity = -(2 * maxJumpHeight) / (timeToJumpApex * timeToJumpApex);
    maxJumpVelocity = std::fabs(gravity) * timeToJumpApex;
    minJumpVelocity = std::sqrt(2 * std::fabs(gravity) * minJumpHeight);

    health_ = maxHealth;
    numberOfJumpLeft = numberOfJumpMax;
    // Facing is read from the sign of the x scale, the same rule Flip uses, so a hero placed
    // mirrored starts out facing left.
    isFacingRight = transform().localScale().x > 0;

    // The ms:: is needed: inside Player, the plain name RangeAttack finds the member function used
    // in Update.
    if (auto* r = GetComponent<ms::RangeAttack>()) rangeAttack = r;
    if (auto* m = GetComponent<ms::MeleeAttack>()) meleeAttack = m;

    // The slide loop is only prepared here; nothing in Start plays it.
    AudioSource* slide = gameObject().AddComponent<AudioSource>();
    slide->loop = true;
    slide->clip = wallSlideSound;
    slide->volume = wallSlideSoundVolume;
    soundFx = slide;
    AudioSource* god = gameObject().AddComponent<AudioSource>();
    god->clip = godSoundKeep;
    god->loop = true;
    // The god mode loop runs from the start at volume 0, so it stays unheard until the volume is
    // raised.
    god->volume = 0;
    if (!godSoundKeep.empty()) god->Play();
    godAudioSource = god;

    const int level = GlobalValue::UpgradedItem("playSpeed");
    float bonus = 0;
    // Each of the first four levels adds 0.3, so level 4 gives 1.2, and level 5 or above gives
    // 1.5. The bonus is added to moveSpeed itself, so running this twice would count it twice.
    if (level >= 5)
        bonus = 1.5f;
    else if (level >= 1)
        bonus = 0.3f * static_cast<float>(level);
    moveSpeed += bonus;
    lastPosX = transform().position().x;
}

void Player::Update() {
    if (UpdatesPaused()) return;
    Controller2D* motor = controller.Get();
    if (!motor) return;
    const float dt = Time::deltaTime();
    // These collisions come from the last move, made in an earlier LateUpdate; this frame's move
    // has not happened yet.
    const auto& c = motor->collisions;

    if (Animator* a = anim.Get()) {
        a->SetFloat("speed", std::fabs(velocity.x));
        a->SetFloat("height_speed", velocity.y);
        a->SetBool("isGrounded", c.below);
        a->SetBool("isWall", wallSliding);
        a->SetBool("isDogging", isDogging_);
        a->SetBool("isUsingShield", isUsingShield);
    }

    // Set anew each frame, so the normal layers return by themselves on the first update after a
    // dash ends.
    motor->collisionMask = isDogging_ ? doggeHitLayer : _collisionMaskStore;

    // A raised shield brings the target to 0 even in a forced run. Otherwise forceRunning stands
    // in for full right input: at moveSpeed 5 and mulSpeedc 1 the target is 5 whatever input.x
    // holds.
    const float target = isUsingShield ? 0.f : (forceRunning ? 1.f : input.x) * moveSpeed * mulSpeedc;
    // velocityXSmoothing carries the easing from frame to frame and must persist between calls.
    // The separate airborne time lets steering in the air feel different from running.
    velocity.x = Mathf::SmoothDamp(velocity.x, target, velocityXSmoothing,
                                   c.below ? accelerationTimeGrounded : accelerationTimeAirborne, dt);
    velocity.y += gravity * dt;

    // The flag makes the sound and dust play once per landing; it is rearmed as soon as the hero
    // is off the ground.
    if (c.below && !isPlayedLandSound) {
        isPlayedLandSound = true;
        PlaySound(landSound, landSoundVolume);
        SpawnEffect(landingFX, transform().position());
    } else if (!c.below) {
        isPlayedLandSound = false;
    }

    if (!GodMode && !isBlinking && isPlaying_) dash_.UpdateLayer();
    if (c.above) CheckBlock();
    // The held throw button keeps throwing as often as the fire rate allows.
    if (isHoldNormalBullet && DefaultValue::Instance) RangeAttack(false);
}

void Player::LateUpdate() {
    if (UpdatesPaused()) return;
    Controller2D* motor = controller.Get();
    if (!motor) return;
    const float dt = Time::deltaTime();

    // When Step returns true the frame ends here, without the move, camera follow and landing
    // steps below.
    if (isDogging_ && dash_.Step()) return;
    if (!isDead) wall_.Check();
    // On a wall the sideways speed from Update is dropped, so the slide is purely vertical.
    if (wallSliding && !isDogging_) velocity.x = 0;

    Vec2 limitMin, limitMax;
    const bool hasLimits = CameraLimits(limitMin, limitMax);
    const auto& origins = motor->raycastOrigins;
    // Only speed heading out of the limits is stopped. A hero already past the left edge can still
    // walk right, back into the level.
    if (hasLimits && ((origins.bottomLeft.x < limitMin.x && velocity.x < 0) ||
                      (origins.bottomRight.x > limitMax.x && velocity.x > 0)))
        velocity.x = 0;
    if (forceStannding || !allowMoving_) velocity.x = 0;
    // PlayingState is true only when a GameManager exists, so Instance can be used here without
    // another test. It also keeps a fall after the finish from ending the game.
    if (hasLimits && PlayingState() && origins.bottomLeft.y < limitMin.y)
        GameManager::Instance->GameOver(false);
    if (FinishState() && !LevelMapType::IsBossFight(scene())) {
        // With the camera at x = 50 the hero runs on until x = 60. This comes after the stops
        // above and so overrides them: the right-hand limit must not hold the hero back on the way
        // off screen.
        ms::Camera* main = ms::Camera::main(scene());
        if (main && transform().position().x < main->transform().position().x + kFinishRunOut)
            velocity.x = moveSpeed;
    }
    // With no sideways input, a hero touching a wall is pushed gently away from it, at speed 1.
    // With walls on both sides the second test wins and the push is to the right.
    if (!wallSliding && input.x == 0) {
        if (motor->collisions.right) velocity.x = -1;
        if (motor->collisions.left) velocity.x = 1;
    }

    // Move takes a distance, not a speed, hence the factor dt. During a dash the dash direction
    // takes the place of the player's input.
    motor->Move(velocity * dt, isDogging_ ? doggeDirection : input, false);
    // Follows after the move, so the camera uses this frame's position; once the hero is dead it
    // is no longer told to follow.
    if (!isDead)
        if (CameraFollow* cam = Camera()) cam->DoFollowPlayer();
    // Without this, gravity would keep adding speed while the hero stands, and a bumped ceiling
    // would hold the hero up. It must come before GroundBookkeeping, which may start a buffered
    // jump by setting velocity.y.
    if (motor->collisions.above || motor->collisions.below) velocity.y = 0;
    GroundBookkeeping();
    if (isDogging_ && doggeCanMakeDamage) dash_.Damage();
    // Updated last, so during the frame lastPosX still holds the earlier position.
    lastPosX = transform().position().x;
}

void Player::OnDisable() {
    // The engine has stopped every routine of this object; undo what their ends would.
    life_.OnDisable();
    skills_.OnDisable();
    // ForceStandingCo clears this after its wait, which a stopped routine does not reach; the hero
    // would come back unable to walk, jump or turn.
    forceStannding = false;
    // A dash's end was one of those routines: without this, a dash begun just before the
    // hero went away (the hiding skill) would run on, at dash speed, when it comes back.
    if (isDogging_) {
        dash_.Stop();
        velocity = {0, 0};
        // SmoothDamp would otherwise carry the dash's rate of change into the first frames after
        // the return.
        velocityXSmoothing = 0;
    }
}

// Run right after the move. In the air it counts the timers and leaves; on the ground it resets
// the jump and wall state, then handles the heavy landing and last the buffered jump. It uses the
// controller untested because LateUpdate has already returned if there is none.
void Player::GroundBookkeeping() {
    Controller2D* motor = controller.Get();
    const float dt = Time::deltaTime();
    if (!motor->collisions.below) {
        airTime_ += dt;
        // A buffered press runs out in the air: with jumpBufferTime 0.1, a press made 0.05 seconds
        // before landing still jumps, one made 0.2 seconds before does not.
        if (jumpBuffered_ > 0) jumpBuffered_ = std::max(0.f, jumpBuffered_ - dt);
        // Counts unbroken falling. Rising, wall sliding or dashing starts it over, so with
        // fd_TimeToActive 1, two falls of 0.6 seconds with a slide between them make no heavy
        // landing.
        if (fb_useFallingDown) {
            if (velocity.y < 0 && !wallSliding && !isDogging_)
                fd_timeCounter += dt;
            else
                fd_timeCounter = 0;
        }
        return;
    }
    allowCheckWall = true;
    firstContactWall = true;
    allowGrapNextWall = false;
    // No air jumps are stored while standing; GroundJump hands them out. A hero who walks off a
    // ledge and misses the coyote time therefore has none.
    numberOfJumpLeft = 0;
    timeToWallUnstick = 0;
    if (GameObject* under = motor->collisions.ClosestHit.gameObject())
        if (auto* standOn = under->GetComponent<IStandOnEvent>()) standOn->StandOnEvent(gameObject());
    // Has to be tested before the counter is cleared, and before the buffered jump, which looks at
    // the standing flag a heavy landing sets.
    if (fd_timeCounter >= fd_TimeToActive) HeavyLanding();
    fd_timeCounter = 0;
    airTime_ = 0;
    walkedOff_ = true;  // until a jump, leaving this ground is walking off it
    if (jumpBuffered_ > 0) {
        jumpBuffered_ = 0;
        // A heavy landing just started refuses it, as it refuses a press now.
        if (!forceStannding && isPlaying_) {
            // Comes after the resets above, because GroundJump refills numberOfJumpLeft and clears
            // walkedOff_; the other way round both would be lost.
            GroundJump();
            // If the button was let go before landing, the jump is cut at once to the short one,
            // as a quick tap on the ground would be.
            if (!jumpHeld_) JumpOff();
        }
    }
}

// Plays the crouch, sound and shake, then holds the hero in place for fd_timeIdle seconds.
void Player::HeavyLanding() {
    if (Animator* a = anim.Get()) a->SetTrigger("sitDown");
    PlaySound(fb_sound, 1);
    ShakeCamera(_eqTime, _eqSpeed, _eqSize);
    ForceStanding(fd_timeIdle);
}

// Small pieces the parts share ------------------------------------------------------------

void Player::PlaySound(const AudioClipRef& clip, float volume) {
    if (!clip.empty()) SoundManager::PlaySfx(clip, volume);
}

void Player::PlaySound(const std::vector<AudioClipRef>& clips, float volume) {
    if (!clips.empty()) SoundManager::PlaySfx(clips, volume);
}

void Player::SetSpriteColor(Color c) {
    if (SpriteRenderer* r = imageCharacterSprite.Get()) r->color = c;
}

void Player::SetGhostTrail(bool on) {
    if (GhostSprites* g = ghostSprite_.Get()) g->SetAllowGhost(on);
}

void Player::ShakeCamera(float time, float speed, float size) {
    CameraPlay::EarthQuakeShake(time, speed, size);
}

// An unset effect, or no object from the spawn system, means no effect and no error.
void Player::SpawnEffect(const PrefabRef& effect, Vec2 position) {
    if (!effect) return;
    if (GameObject* fx = SpawnSystemHelper::GetNextObject(effect, true))
        fx->transform().SetPosition(position);
}

// Movement operations ----------------------------------------------------------------------

void Player::MoveLeft() {
    if (!isPlaying_) return;
    input = {-1, 0};
    if (isFacingRight) Flip();
}

void Player::MoveRight() {
    if (!isPlaying_) return;
    input = {1, 0};
    if (!isFacingRight) Flip();
}

void Player::StopMove() {
    input = {0, 0};
}

void Player::FallDown() {
    // Also clears the sideways input. The downward direction reaches the controller as the input
    // argument of Move.
    input = {0, -1};
}

void Player::Flip() {
    // While sliding, held in place or shielding, the hero keeps facing the same way, even though
    // input may already point the other way.
    if (wallSliding || forceStannding || isUsingShield) return;
    Vec2 s = transform().localScale();
    s.x = -s.x;
    transform().SetLocalScale(s);
    isFacingRight = s.x > 0;
}

// Tries the kinds of jump in order: off the wall, from the ground, within the coyote time, then in
// the air. A press that fits none of them may be buffered for the next landing.
void Player::Jump() {
    if (!isPlaying_ || forceStannding) return;
    Controller2D* motor = controller.Get();
    if (!motor) return;

    if (wallSliding) {
        // Ends any coyote time left, so a second press right after the wall jump does not count as
        // a jump from the ground.
        walkedOff_ = false;
        wall_.Jump();
        return;
    }
    jumpHeld_ = true;
    if (motor->collisions.below) {
        GroundJump();
        return;
    }
    // Coyote time: only after walking off, and only while not yet risen by anything else
    // (a spring or a dash end leaves the ground on its own terms).
    if (walkedOff_ && airTime_ <= coyoteTime && velocity.y <= 0 && GlobalValue::assistCoyoteTime()) {
        GroundJump();
        return;
    }
    // Counted down before the test, so numberOfJumpMax includes the ground jump. With 2, a ground
    // jump sets 2, the first air press makes it 1 and jumps, and the next makes it 0 and is
    // refused.
    --numberOfJumpLeft;
    if (numberOfJumpLeft < 1) {
        if (GlobalValue::assistJumpBuffer()) jumpBuffered_ = jumpBufferTime;
        return;
    }
    if (Animator* a = anim.Get()) a->SetTrigger("doubleJump");
    // An air jump starts at the short jump's speed, so releasing the button does not cut it
    // further.
    velocity.y = minJumpVelocity;
    SpawnEffect(JumpEffect, transform().position());
    PlaySound(jumpSound, jumpSoundVolume);
}

// Shared by a direct press, the coyote jump and the buffered jump. Clearing walkedOff_ keeps the
// coyote time from granting a second full jump just after takeoff.
void Player::GroundJump() {
    velocity.y = maxJumpVelocity;
    SpawnEffect(JumpEffect, transform().position());
    PlaySound(jumpSound, jumpSoundVolume);
    numberOfJumpLeft = numberOfJumpMax;
    walkedOff_ = false;
}

// Releasing the button caps the rising speed: at 16 with a minimum of 8 it drops to 8, while at 5
// or when falling nothing changes. This makes the jump height follow how long the button is held.
void Player::JumpOff() {
    jumpHeld_ = false;
    if (velocity.y > minJumpVelocity) velocity.y = minJumpVelocity;
}

void Player::ForceStanding(float delay) {
    // An older wait must be stopped first, or it would free the hero early. Two holds of 1 second
    // started at 0 and 0.8 would end at 1.0 and not at 1.8.
    StopRoutine(ForceStandingCoDo);
    ForceStandingCoDo = StartRoutine(ForceStandingCo(delay));
}

// Input and speed are cleared once, at the start. For the rest of the wait the flag does the work:
// LateUpdate zeroes velocity.x every frame, and Jump and Flip refuse.
Routine Player::ForceStandingCo(float delay) {
    input.x = 0;
    forceStannding = true;
    velocity.x = 0;
    co_await WaitForSeconds{delay};
    forceStannding = false;
}

// While isPlaying_ is off, MoveLeft, MoveRight and Jump are ignored. Input is cleared both ways,
// so a direction held before the pause does not carry on after it.
void Player::PausePlayer(bool pause) {
    isPlaying_ = !pause;
    input = {0, 0};
}

// Freezing and thawing both clear input and velocity, so the hero resumes from rest and not with
// the old speed. The animator is off meanwhile, which holds the current pose.
void Player::Frozen(bool is_enable) {
    input = {0, 0};
    isFrozen_ = is_enable;
    velocity = {0, 0};
    if (Animator* a = anim.Get()) a->SetEnabled(!is_enable);
}

// Replaces the velocity rather than adding to it. Hits are ignored while blinking or in god mode,
// but a spring works even then; it also restarts the fall timer and refills the jumps, so with
// numberOfJumpMax 2 one air jump is left.
void Player::SetForce(Vec2 force, bool springPush) {
    if (!springPush && (isBlinking || GodMode)) return;
    if (springPush) {
        fd_timeCounter = 0;
        numberOfJumpLeft = numberOfJumpMax;
    }
    velocity = force;
    walkedOff_ = false;  // pushed off the ground, not walked off it
}

// Adds to the current velocity and, unlike SetForce, applies during blinking and god mode as well.
void Player::AddForce(Vec2 force) {
    velocity += force;
}

// Puts the parameters in the state of standing still on the ground before firing the trigger, so
// the animator does not leave again at once for a run, fall or wall pose. The next Update that
// runs writes the real values back.
void Player::ResetAnimation() {
    Animator* a = anim.Get();
    if (!a) return;
    a->SetFloat("speed", 0);
    a->SetFloat("height_speed", 0);
    a->SetBool("isGrounded", true);
    a->SetBool("isWall", false);
    a->SetTrigger("reset");
}

// What the camera reads ------------------------------------------------------------------

bool Player::FocusBounds(Vec2& min, Vec2& max) const {
    const Controller2D* motor = controller.Get();
    const BoxCollider2D* box = motor ? motor->boxcollider.Get() : nullptr;
    if (!box) return false;
    const auto b = box->bounds();
    min = b.min;
    max = b.max;
    return true;
}

float Player::MoveInputX() const {
    // Reads the input held by the controller, not the input field here, which may have changed
    // since the last move.
    const Controller2D* motor = controller.Get();
    return motor ? motor->playerInput.x : 0.f;
}

// Game events --------------------------------------------------------------------------------

void Player::IPlay() {
    isPlaying_ = true;
    // On a runner level Update then treats the input as full right, whatever the player holds.
    forceRunning = LevelMapType::IsRunner(scene());
}

void Player::ISuccess() {
    forceRunning = false;
}

// Shuts out the player's control. The run off screen does not need it, since LateUpdate sets that
// speed itself in the finish state.
void Player::GameFinish() {
    isPlaying_ = false;
    input = {0, 0};
}

void Player::IGameOver() {
    Kill();
}

void Player::IOnRespawn() {
    // A shield still up at death would hold the target speed at 0 and block turning after the
    // respawn.
    isUsingShield = false;
}

}  // namespace ms
