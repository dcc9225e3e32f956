/*
 * Runs a weapon-carrying enemy in two halves of a frame: Update makes the decisions (wait, turn,
 * chase, attack) and LateUpdate turns them into motion. The halves talk through shared flags:
 * isPlaying and isStop gate both, while isWaiting, isDetectingPlayer and isChasing choose the kind
 * of motion. Start has to come first, since it fills the handles, health, direction and patrol
 * limits the rest reads. Attacks pass through DoAttack, which owns the rate countdown. TakeDamage
 * leads either to a stun routine or to Dead, which stops the routines and settles how the body
 * leaves.
 */
#include "enemies/EnemyGrounded.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "core/GameplayNames.h"
#include "core/SpawnSystemHelper.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/HealthBarEnemyNew.h"
#include "enemies/SmartProjectileAttack.h"
#include "level/Block.h"
#include "level/LevelPlayer.h"
#include "level/SimplePathedMoving.h"
#include "mechanics/Controller2D.h"
#include "mechanics/Projectile.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(EnemyGrounded)

void EnemyGrounded::Reflect(TypeBuilder<EnemyGrounded>& t) {
    t.Field("gravity", &EnemyGrounded::gravity)
        .Field("moveSpeed", &EnemyGrounded::moveSpeed)
        .Field("waitingTurn", &EnemyGrounded::waitingTurn)
        .Field("isWaiting", &EnemyGrounded::isWaiting)
        .Field("waitingTime", &EnemyGrounded::waitingTime)
        .Field("sockingTime", &EnemyGrounded::sockingTime)
        .Field("BonusItem", &EnemyGrounded::BonusItem)
        .Field("HurtEffect", &EnemyGrounded::HurtEffect)
        .Field("DestroyEffect", &EnemyGrounded::DestroyEffect)
        .Field("isAllowChasingPlayer", &EnemyGrounded::isAllowChasingPlayer)
        .Field("isChasing", &EnemyGrounded::isChasing)
        .Field("canBeFallDown", &EnemyGrounded::canBeFallDown)
        .Field("dieBehavior", &EnemyGrounded::dieBehavior)
        .Field("health", &EnemyGrounded::health)
        .Field("currentHealth", &EnemyGrounded::currentHealth)
        .Field("healthBarOffset", &EnemyGrounded::healthBarOffset)
        .Field("healthBar", &EnemyGrounded::healthBar)
        .Field("doPatrol", &EnemyGrounded::doPatrol)
        .Field("localLimitLeft", &EnemyGrounded::localLimitLeft)
        .Field("localLimitRight", &EnemyGrounded::localLimitRight)
        .Field("limitLeft", &EnemyGrounded::limitLeft)
        .Field("limitRight", &EnemyGrounded::limitRight)
        .Field("attackType", &EnemyGrounded::attackType)
        .Field("attackOnStart", &EnemyGrounded::attackOnStart)
        .Field("checkTargetHelper", &EnemyGrounded::checkTargetHelper)
        .Field("attackRate", &EnemyGrounded::attackRate)
        .Field("attackRateCounter", &EnemyGrounded::attackRateCounter)
        .Field("isDetectingPlayer", &EnemyGrounded::isDetectingPlayer)
        .Field("meleePoint", &EnemyGrounded::meleePoint)
        .Field("meleeAttackZone", &EnemyGrounded::meleeAttackZone)
        .Field("meleeAttackCheckPlayer", &EnemyGrounded::meleeAttackCheckPlayer)
        .Field("meleeDamage", &EnemyGrounded::meleeDamage)
        .Field("rangePoint", &EnemyGrounded::rangePoint)
        .Field("rangeprojectile", &EnemyGrounded::rangeprojectile)
        .Field("bulletDamage", &EnemyGrounded::bulletDamage)
        .Field("bulletSpeed", &EnemyGrounded::bulletSpeed)
        .Field("angleThrow", &EnemyGrounded::angleThrow)
        .Field("throwForce", &EnemyGrounded::throwForce)
        .Field("throwPosition", &EnemyGrounded::throwPosition)
        .Field("_Grenade", &EnemyGrounded::_Grenade)
        .Field("spawnPoint", &EnemyGrounded::spawnPoint)
        .Field("spawnObj", &EnemyGrounded::spawnObj)
        .Field("maxSpawnActive", &EnemyGrounded::maxSpawnActive)
        .Field("activeSpawnedObj", &EnemyGrounded::activeSpawnedObj)
        .Field("chaseSpeed", &EnemyGrounded::chaseSpeed)
        .Field("offsetPlayerY", &EnemyGrounded::offsetPlayerY)
        .Field("finishDistance", &EnemyGrounded::finishDistance)
        .Field("soundRangAttack", &EnemyGrounded::soundRangAttack)
        .Field("soundSpawnttack", &EnemyGrounded::soundSpawnttack)
        .Field("hurtSound", &EnemyGrounded::hurtSound)
        .Field("hurtSoundVolume", &EnemyGrounded::hurtSoundVolume)
        .Field("deadSound", &EnemyGrounded::deadSound)
        .Field("deadSoundVolume", &EnemyGrounded::deadSoundVolume)
        .Field("isPlaying", &EnemyGrounded::isPlaying)
        .Field("isSocking", &EnemyGrounded::isSocking)
        .Field("isDead", &EnemyGrounded::isDead)
        .Field("velocity", &EnemyGrounded::velocity)
        .Field("_direction", &EnemyGrounded::_direction)
        .Field("controller", &EnemyGrounded::controller)
        .Field("animator", &EnemyGrounded::animator)
        .Field("velocityXSmoothing", &EnemyGrounded::velocityXSmoothing)
        .Field("pushForce", &EnemyGrounded::pushForce)
        .Field("_directionFace", &EnemyGrounded::_directionFace)
        .Field("isStop", &EnemyGrounded::isStop)
        .Field("detectToWaiting", &EnemyGrounded::detectToWaiting)
        .Field("waitingAfterPlayerGoHidingZone", &EnemyGrounded::waitingAfterPlayerGoHidingZone)
        .Field("smartProjectileAttack", &EnemyGrounded::smartProjectileAttack);
    // Dead passes the string "DestroyObject" to Invoke, so the name registered here and the one
    // used there have to stay the same.
    t.Method("AnimFire", &EnemyGrounded::AnimFire)
        .Method("AnimSpawn", &EnemyGrounded::AnimSpawn)
        .Method("DestroyObject", &EnemyGrounded::DestroyObject)
        .Method("Dead", &EnemyGrounded::Dead);
}

namespace {

bool OnHidingLayer(const Player& hero) {
    // A negative index stands for no such layer. It must not reach the comparison as a match, so
    // the hero then counts as not hidden.
    const int hiding = Layers::NameToLayer(GameplayNames::kHidingZoneLayer);
    return hiding >= 0 && hero.gameObject().layer() == hiding;
}

// `from` moved straight toward `to` by at most `step`.
Vec2 StepToward(Vec2 from, Vec2 to, float step) {
    // Within one step the target itself is returned, so the mover neither overshoots nor jitters
    // around it. Otherwise the offset is scaled down: from (0, 0) to (3, 4) the length is 5, and a
    // step of 1 gives (0.6, 0.8). The test for zero length keeps the division defined even for a
    // negative step.
    const Vec2 d = to - from;
    const float length = d.Length();
    if (length <= step || length <= 0) return to;
    return from + d * (step / length);
}

}  // namespace

// Reads --------------------------------------------------------------------------------------

Player* EnemyGrounded::Hero() const {
    return LevelPlayer::Find(scene());
}

// The hero is looked up again on each call and no pointer is kept between frames. A scene without
// a hero reads as not playing, which makes Update stand still.
bool EnemyGrounded::HeroPlaying() const {
    const Player* hero = Hero();
    return hero && hero->isPlaying();
}

// Without a motor the answer is false, so the ledge test in Patrol is skipped and the walk uses
// the air smoothing.
bool EnemyGrounded::Grounded() const {
    const Controller2D* motor = controller.Get();
    return motor && motor->collisions.below;
}

// Only a wall on the side the enemy heads for counts. After a turn the wall just left is behind
// it, so it does not start another wait.
bool EnemyGrounded::BlockedAhead() const {
    const Controller2D* motor = controller.Get();
    if (!motor) return false;
    return (_direction.x > 0 && motor->collisions.right) || (_direction.x < 0 && motor->collisions.left);
}

bool EnemyGrounded::isFacingRight() const {
    return transform().localScale().x > 0;
}

void EnemyGrounded::Trigger(const char* name) {
    if (Animator* a = animator.Get()) a->SetTrigger(name);
}

void EnemyGrounded::MoveBy(Vec2 displacement) {
    Enemy::MoveThrough(controller.Get(), *this, displacement);
}

// Lifecycle ----------------------------------------------------------------------------------

void EnemyGrounded::Start() {
    // The motor is taken from this object whatever the handle held before, while an animator or a
    // sensor assigned beforehand is kept and looked up only if its handle is empty.
    controller = GetComponent<Controller2D>();
    if (!animator) animator = GetComponent<Animator>();
    if (!checkTargetHelper) checkTargetHelper = GetComponent<CheckTargetHelper>();
    if (attackType == WeaponsType::FireProjectileObj) {
        smartProjectileAttack = GetComponent<SmartProjectileAttack>();
        if (!smartProjectileAttack)
            Log::Error(LogPrefix() +
                       ": attackType FireProjectileObj needs a SmartProjectileAttack on the "
                       "object; the enemy does not attack");
    }
    // Spent bullets deactivate themselves for reuse, so they come from the level's pool (a
    // scene without one, a map looked at on its own, fires nothing).
    if (attackType == WeaponsType::Fire && rangeprojectile && SpawnSystemHelper::instance)
        SpawnSystemHelper::PreloadObject(rangeprojectile, kBulletsPooled);
    // Health is refilled from its maximum here, so a currentHealth set before Start has no effect.
    currentHealth = health;
    healthBar = HealthBarEnemyNew::Create(*this, healthBarOffset);
    // Every check of the patrol and of the weapons reads a direction, so a walker starts
    // with the one it faces rather than standing at (0, 0).
    _direction = isFacingRight() ? Vec2{1, 0} : Vec2{-1, 0};
    // The countdown starts full, so even a hero in view from the first frame is not attacked at
    // once: with an attackRate of 2 the first attack comes after 2 seconds of running Updates.
    attackRateCounter = attackRate;
    // The limits are world positions fixed at the starting place, and both local values are
    // distances counted outward. Starting at x = 10 with 3 and 3, the patrol runs from 7 to 13.
    const float x = transform().position().x;
    limitLeft = x - localLimitLeft;
    limitRight = x + localLimitRight;
    isPlaying = true;
    isSocking = false;
    isChasing = false;
    StartRoutine(FaceLeftAfterFirstFrame());
}

Routine EnemyGrounded::FaceLeftAfterFirstFrame() {
    co_await NextFrame{};
    // This touches the motor's own facing only; _direction and the scale keep what Start found.
    if (Controller2D* motor = controller.Get()) motor->collisions.faceDir = -1;
}

// Decisions ----------------------------------------------------------------------------------

void EnemyGrounded::Update() {
    // Leaving this early also stops the attack countdown and the patrol wait, so both go on from
    // where they were once the enemy runs again.
    if (!isPlaying || isStop) return;
    if (Animator* a = animator.Get()) a->SetFloat("speed", std::fabs(velocity.x));
    Enemy::KeepBarUnmirrored(healthBar.Get());
    attackRateCounter -= Time::deltaTime();

    // The countdown above has already advanced, so time spent stunned still counts toward the next
    // attack.
    if (isSocking || !HeroPlaying()) {
        velocity.x = 0;
        return;
    }
    // The patrol comes before the sensor checks because it may flip _direction; the sensor then
    // looks the new way in the same frame.
    Patrol();

    // Nothing else in the game starts the direct chase: a chaser sets off the first time its
    // sensor sees the hero (and again after a hiding wait).
    if (isAllowChasingPlayer && !isChasing && !detectToWaiting)
        if (CheckTargetHelper* sensor = checkTargetHelper.Get())
            if (sensor->CheckTarget(static_cast<int>(_direction.x))) isChasing = true;

    // This branch leaves isDetectingPlayer alone, so firing blindly does not by itself make
    // LateUpdate stop the walk. The weapon gets a null target.
    if (attackOnStart) {
        DoAttack(nullptr);
    } else if (attackType != WeaponsType::None && !isSocking) {
        CheckTargetHelper* sensor = checkTargetHelper.Get();
        GameObject* seen = sensor ? sensor->CheckTarget(static_cast<int>(_direction.x)) : nullptr;
        // The flag is refreshed each time, even while the weapon is not ready, so LateUpdate keeps
        // the enemy standing between two attacks and lets it go as soon as the sensor loses the
        // hero. An enemy with no weapon never gets here and walks on.
        isDetectingPlayer = seen != nullptr;
        if (seen) DoAttack(seen);
    }
}

void EnemyGrounded::Patrol() {
    // While the wait runs, the checks below are skipped; they would otherwise judge the old
    // direction again. The turn comes at the end of the wait, and the checks resume in the next
    // Update with the new direction.
    if (isWaiting) {
        waitingTime += Time::deltaTime();
        if (waitingTime >= waitingTurn) {
            waitingTime = 0;
            isWaiting = false;
            Flip();
        }
        return;
    }
    // Each limit counts only when the enemy heads toward it. At x = 13.1 with a right limit of 13
    // it waits and turns, and then walks back freely although it is still past the limit. The
    // ledge test asks for ground underfoot first, because in the air the lack of ground ahead says
    // nothing about a ledge.
    const float x = transform().position().x;
    Controller2D* motor = controller.Get();
    if (BlockedAhead() || (!canBeFallDown && Grounded() && motor && !motor->isGrounedAhead(velocity.x > 0)) ||
        (doPatrol && ((_direction.x > 0 && x > limitRight) || (_direction.x < 0 && x < limitLeft))))
        isWaiting = true;
}

void EnemyGrounded::Flip() {
    // Direction and scale change together, so a patrol turn keeps the walk and the facing in
    // agreement. Negating the scale preserves its size: 1.5 becomes -1.5.
    _direction = -_direction;
    Vec2 s = transform().localScale();
    s.x = -s.x;
    transform().SetLocalScale(s);
}

// Weapons ------------------------------------------------------------------------------------

void EnemyGrounded::DoAttack(GameObject* target) {
    // The countdown is restarted only by the cases that break out of the switch. A case that
    // returns leaves it expired, so the next Update may try again at once.
    if (attackRateCounter > 0) return;
    switch (attackType) {
        case WeaponsType::Melee:
            StartRoutine(MeleeAttack(meleeAttackCheckPlayer));
            break;
        case WeaponsType::Fire:
            Trigger("throw");
            break;
        case WeaponsType::Throw:
            ThrowGrenade();
            break;
        case WeaponsType::FireProjectileObj:
            // The launcher refuses while it reloads and keeps its own rate.
            if (SmartProjectileAttack* launcher = smartProjectileAttack.Get()) launcher->Shoot(target);
            // Returning past the reset means that, after the first attackRate seconds, the
            // launcher is asked on every call and its own reload decides.
            return;
        case WeaponsType::Spawn:
            // A refused spawn does not use up the attack period.
            if (!SpawnObject()) return;
            break;
        case WeaponsType::None:
            return;
    }
    attackRateCounter = attackRate;
}

Routine EnemyGrounded::MeleeAttack(float delay) {
    Trigger("attack");
    // Clearing isPlaying halts Update and LateUpdate for the swing, so each way out of this
    // routine has to set it again. The attack countdown halts too: with an attackRate of 2 and a
    // delay of 0.1, a miss allows the next swing after about 2.1 seconds, and a hit after about
    // 4.1.
    isPlaying = false;
    co_await WaitForSeconds{delay};
    // A stun that arrives during the delay cancels the blow before anything is hit.
    if (isSocking) {
        isPlaying = true;
        co_return;
    }
    const GameObject* point = meleePoint.Get();
    const Vec2 at = point ? point->transform().position() : transform().position();
    if (Collider2D* hit = Physics2D::OverlapCircle(scene(), at, meleeAttackZone, LevelPlayer::PlayerMask()))
        if (auto* receiver = hit->gameObject().GetComponent<ICanTakeDamage>()) {
            receiver->TakeDamage(meleeDamage, Vec2{}, &gameObject(), Vec2{});
            // The swing follows through: the brute stands for a whole attack period.
            co_await WaitForSeconds{attackRate};
        }
    isPlaying = true;
}

void EnemyGrounded::ThrowGrenade() {
    if (!_Grenade) return;
    const GameObject* point = throwPosition.Get();
    const Vec2 at = point ? point->transform().position() : transform().position();
    // The lob goes up and forward, the way the enemy faces.
    const float angle = isFacingRight() ? angleThrow : 180 - angleThrow;
    // The force follows the thrown object's own right axis, so its rotation decides the path. With
    // angleThrow 60 an enemy facing left uses 120 degrees, and a throwForce of 300 becomes about
    // (-150, 260).
    if (GameObject* thrown = Instantiate(scene(), _Grenade, at, angle))
        if (Rigidbody2D* body = thrown->GetComponent<Rigidbody2D>())
            body->AddForce(thrown->transform().right() * throwForce);
    Trigger("throw");
}

void EnemyGrounded::AnimFire() {
    // Fire and Throw share the "throw" trigger, so this event may also reach an enemy that has no
    // bullet set; it then does nothing.
    if (!rangeprojectile) return;
    const GameObject* point = rangePoint.Get();
    const Vec2 at = point ? point->transform().position() : transform().position();
    GameObject* shot = SpawnSystemHelper::GetNextObject(rangeprojectile, false);
    if (!shot) return;
    // The bullet is placed and initialized before it is activated, so a reused one does not start
    // its new life with the position or values of its last shot.
    shot->transform().SetPosition(at);
    if (Projectile* p = shot->GetComponent<Projectile>())
        p->Initialize(&gameObject(), _direction, Vec2{}, false, false, bulletDamage, bulletSpeed);
    shot->SetActive(true);
    SoundManager::PlaySfx(soundRangAttack);
}

bool EnemyGrounded::SpawnObject() {
    // Entries are cleared out only when the list is full. With a maximum of 3 and one of three
    // gone, this call removes it and returns false; DoAttack leaves the countdown expired, so the
    // next call finds 2 entries and sets the trigger.
    if (static_cast<int>(activeSpawnedObj.size()) < maxSpawnActive) {
        Trigger("spawn");
        return true;
    }
    // One pass: the entry that moves into a removed one's place waits for the next pass.
    for (size_t i = 0; i < activeSpawnedObj.size(); ++i) {
        const GameObject* o = activeSpawnedObj[i].Get();
        // An object that was merely switched off counts as gone, just like a destroyed one, and
        // frees its place.
        if (!o || o->IsBeingDestroyed() || !o->activeInHierarchy())
            activeSpawnedObj.erase(activeSpawnedObj.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return false;
}

void EnemyGrounded::AnimSpawn() {
    if (!spawnObj) return;
    const GameObject* point = spawnPoint.Get();
    const Vec2 at = point ? point->transform().position() : transform().position();
    // The list grows here, when the clip's event arrives, and not when SpawnObject sets the
    // trigger.
    if (GameObject* made = Instantiate(scene(), spawnObj, at)) activeSpawnedObj.emplace_back(made);
    SoundManager::PlaySfx(soundSpawnttack);
}

// Motion -------------------------------------------------------------------------------------

void EnemyGrounded::LateUpdate() {
    const float dt = Time::deltaTime();
    if (!isPlaying) {
        // This comes before the isStop and hero checks, so a falling body keeps dropping even when
        // the living enemies are frozen.
        if (isDead && dieBehavior == DIEBEHAVIOR::FALLOUT) {
            velocity.y -= kFallOutGravity * dt;
            MoveBy(velocity * dt);
        }
        return;
    }
    if (isStop || !Enemy::LevelPlaying()) return;
    // Seeing the hero takes precedence over the chase, so an armed chaser stops while its sensor
    // reports him. The return also skips gravity, and an enemy in mid-air keeps its height
    // meanwhile.
    if (isSocking || isDetectingPlayer) {
        // An enemy that sees the hero stands and fights; a stunned one is held in place.
        velocity = {0, 0};
        return;
    }
    Player* hero = Hero();
    if (!hero || !hero->isPlaying()) return;

    if (isChasing && isAllowChasingPlayer) {
        Chase(*hero, dt);
        return;
    }
    if (detectToWaiting) {
        // The waiting point was stored when the hero hid and does not follow him. Once he leaves
        // the hiding layer the chase resumes in the next LateUpdate, without asking the sensor
        // again.
        transform().SetPosition(
            StepToward(transform().position(), waitingAfterPlayerGoHidingZone, chaseSpeed * dt));
        if (!OnHidingLayer(*hero)) {
            detectToWaiting = false;
            isChasing = true;
        }
        return;
    }

    // A wait stops the walk at once, while starting off is eased. SmoothDamp keeps its rate of
    // change in velocityXSmoothing from frame to frame, so that has to be a member and not a
    // local.
    if (isWaiting)
        velocity.x = 0;
    else
        velocity.x = Mathf::SmoothDamp(velocity.x, _direction.x * moveSpeed, velocityXSmoothing,
                                       Grounded() ? kGroundSmoothing : kAirSmoothing, dt);
    velocity.y -= gravity * dt;
    MoveBy(velocity * dt);
    // Tested after the move, when the flags describe it. Without the reset, gravity would pile up
    // on a standing enemy, 35 units/s for each second at the default, and it would shoot down when
    // it stepped off a ledge.
    if (const Controller2D* motor = controller.Get())
        if (motor->collisions.above || motor->collisions.below) velocity.y = 0;
}

void EnemyGrounded::Chase(const Player& hero, float dt) {
    const Vec2 heroAt = hero.transform().position();
    Vec2 s = transform().localScale();
    if (OnHidingLayer(hero)) {
        isChasing = false;
        // Only a flyer takes up the wait: with the hero at (4, 1) it goes to (4, 6). A walker just
        // drops the chase, and its sensor has to see the hero again to restart it.
        if (gravity == 0) {
            detectToWaiting = true;
            waitingAfterPlayerGoHidingZone = heroAt + Vec2{0, kHidingWaitHeight};
        } else {
            s.x = std::fabs(s.x) * (velocity.x > 0 ? -1.f : 1.f);
            transform().SetLocalScale(s);
        }
        return;
    }
    const Vec2 at = transform().position();
    // The distance is measured to the hero's own position, not to the raised point the enemy
    // steers for. Inside it the enemy neither moves nor turns.
    if (Vec2::Distance(at, heroAt) <= finishDistance) return;
    transform().SetPosition(StepToward(at, heroAt + Vec2{0, offsetPlayerY}, chaseSpeed * dt));
    _directionFace = heroAt.x < at.x ? -1.f : 1.f;
    // The sign is set from the hero's side instead of being flipped, so repeating this every frame
    // is harmless and the size of the scale is kept.
    s.x = std::fabs(s.x) * _directionFace;
    transform().SetLocalScale(s);
}

// Hits and death -----------------------------------------------------------------------------

void EnemyGrounded::TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2) {
    if (isDead) return;
    // Stored before HitEvent, because PushBack reads it from the member.
    pushForce = force;
    if (HurtEffect)
        Enemy::SpawnPooled(HurtEffect,
                           instigator ? instigator->transform().position() : transform().position());
    currentHealth -= static_cast<float>(damage);
    // The bar takes a fraction: a hit of 20 on 50 health leaves 30 and passes 0.6.
    if (HealthBarEnemyNew* bar = healthBar.Get()) bar->UpdateValue(currentHealth / health);
    // A bumped block kills whatever stands on it, whatever its health.
    const bool crushed = instigator && instigator->GetComponent<Block>();
    if (currentHealth <= 0 || crushed)
        Dead();
    else
        HitEvent();
}

void EnemyGrounded::HitEvent() {
    SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
    Enemy::SpawnPooled(HurtEffect, transform().position());
    Trigger("hurt");
    StartRoutine(PushBack(sockingTime));
}

Routine EnemyGrounded::PushBack(float delay) {
    isSocking = true;
    float side = 1;
    if (const Player* hero = Hero()) side = hero->transform().localScale().x;
    velocity = {side * pushForce.x, pushForce.y};
    co_await WaitForSeconds{delay};
    velocity = {0, 0};
    isSocking = false;
    // This also ends the standing still of a melee follow-through when the stun began during it.
    isPlaying = true;
}

void EnemyGrounded::Dead() {
    if (isDead) return;
    // Set first, so a second call or a later hit returns at once.
    isDead = true;
    isPlaying = false;
    // Stopping the routines keeps a pending MeleeAttack or PushBack from setting isPlaying again
    // on a dead body. CancelInvoke has to come before the switch below, or it would drop the
    // DestroyObject call scheduled there.
    StopAllRoutines();
    CancelInvoke();
    SoundManager::PlaySfx(deadSound, deadSoundVolume);
    if (BonusItem) Instantiate(scene(), BonusItem, transform().position(), transform().rotation());
    Trigger("die");
    velocity.x = 0;
    for (BoxCollider2D* box : gameObject().GetComponents<BoxCollider2D>()) box->SetEnabled(false);
    Enemy::SpawnLoot(gameObject());
    switch (dieBehavior) {
        case DIEBEHAVIOR::FALLOUT:
            // With the motor's physics off and the pop as velocity, the rest of the fall is done
            // by LateUpdate through its isDead branch.
            if (Controller2D* motor = controller.Get()) motor->HandlePhysic = false;
            velocity = Enemy::kFallOutPop;
            Invoke("DestroyObject", kDestroyDelay);
            break;
        case DIEBEHAVIOR::NORMAL:
            Invoke("DestroyObject", kDestroyDelay);
            break;
        case DIEBEHAVIOR::BLOWUP:
            Enemy::SpawnPooled(DestroyEffect, transform().position() + kBlowUpOffset);
            scene().Destroy(&gameObject());
            break;
    }
    // Only the path component is removed here; the object itself leaves in the way chosen above.
    if (SimplePathedMoving* path = GetComponent<SimplePathedMoving>()) scene().Destroy(path);
}

void EnemyGrounded::DestroyObject() {
    scene().Destroy(&gameObject());
}

// Listener events ----------------------------------------------------------------------------

void EnemyGrounded::IOnStopMovingOn() {
    // The flag halts Update and LateUpdate, and the animator has to be switched off separately.
    // Routines already running are not paused by either.
    if (Animator* a = animator.Get()) a->SetEnabled(false);
    isStop = true;
}

// Velocity, countdown and waiting time were left as they were, so the enemy carries on from the
// same state.
void EnemyGrounded::IOnStopMovingOff() {
    if (Animator* a = animator.Get()) a->SetEnabled(true);
    isStop = false;
}

}  // namespace ms
