/*
 * Drives an enemy that patrols, chases and attacks, with Update choosing and LateUpdate moving.
 * Update sets isWaiting, the facing and the detection state; LateUpdate turns these into velocity,
 * moves the motor and then starts attacks. The motor's collision flags come from the last move, so
 * the decisions of one frame rest on the motion of the one before. enemyState links the parts:
 * attack checks put it to ATTACK, which stops the walk, and clip events or later checks bring back
 * WALK. Hits run through the PushBack routine, which holds both steps off through isSocking until
 * the stun ends.
 */
#include "enemies/SmartEnemyGrounded.h"

#include <cmath>

#include "enemies/CheckTargetHelper.h"
#include "enemies/EnemyBomberAttack.h"
#include "enemies/EnemyCallMinion.h"
#include "enemies/EnemyDeath.h"
#include "enemies/EnemyMeleeAttack.h"
#include "enemies/EnemyRangeAttack.h"
#include "enemies/EnemyThrowAttack.h"
#include "level/LevelPlayer.h"
#include "mechanics/Controller2D.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Reflect.h"
#include "platform/time/Time.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(SmartEnemyGrounded)

void SmartEnemyGrounded::Reflect(TypeBuilder<SmartEnemyGrounded>& t) {
    t.Field("isSocking", &SmartEnemyGrounded::isSocking)
        .Field("_direction", &SmartEnemyGrounded::_direction)
        .Field("isParachute", &SmartEnemyGrounded::isParachute)
        .Field("allowCheckAttack", &SmartEnemyGrounded::allowCheckAttack);
    // Clip events and Invoke find these methods by their strings, so a renamed method needs its
    // string changed here, in the clips and in AnimCallMinion.
    t.Method("AllowCheckAttack", &SmartEnemyGrounded::AllowCheckAttack)
        .Method("CallMinion", &SmartEnemyGrounded::CallMinion)
        .Method("AnimMeleeAttackStart", &SmartEnemyGrounded::AnimMeleeAttackStart)
        .Method("AnimMeleeAttackEnd", &SmartEnemyGrounded::AnimMeleeAttackEnd)
        .Method("AnimShoot", &SmartEnemyGrounded::AnimShoot)
        .Method("AnimThrow", &SmartEnemyGrounded::AnimThrow)
        .Method("AnimCallMinion", &SmartEnemyGrounded::AnimCallMinion);
}

// Reads --------------------------------------------------------------------------------------

Player* SmartEnemyGrounded::Hero() const {
    return LevelPlayer::Find(scene());
}

// Only a wall on the side of _direction counts, so turning round frees the enemy at once, before
// the motor has moved again. Without a motor nothing blocks it.
bool SmartEnemyGrounded::BlockedAhead() const {
    const Controller2D* motor = controller.Get();
    if (!motor) return false;
    return (_direction.x > 0 && motor->collisions.right) || (_direction.x < 0 && motor->collisions.left);
}

bool SmartEnemyGrounded::Grounded() const {
    const Controller2D* motor = controller.Get();
    return motor && motor->collisions.below;
}

// A body without a motor is told there is ground, so a missing motor never reads as a ledge.
bool SmartEnemyGrounded::GroundAhead() {
    Controller2D* motor = controller.Get();
    return !motor || motor->isGrounedAhead(isFacingRight());
}

// Lifecycle ----------------------------------------------------------------------------------

void SmartEnemyGrounded::Start() {
    Enemy::Start();
    // Facing wins over the _direction loaded from the data.
    _direction = isFacingRight() ? Vec2{1, 0} : Vec2{-1, 0};
    isSocking = false;
    isPlaying = true;
    if (Controller2D* motor = controller.Get()) motor->collisions.faceDir = 1;
    rangeAttack = GetComponent<EnemyRangeAttack>();
    meleeAttack = GetComponent<EnemyMeleeAttack>();
    throwAttack = GetComponent<EnemyThrowAttack>();
    bomberAttack = GetComponent<EnemyBomberAttack>();
    callMinion = GetComponent<EnemyCallMinion>();
    // The weapon object is shown only when attackType is MELEE, even if the melee component is
    // present for another attack type.
    if (EnemyMeleeAttack* melee = meleeAttack.Get())
        if (GameObject* weapon = melee->MeleeObj.Get()) weapon->SetActive(attackType == ATTACKTYPE::MELEE);
    CheckAttackComponent();
}

// This only reports. CheckAttack and AutoThrow test their component again on each call and do
// nothing when it is absent.
void SmartEnemyGrounded::CheckAttackComponent() {
    const char* needs = nullptr;
    switch (attackType) {
        case ATTACKTYPE::RANGE:
            if (!rangeAttack) needs = "EnemyRangeAttack";
            break;
        case ATTACKTYPE::MELEE:
            if (!meleeAttack) needs = "EnemyMeleeAttack";
            break;
        case ATTACKTYPE::THROW:
            if (!throwAttack) needs = "EnemyThrowAttack";
            break;
        case ATTACKTYPE::CALLMINION:
            if (!callMinion) needs = "EnemyCallMinion";
            break;
        case ATTACKTYPE::BOMBER:
            if (!bomberAttack) needs = "EnemyBomberAttack";
            break;
        case ATTACKTYPE::NONE:
            break;
    }
    if (needs)
        Log::Error(LogPrefix() + ": attackType " +
                   EnumNames<ATTACKTYPE>::names[static_cast<int>(attackType)] + " needs an " + needs +
                   " on the object; the enemy does not attack");
}

// Decisions ----------------------------------------------------------------------------------

void SmartEnemyGrounded::Update() {
    Player* hero = Hero();
    Animator* animator = anim.Get();
    // Skill A stops time for the living; a body keeps its death animation.
    if (!isDead && hero && hero->isSkillAWorking) {
        if (animator) animator->SetEnabled(false);
        return;
    }
    // Also wakes an animation a freeze halted: a frozen enemy stands still but moves its
    // limbs again from the next frame.
    if (animator) animator->SetEnabled(true);
    Enemy::Update();
    HandleAnimation();

    // Vertical speed is left alone here, because a body falling out of the level still needs it in
    // LateUpdate.
    if (!isPlaying || isSocking) {
        velocity.x = 0;
        return;
    }
    // FREEZE is not tested here: a frozen enemy still looks, turns and loses the hero, and only
    // LateUpdate holds its walk.
    if (!hero || !hero->isPlaying() || enemyEffect == ENEMYEFFECT::SHOKING) {
        velocity.x = 0;
        return;
    }

    const Vec2 at = transform().position();
    const Vec2 heroAt = hero->transform().position();
    // The sensor is asked only until the hero is found; after that distance and hiding alone
    // decide, so a hero who steps behind the enemy is not lost at once.
    if (isPlayerDetected) {
        if (hero->isSkillHidingWorking || Vec2::Distance(at, heroAt) > dismissPlayerDistance)
            DismissDetectPlayer();
    } else if (CheckTargetHelper* sensor = checkTarget.Get()) {
        if (sensor->CheckTarget(isFacingRight() ? 1 : -1)) DetectPlayer(delayAttackWhenDetectPlayer);
    }

    // An enemy with no speed never waits or turns on patrol, but the detection above still runs,
    // so it can notice the hero.
    if (moveSpeed <= 0) return;

    // Facing mode: keep the hero in front, and stand at walls and (unless it may fall)
    // ledges rather than walk off or into them.
    if ((isPlayerDetected && enemyState == ENEMYSTATE::WALK) || allowLookAtPlayer || isParachute) {
        // Turn first: the wall and ledge tests below read the new facing. An enemy held at a wall
        // on its right that turns left to the hero stops waiting in this same frame.
        TurnToPlayer(heroAt.x);
        if (BlockedAhead())
            isWaiting = true;
        else if (canBeFallDown)
            isWaiting = false;
        else
            isWaiting = Grounded() && !GroundAhead();
        return;
    }

    // Patrol mode: wait waitingTurn at a wall, a ledge or a limit, then turn.
    if (isWaiting) {
        // The Flip is what ends the wait for good; without it the same wall, ledge or limit would
        // start a new one on the next frame.
        waitingTime += Time::deltaTime();
        if (waitingTime >= waitingTurn && !isPlayerDetected) {
            waitingTime = 0;
            isWaiting = false;
            Flip();
        }
        return;
    }
    if (BlockedAhead()) {
        isWaiting = true;
        return;
    }
    if (!canBeFallDown && Grounded() && !GroundAhead()) {
        isWaiting = true;
        return;
    }
    if (isPlayerDetected) return;
    const bool right = isFacingRight();
    // Each limit counts only while facing it. With the left limit at 4, an enemy at 3.9 facing
    // left waits and flips; facing right it may then walk back in, though still beyond the limit.
    if ((!right && at.x <= _patrolLimitLeft) || (right && at.x > _patrolLimitRight)) isWaiting = true;
}

// Both comparisons are strict, so an enemy exactly level with the hero keeps its facing instead of
// turning every frame.
void SmartEnemyGrounded::TurnToPlayer(float heroX) {
    if (!useFlipToLookAtPlayer) return;
    const float x = transform().position().x;
    if ((isFacingRight() && x > heroX) || (!isFacingRight() && x < heroX)) Flip();
}

void SmartEnemyGrounded::Flip() {
    TurnAround();
    // Kept in step here because BlockedAhead may read it before LateUpdate derives it again.
    _direction = isFacingRight() ? Vec2{1, 0} : Vec2{-1, 0};
}

// Direction is dropped, so a run to the left at -3 gives speed 3. Running needs more than
// walkSpeed: with walkSpeed 2, a speed of exactly 2 still plays as walking.
void SmartEnemyGrounded::HandleAnimation() {
    AnimSetFloat("speed", std::fabs(velocity.x));
    AnimSetBool("isRunning", std::fabs(velocity.x) > walkSpeed);
    AnimSetBool("parachute", isParachute);
}

// Motion -------------------------------------------------------------------------------------

void SmartEnemyGrounded::MoveBy(Vec2 displacement) {
    Enemy::MoveThrough(controller.Get(), *this, displacement);
}

void SmartEnemyGrounded::LateUpdate() {
    if (!LevelPlaying()) return;
    Player* hero = Hero();
    if (!isDead && hero && hero->isSkillAWorking) return;
    const float dt = Time::deltaTime();

    // This branch returns before gravity and MoveBy, so a body stunned or shocked in the air hangs
    // there. Clearing velocity also ends the push of SetForce, which has already moved the body by
    // its one frame.
    if (!isPlaying || isSocking || enemyEffect == ENEMYEFFECT::SHOKING) {
        if (isDead && dieBehavior == DIEBEHAVIOR::FALLOUT) {
            // The body drops through the level (the death turned its collisions off).
            EnemyDeath::FallOutStep(controller.Get(), transform(), velocity, dt);
        } else {
            velocity = {0, 0};
        }
        return;
    }
    if (!hero || !hero->isPlaying()) return;

    // Something outside the controller (the rush) may have turned the body: patrol the
    // way it faces.
    _direction = isFacingRight() ? Vec2{1, 0} : Vec2{-1, 0};
    // Waiting stops the body dead, while walking eases toward moveSpeed. velocityXSmoothing
    // carries the easing from frame to frame and belongs to SmoothDamp alone.
    if (isWaiting)
        velocity.x = 0;
    else
        velocity.x = Mathf::SmoothDamp(velocity.x, _direction.x * moveSpeed, velocityXSmoothing,
                                       Grounded() ? kGroundSmoothing : kAirSmoothing, dt);
    velocity.y -= gravity * dt;
    // Scaling after gravity on each frame gives a limited fall speed. With gravity 30, frames of
    // 0.02 s and a factor of 0.5, the speed goes -0.3, -0.45, -0.525 and settles near -0.6.
    // Sideways speed is scaled too.
    if (isParachute) velocity *= parachuteSpeedPercent;

    const bool frozen = enemyEffect == ENEMYEFFECT::FREEZE;
    if (enemyState == ENEMYSTATE::WALK && !frozen) {
        if (BlockedAhead()) velocity.x = 0;
    } else if (enemyState == ENEMYSTATE::RUSHINTOPLAYER && !frozen && enemyType == ENEMYTYPE::ONGROUND) {
        // A walker rushes along the ground toward the point it aimed at; walls stop it.
        velocity.x = rushIntoPlayerDirection.x * rushIntoPlayerSpeed;
    } else {
        // Standing states such as ATTACK and IDLE, and a frozen body, lose only their sideways
        // speed here; gravity still acts on them.
        velocity.x = 0;
    }

    // This replaces the whole velocity, gravity included, so it has to come after the walking
    // rules and before the stops below, which must win over the chase.
    if (isPlayerDetected && (enemyType == ENEMYTYPE::INWATER || enemyType == ENEMYTYPE::FLY))
        SteerToChasePoint(hero->transform().position());

    if (isStopping) velocity = {0, 0};
    if (onlyMoveWhenGrounded && !Grounded()) velocity.x = 0;

    MoveBy(velocity * dt);
    CountStanding(dt);

    // Read after the move, when the flags are fresh. Without the reset gravity would pile up while
    // standing, and the enemy would drop at full speed from the next ledge.
    if (const Controller2D* motor = controller.Get()) {
        if (motor->collisions.above || motor->collisions.below) velocity.y = 0;
        if (motor->collisions.below) Parachute(false);
    }

    // AutoThrow covers an enemy that has not found the hero as well as one whose attack checks are
    // switched off.
    if (isPlayerDetected && allowCheckAttack)
        CheckAttack();
    else
        AutoThrow();
}

void SmartEnemyGrounded::SteerToChasePoint(Vec2 heroAt) {
    switch (enemyState) {
        case ENEMYSTATE::RUSHINTOPLAYER:
            velocity = rushIntoPlayerDirection * rushIntoPlayerSpeed;
            break;
        case ENEMYSTATE::WALK: {
            // The point beside the hero on the enemy's own side, chasingOffset.y above its feet.
            const float side = isFacingRight() ? -1.f : 1.f;
            // For a hero at (10, 0), an offset of (2, 1) and an enemy facing right, the side is -1
            // and the point is (8, 1).
            const Vec2 target = heroAt + Vec2{side * std::fabs(chasingOffset.x), chasingOffset.y};
            const Vec2 to = target - transform().position();
            // Very close to the point the direction has no usable length, so the body rests
            // instead of normalizing it.
            velocity = to.Length() > kMinDirection ? to.Normalized() * moveSpeed : Vec2{0, 0};
            // Written again on every chasing step, and only x counts: at x 7.8 with the point at 8
            // the gap of 0.2 allows an attack, whatever the height.
            allowCheckAttack = std::fabs(to.x) < kChasePointReach;
            // Only upward speed is cut above the limit, so a swimmer there can still follow the
            // hero sideways or down.
            if (enemyType == ENEMYTYPE::INWATER && transform().position().y > waterLimitUp && velocity.y > 0)
                velocity.y = 0;
            break;
        }
        // In the other states a flyer or swimmer hovers on the spot, since gravity has been
        // discarded too.
        default:
            velocity = {0, 0};
            break;
    }
}

// All three conditions must hold without a break: one frame of motion, or any state but IDLE,
// starts the count from zero.
void SmartEnemyGrounded::CountStanding(float dt) {
    if (isPlayerDetected && velocity.x == 0 && enemyState == ENEMYSTATE::IDLE) {
        countingStanding += dt;
        if (countingStanding >= dismissPlayerWhenStandSecond) DismissDetectPlayer();
    } else {
        countingStanding = 0;
    }
}

void SmartEnemyGrounded::AutoThrow() {
    if (attackType != ATTACKTYPE::THROW) return;
    EnemyThrowAttack* thrower = throwAttack.Get();
    if (!thrower || thrower->throwAction != EnemyThrowAttack::ThrowAction::ThrowAuto) return;
    if (Time::time() - thrower->lastShoot <= thrower->throwRate) return;
    // ATTACK is set before looking for a target. If none is found and no throw is running, WALK
    // returns within the same call, so the next frame walks on.
    SetEnemyState(ENEMYSTATE::ATTACK);
    if (thrower->CheckPlayer()) {
        thrower->Action();
        AnimSetTrigger("throw");
    } else if (!thrower->isAttacking && enemyState == ENEMYSTATE::ATTACK) {
        SetEnemyState(ENEMYSTATE::WALK);
    }
}

// Attacks ------------------------------------------------------------------------------------

void SmartEnemyGrounded::CheckAttack() {
    const float now = Time::time();
    Vec2 heroAt;
    // heroAt is filled by this call and may be used only when it returns true.
    const bool seesHero = PlayerPosition(heroAt);
    switch (attackType) {
        case ATTACKTYPE::RANGE: {
            EnemyRangeAttack* gun = rangeAttack.Get();
            if (!gun || now - gun->lastShoot <= gun->shootingRate) return;
            // The interval runs from the start of the animation, not from the shot that AnimShoot
            // fires later. No range is tested here: detection alone is enough to shoot.
            gun->lastShoot = now;
            if (seesHero) TurnToPlayer(heroAt.x);
            SetEnemyState(ENEMYSTATE::ATTACK);
            AnimSetTrigger("shoot");
            // Running the detection again clears isWaiting and sets the chase speed anew.
            DetectPlayer(0);
            return;
        }
        case ATTACKTYPE::MELEE: {
            EnemyMeleeAttack* melee = meleeAttack.Get();
            if (!melee || now - melee->lastShoot <= melee->meleeRate) return;
            // lastShoot moves only when the hero is in reach, so a failed check is repeated on the
            // next frame rather than after meleeRate.
            if (melee->CheckPlayer(isFacingRight())) {
                SetEnemyState(ENEMYSTATE::ATTACK);
                melee->lastShoot = now;
                AnimSetTrigger("melee");
            } else if (!melee->isAttacking && enemyState == ENEMYSTATE::ATTACK) {
                SetEnemyState(ENEMYSTATE::WALK);
            }
            return;
        }
        case ATTACKTYPE::THROW: {
            EnemyThrowAttack* thrower = throwAttack.Get();
            if (!thrower || now - thrower->lastShoot <= thrower->throwRate) return;
            SetEnemyState(ENEMYSTATE::ATTACK);
            if (thrower->CheckPlayer()) {
                // Turn before acting, so that the throw leaves toward the hero; AnimThrow reads
                // the facing when the clip reaches its event.
                if (seesHero) TurnToPlayer(heroAt.x);
                thrower->Action();
                AnimSetTrigger("throw");
            } else if (!thrower->isAttacking && enemyState == ENEMYSTATE::ATTACK) {
                SetEnemyState(ENEMYSTATE::WALK);
            }
            return;
        }
        case ATTACKTYPE::CALLMINION:
            if (EnemyCallMinion* caller = callMinion.Get(); caller && caller->CanCallMinion()) CallMinion();
            return;
        case ATTACKTYPE::BOMBER:
            if (EnemyBomberAttack* bomber = bomberAttack.Get()) bomber->Attack();
            return;
        case ATTACKTYPE::NONE:
            return;
    }
}

void SmartEnemyGrounded::CallMinion() {
    AnimSetTrigger("callMinion");
    SetEnemyState(ENEMYSTATE::ATTACK);
    // Checks stay off during the summons; the clip's AnimCallMinion event starts the timer that
    // allows them again.
    allowCheckAttack = false;
}

void SmartEnemyGrounded::AnimShoot() {
    if (EnemyRangeAttack* gun = rangeAttack.Get()) gun->StartRoutine(gun->ShootCo(isFacingRight()));
    // The shot is out: the enemy goes back to its chase (or its patrol) instead of
    // standing in ATTACK until the hero is found anew.
    if (enemyState == ENEMYSTATE::ATTACK) SetEnemyState(ENEMYSTATE::WALK);
}

void SmartEnemyGrounded::AnimMeleeAttackStart() {
    if (EnemyMeleeAttack* melee = meleeAttack.Get()) melee->Check4Hit();
}

// The state is not changed here. CheckAttack returns the enemy to WALK once meleeRate has passed,
// the hero is out of reach and isAttacking is off.
void SmartEnemyGrounded::AnimMeleeAttackEnd() {
    if (EnemyMeleeAttack* melee = meleeAttack.Get()) melee->EndCheck4Hit();
}

void SmartEnemyGrounded::AnimThrow() {
    if (EnemyThrowAttack* thrower = throwAttack.Get()) thrower->Throw(isFacingRight());
}

void SmartEnemyGrounded::AnimCallMinion() {
    if (EnemyCallMinion* caller = callMinion.Get()) caller->CallMinion(isFacingRight());
    // Started even when the component is gone, so that the checks CallMinion switched off come
    // back. Die cancels it.
    Invoke("AllowCheckAttack", kCallMinionPause);
}

// Detection ----------------------------------------------------------------------------------

void SmartEnemyGrounded::DetectPlayer(float delayChase) {
    // A patrol wait does not end by itself once the hero is detected, so a wait left over from a
    // wall or ledge is dropped here.
    isWaiting = false;
    Enemy::DetectPlayer(delayChase);
    // An aimer holds its place whatever it sees: it only turns to shoot.
    const bool holdsPlace = startAction == STARTACTION::AIMPLAYER;
    switch (detectPlayerAct) {
        case DETECTPLAYER::WalkAndCheckAttack:
            if (!holdsPlace) moveSpeed = walkSpeed;
            break;
        case DETECTPLAYER::RunAndCheckAttack:
            if (!holdsPlace) moveSpeed = runSpeed;
            break;
        case DETECTPLAYER::RushIntoPlayer:
            // A rush does its work by contact with the motion in LateUpdate, so the attack checks
            // are off and moveSpeed stays as it was.
            allowCheckAttack = false;
            break;
        case DETECTPLAYER::Alarm:
            Log::Error("No set Alarm");
            break;
    }
}

void SmartEnemyGrounded::DismissDetectPlayer() {
    Enemy::DismissDetectPlayer();
    // An aimer is made to stand whatever its own setting says; with moveSpeed 0 Update returns
    // before any patrol rule.
    switch (startAction == STARTACTION::AIMPLAYER ? DISMISSDETECTPLAYER::Stand : dismissDetectPlayerAct) {
        case DISMISSDETECTPLAYER::Stand:
            moveSpeed = 0;
            break;
        case DISMISSDETECTPLAYER::RunAndPatrol:
            moveSpeed = runSpeed;
            break;
        case DISMISSDETECTPLAYER::WalkAndPatrol:
            moveSpeed = walkSpeed;
            break;
    }
    // Only WALK moves: an enemy that lost the hero while noticing it (IDLE) or attacking
    // would otherwise stand there for good instead of patrolling again.
    if (!isDead && (enemyState == ENEMYSTATE::IDLE || enemyState == ENEMYSTATE::ATTACK))
        SetEnemyState(ENEMYSTATE::WALK);
}

// Entry, hits and death ----------------------------------------------------------------------

void SmartEnemyGrounded::Parachute(bool openParachute) {
    // LateUpdate calls this with false on every grounded frame, so anything added here has to bear
    // being repeated.
    isParachute = openParachute;
    if (GameObject* chute = parachuteObj.Get()) chute->SetActive(openParachute);
}

void SmartEnemyGrounded::Hit() {
    if (!isPlaying) return;
    Enemy::Hit();
    // Enemy::Hit may have ended its life, and a dead body must get neither the hit animation nor a
    // stun.
    if (isDead) return;
    AnimSetTrigger("hit");
    if (enemyState == ENEMYSTATE::EATING) {
        SetEnemyState(ENEMYSTATE::WALK);
        AnimSetBool("eating", false);
    }
    StartRoutine(PushBack(sockingTime));
}

// The force passed in is ignored; the push comes from knockBackForce, as for a hit, and only the
// stun time differs.
void SmartEnemyGrounded::KnockBack(Vec2) {
    StartRoutine(PushBack(timeShocking));
}

Routine SmartEnemyGrounded::PushBack(float delay) {
    isSocking = true;
    float push = 1;
    // The side follows the way the hero faces, not where it stands. With a knockBackForce of (3,
    // 2) and a hero facing left the push is (-3, 2); without a hero it goes right.
    if (const Player* hero = Hero()) push = hero->transform().localScale().x > 0 ? 1.f : -1.f;
    SetForce(push * knockBackForce.x, knockBackForce.y);
    if (isDead) co_return;
    co_await WaitForSeconds{delay};
    // A body that died during the stun (a burn goes on after death) stays out of play.
    if (isDead) co_return;
    SetForce(0, 0);
    isSocking = false;
    // This puts the enemy back in play, which is why the death test has to stand between the wait
    // and this line.
    isPlaying = true;
}

void SmartEnemyGrounded::SetForce(float x, float y) {
    velocity = {x, y};
    // Through the motor, so a push against a wall does not put the body inside it.
    MoveBy(velocity * Time::deltaTime());
}

void SmartEnemyGrounded::Die() {
    if (isDead) return;
    Enemy::Die();
    // Drops a pending AllowCheckAttack, which would otherwise still fire on the body.
    CancelInvoke();
    for (BoxCollider2D* box : gameObject().GetComponents<BoxCollider2D>()) box->SetEnabled(false);
    if (enemyEffect != ENEMYEFFECT::FREEZE) {
        AnimSetTrigger("die");
        // A burning body keeps its burn routine: it is destroyed when the fire is out.
        if (enemyEffect != ENEMYEFFECT::BURNING) StopAllRoutines();
    } else {
        // The frozen body shattered (dieFrozenFX).
        gameObject().SetActive(false);
    }
}

}  // namespace ms
