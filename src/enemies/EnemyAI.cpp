/*
 * Drives a walking enemy in two steps joined by a few flags. Update turns motor contacts, patrol
 * limits and the look-ahead line into allowMoving and isAttacking; LateUpdate turns those and
 * _direction into velocity and moves the body. Turns and shots finish later through Invoke, so
 * their flags stay set across frames. Damage enters at TakeDamage and leads to HitEvent, a stun
 * that clears isPlaying for a while, or to Dead, which also stops the routine that would set it
 * again.
 */
#include "enemies/EnemyAI.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "enemies/EnemyDeath.h"
#include "enemies/Grenade.h"
#include "level/Block.h"
#include "level/LevelPlayer.h"
#include "mechanics/Controller2D.h"
#include "mechanics/Projectile.h"
#include "platform/animation/Animator.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(EnemyAI)

void EnemyAI::Reflect(TypeBuilder<EnemyAI>& t) {
    t.Field("animBase", &EnemyAI::animBase)
        .Field("dieBehavior", &EnemyAI::dieBehavior)
        .Field("gravity", &EnemyAI::gravity)
        .Field("pushEnemyBack", &EnemyAI::pushEnemyBack)
        .Field("pushForce", &EnemyAI::pushForce)
        .Field("moveSpeed", &EnemyAI::moveSpeed)
        .Field("ignoreCheckGroundAhead", &EnemyAI::ignoreCheckGroundAhead)
        .Field("DestroyEffect", &EnemyAI::DestroyEffect)
        .Field("moveFastWhenDetectPlayer", &EnemyAI::moveFastWhenDetectPlayer)
        .Field("moveFastMultiple", &EnemyAI::moveFastMultiple)
        .Field("movingDetectPlayerDistance", &EnemyAI::movingDetectPlayerDistance)
        .Field("detectLayer", &EnemyAI::detectLayer)
        .Field("usePatrol", &EnemyAI::usePatrol)
        .Field("waitingBeforeChangeDirection", &EnemyAI::waitingBeforeChangeDirection)
        .Field("patrolLimitLeft", &EnemyAI::patrolLimitLeft)
        .Field("patrolLimitRight", &EnemyAI::patrolLimitRight)
        .Field("_patrolLimitLeft", &EnemyAI::_patrolLimitLeft)
        .Field("_patrolLimitRight", &EnemyAI::_patrolLimitRight)
        .Field("healthType", &EnemyAI::healthType)
        .Field("maxHitToKill", &EnemyAI::maxHitToKill)
        .Range(1, 1e6)
        .Field("currentHitLeft", &EnemyAI::currentHitLeft)
        .Field("health", &EnemyAI::health)
        .Field("currentHealth", &EnemyAI::currentHealth)
        .Field("pointToGivePlayer", &EnemyAI::pointToGivePlayer)
        .Field("HurtEffect", &EnemyAI::HurtEffect)
        .Field("hurtSound", &EnemyAI::hurtSound)
        .Field("hurtSoundVolume", &EnemyAI::hurtSoundVolume)
        .Field("deadSound", &EnemyAI::deadSound)
        .Field("deadSoundVolume", &EnemyAI::deadSoundVolume)
        .Field("isUseProjectile", &EnemyAI::isUseProjectile)
        .Field("PointSpawn", &EnemyAI::PointSpawn)
        .Field("projectile", &EnemyAI::projectile)
        .Field("fireSound", &EnemyAI::fireSound)
        .Field("fireRate", &EnemyAI::fireRate)
        .Field("_fireIn", &EnemyAI::_fireIn)
        .Field("isPlaying", &EnemyAI::isPlaying)
        .Field("isSocking", &EnemyAI::isSocking)
        .Field("isDead", &EnemyAI::isDead)
        .Field("velocity", &EnemyAI::velocity)
        .Field("_direction", &EnemyAI::_direction)
        .Field("controller", &EnemyAI::controller)
        .Field("velocityXSmoothing", &EnemyAI::velocityXSmoothing)
        .Field("isAttacking", &EnemyAI::isAttacking)
        .Field("allowMoving", &EnemyAI::allowMoving);
    t.Method("AnimShoot", &EnemyAI::AnimShoot)
        .Method("FinishShooting", &EnemyAI::FinishShooting)
        .Method("ChangeDirection", &EnemyAI::ChangeDirection);
}

// Reads ----------------------------------------------------------------------------------------

Player* EnemyAI::Hero() const {
    return LevelPlayer::Find(scene());
}

// A dead enemy is not held, so its die animation and the FALLOUT fall in LateUpdate go on while
// the skill works.
bool EnemyAI::HeldBySkill() const {
    if (isDead) return false;
    const Player* hero = Hero();
    return hero && hero->isSkillAWorking;
}

void EnemyAI::AnimTrigger(const std::string& name) {
    if (Animator* a = animBase.Get()) a->SetTrigger(name);
}

void EnemyAI::AnimBool(const std::string& name, bool value) {
    if (Animator* a = animBase.Get()) a->SetBool(name, value);
}

void EnemyAI::MoveBy(Vec2 displacement) {
    if (Controller2D* motor = controller.Get())
        motor->Move(displacement, false);
    else
        transform().SetPosition(transform().position() + displacement);
}

void EnemyAI::SetMotorCollisions(bool on) {
    if (Controller2D* motor = controller.Get()) motor->HandlePhysic = on;
}

// The line slopes down to the height of the position itself: from (0, 0), facing left with
// distance 5, it runs from (0, 0.5) to (-5, 0). Anything on detectLayer counts, so the mask
// decides what is detected.
bool EnemyAI::isDetectPlayerAHead() {
    const Vec2 at = transform().position();
    return static_cast<bool>(Physics2D::Linecast(scene(), at + kEyeOffset,
                                                 at + _direction * movingDetectPlayerDistance, detectLayer));
}

// Lifecycle ------------------------------------------------------------------------------------

void EnemyAI::Start() {
    if (!animBase) animBase = GetComponent<Animator>();
    controller = GetComponent<Controller2D>();
    _direction = {-1, 0};
    startPosition_ = transform().position();
    startScale_ = transform().localScale();
    isPlaying = true;
    isSocking = false;
    _fireIn = fireRate;
    currentHealth = health;
    currentHitLeft = maxHitToKill;
    // The limits become world x values: placed at x = 10 with the defaults 2 and 3, the enemy
    // walks between 8 and 13.
    _patrolLimitLeft = startPosition_.x - patrolLimitLeft;
    _patrolLimitRight = startPosition_.x + patrolLimitRight;
}

void EnemyAI::Update() {
    if (Animator* a = animBase.Get()) a->SetFloat("speed", std::fabs(velocity.x));
    const GameManager* gm = GameManager::Instance.Get();
    if (gm && gm->State == GameManager::GameState::Finish) {
        SetEnabled(false);
        return;
    }
    const bool held = HeldBySkill();
    // This has to come before the return below, as the same line that freezes the animator during
    // a hold switches it on again afterwards.
    if (Animator* a = animBase.Get()) a->SetEnabled(!held);
    if (held || !isPlaying || isSocking) return;

    // The countdown stands still during a shot, so the pause from one shot to the next is the
    // shot's own length plus fireRate.
    if (!isAttacking) _fireIn -= Time::deltaTime();
    if (allowMoving) {
        if (isAttacking) return;
        if (TurnDue()) BeginTurn();
    }
    // Also reached during the wait before a turn, because BeginTurn clears only allowMoving. A
    // shot may start then, and ChangeDirection puts itself off until it is over.
    if (!isAttacking && isUseProjectile && _fireIn <= 0 && isDetectPlayerAHead()) {
        isAttacking = true;
        allowMoving = false;
        _fireIn = fireRate;
        AnimTrigger("shoot");
    }
}

// Each test looks only at the side the enemy is heading for. After turning at a left limit of 8 it
// heads right, so still standing at x = 8 does not make another turn due.
bool EnemyAI::TurnDue() {
    const float x = transform().position().x;
    if (Controller2D* motor = controller.Get()) {
        if ((_direction.x > 0 && motor->collisions.right) || (_direction.x < 0 && motor->collisions.left))
            return true;
        if (!ignoreCheckGroundAhead && motor->collisions.below && !motor->isGrounedAhead(_direction.x > 0))
            return true;
    }
    return (_direction.x < 0 && x <= _patrolLimitLeft) || (_direction.x > 0 && x > _patrolLimitRight);
}

// Clearing allowMoving also keeps Update from asking TurnDue again during the wait. CancelInvoke
// drops a ChangeDirection still pending, since two of them would flip the enemy back to where it
// faced.
void EnemyAI::BeginTurn() {
    allowMoving = false;
    CancelInvoke();
    Invoke("ChangeDirection", waitingBeforeChangeDirection);
}

void EnemyAI::ChangeDirection() {
    // AnimShoot reads _direction when it fires, so turning now could send the shot the other way;
    // the turn waits another full period instead.
    if (isAttacking) {
        Invoke("ChangeDirection", waitingBeforeChangeDirection);
        return;
    }
    allowMoving = true;
    _direction = -_direction;
    Vec2 s = transform().localScale();
    s.x = -s.x;
    transform().SetLocalScale(s);
}

void EnemyAI::LateUpdate() {
    if (!Enemy::LevelPlaying() || HeldBySkill()) return;
    const float dt = Time::deltaTime();
    // A stunned or dead enemy stops here, before gravity and MoveBy, so the velocity PushBack sets
    // does not move it. A FALLOUT death moves through FallOutStep instead.
    if (!isPlaying) {
        if (isDead && dieBehavior == DIEBEHAVIOR::FALLOUT)
            EnemyDeath::FallOutStep(controller.Get(), transform(), velocity, dt);
        return;
    }
    Animator* a = animBase.Get();
    float target = 0;
    if (isSocking) {
        if (a) a->speed = 1;
    } else {
        target = _direction.x * moveSpeed;
        if (moveFastWhenDetectPlayer) {
            const bool ahead = isDetectPlayerAHead();
            if (ahead) target *= moveFastMultiple;
            if (a) a->speed = ahead ? 2.f : 1.f;
        }
    }
    const Controller2D* motor = controller.Get();
    const bool grounded = motor && motor->collisions.below;
    velocity.x = Mathf::SmoothDamp(velocity.x, target, velocityXSmoothing,
                                   grounded ? kGroundSmoothing : kAirSmoothing, dt);
    velocity.y -= gravity * dt;
    // Overrides the smoothing, so a waiting or shooting enemy stops at once instead of sliding;
    // gravity still acts.
    if (!allowMoving) velocity.x = 0;
    MoveBy(velocity * dt);
    // Without this reset gravity would pile up while standing, 0.7 for each 0.02 s frame at
    // gravity 35, and the enemy would leave the next ledge at that speed.
    if (motor && (motor->collisions.above || motor->collisions.below)) velocity.y = 0;
}

// Shooting -------------------------------------------------------------------------------------

void EnemyAI::AnimShoot() {
    if (isDead) return;
    const GameObject* muzzle = PointSpawn.Get();
    const Vec2 at = muzzle ? muzzle->transform().position() : transform().position();
    if (projectile) {
        if (GameObject* shot = Instantiate(scene(), projectile, at)) {
            if (auto* p = shot->GetComponent<Projectile>())
                p->Initialize(&gameObject(), _direction, {0, 0}, false, false, -1, -1);
        }
    }
    SoundManager::PlaySfx(fireSound);
    // Scheduled even when no projectile was made, because isAttacking is cleared in FinishShooting
    // and the enemy stands until then.
    Invoke("FinishShooting", kShotTime);
}

void EnemyAI::FinishShooting() {
    isAttacking = false;
    allowMoving = true;
}

// Damage ---------------------------------------------------------------------------------------

void EnemyAI::TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2) {
    // Immortal leaves before the grenade and Block tests, so neither of them kills it.
    if (healthType == HealthType::Immortal || isDead) return;
    const Vec2 from = instigator ? instigator->transform().position() : transform().position();
    if (instigator && instigator->GetComponent<Grenade>()) {
        Enemy::SpawnPooled(HurtEffect, from);
        // Set before HitEvent, so an override can tell a fatal hit from a stun and further hits
        // are turned away.
        isDead = true;
        HitEvent();
        // The families die at the end of their hit reaction; the plain shooter dies here,
        // rather than walking on as a body nothing can hurt.
        if (!deathDone_) Dead();
        return;
    }
    pushForce = force;
    Enemy::SpawnPooled(HurtEffect, from);
    if (healthType == HealthType::HealthAmount) {
        currentHealth -= static_cast<float>(damage);
        if (currentHealth <= 0) isDead = true;
    } else {
        // The damage value plays no part here: with maxHitToKill 2 the first hit leaves 1 and
        // stuns, the second leaves 0 and kills.
        currentHitLeft -= 1;
        if (currentHitLeft < 1) isDead = true;
    }
    if (instigator && instigator->GetComponent<Block>()) isDead = true;
    if (isDead)
        Dead();
    else
        HitEvent();
}

void EnemyAI::HitEvent() {
    SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
    Enemy::SpawnPooled(HurtEffect, transform().position());
    // Ends a PushBack still waiting from an earlier hit. With hits at 0 s and 0.2 s the stun lasts
    // until 0.55 s; the first routine would have ended it at 0.35 s.
    StopAllRoutines();
    StartRoutine(PushBack(kPushBackTime));
}

Routine EnemyAI::PushBack(float delay) {
    isPlaying = false;
    const Player* hero = Hero();
    // The hero's facing picks the side: pushForce (3, 2) and a hero with a negative x scale give
    // (-3, 2). Without a hero the side is positive.
    const float side = hero && hero->transform().localScale().x < 0 ? -1.f : 1.f;
    velocity = {side * pushForce.x, pushForce.y};
    co_await WaitForSeconds{delay};
    velocity = {0, 0};
    isPlaying = true;
}

// deathDone_ tells TakeDamage that an overriding HitEvent has already come through here, so the
// loot and the sound are not repeated.
void EnemyAI::Dead() {
    deathDone_ = true;
    isDead = true;
    isPlaying = false;
    // Both kinds of delayed work must go: a waiting PushBack would set isPlaying again, and a
    // pending FinishShooting or ChangeDirection would still act on the body.
    StopAllRoutines();
    CancelInvoke();
    SoundManager::PlaySfx(deadSound, deadSoundVolume);
    Enemy::SpawnLoot(gameObject());
    EnemyDeath::DisableColliders(gameObject(), true);
    if (dieBehavior == DIEBEHAVIOR::NORMAL) AnimTrigger("die");
    // The body stays where it fell (-1): only the other two endings remove it.
    EnemyDeath::Leave(gameObject(), dieBehavior, DestroyEffect, velocity, controller.Get(), -1);
}

}  // namespace ms
