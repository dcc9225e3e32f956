/*
 * Runs a boss that walks after the hero, punches at close range and carries out special attacks
 * picked by number. Play starts the entrance, after which PlayCo lets the boss walk and starts the
 * schedule; StartAttack maps a number to an attack, which runs as a coroutine. Update turns the
 * state into a velocity and LateUpdate applies it through the controller. The attack flags tie
 * these together: a coroutine holds its flag while it runs, and Update stands still while isBusy
 * reports one. Animation methods deal the blows or release waiting coroutines, and Die resets the
 * flags that stopped coroutines can no longer clear.
 */
#include "bosses/BOSS_1.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "audio/SoundManager.h"
#include "bosses/Boss1AttackOrder.h"
#include "bosses/BossFinale.h"
#include "bosses/BossHealthbar.h"
#include "bosses/BossParts.h"
#include "bosses/ChasingStone.h"
#include "bosses/TornadoBullet.h"
#include "camera/CameraPlay.h"
#include "core/GameManager.h"
#include "core/IPlayer.h"
#include "core/SpawnSystemHelper.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/Enemy.h"
#include "enemies/FallingProjectileBullet.h"
#include "enemies/HealthBarEnemyNew.h"
#include "level/LevelRandom.h"
#include "mechanics/Controller2D.h"
#include "mechanics/GhostSprites.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(BOSS_1)

namespace {

// Seconds an attack that waits for its strike frame's event waits at most: art without the
// event must not leave the boss stuck in the attack for the rest of the fight.
constexpr float kEventTimeout = 2;
// Handed to the hero by both the punch and the dive: straight up, with no sideways push.
constexpr Vec2 kPlayerKnock{0, 3};

void Sfx(const AudioClipRef& clip, float volume = 1) {
    if (!clip.empty()) SoundManager::PlaySfx(clip, volume);
}

// Tells whether the game is in its Playing state, which is false without a game manager. Not to be
// confused with the isPlaying field, which tells that this boss's fight has started.
bool IsPlaying() {
    const GameManager* gm = GameManager::Instance.Get();
    return gm && gm->State == GameManager::GameState::Playing;
}

}  // namespace

// The strings repeat the members' spelling letter for letter, odd ones such as disapearing
// included. Note that speed and Speed are two fields: the first is the walking speed, the second
// the factor that mulSpeed takes during a speed attack.
void BOSS_1::Reflect(TypeBuilder<BOSS_1>& t) {
    t.Field("bossType", &BOSS_1::bossType)
        .Field("bossIcon", &BOSS_1::bossIcon)
        .Field("deadBehavior", &BOSS_1::deadBehavior)
        .Field("speed", &BOSS_1::speed)
        .Field("health", &BOSS_1::health)
        .Field("currentHealth", &BOSS_1::currentHealth)
        .Field("healthBarOffset", &BOSS_1::healthBarOffset)
        .Field("gravity", &BOSS_1::gravity)
        .Field("_eqTime", &BOSS_1::_eqTime)
        .Field("_eqSpeed", &BOSS_1::_eqSpeed)
        .Field("_eqSize", &BOSS_1::_eqSize)
        .Field("centerPoint", &BOSS_1::centerPoint)
        .Field("deadFX", &BOSS_1::deadFX)
        .Field("showupSound", &BOSS_1::showupSound)
        .Field("attackSound", &BOSS_1::attackSound)
        .Field("deadSound", &BOSS_1::deadSound)
        .Field("isDead", &BOSS_1::isDead)
        .Field("isPlaying", &BOSS_1::isPlaying)
        .Field("isPlayerInRange", &BOSS_1::isPlayerInRange)
        .Field("velocity", &BOSS_1::velocity)
        .Field("moving", &BOSS_1::moving)
        .Field("mulSpeed", &BOSS_1::mulSpeed)
        .Field("dieExplosionFX", &BOSS_1::dieExplosionFX)
        .Field("dieExplosionSize", &BOSS_1::dieExplosionSize)
        .Field("dieExplosionSound", &BOSS_1::dieExplosionSound)
        .Field("blinking", &BOSS_1::blinking)
        .Field("whiteMaterial", &BOSS_1::whiteMaterial)
        .Field("characterImage", &BOSS_1::characterImage)
        .Field("punchType", &BOSS_1::punchType)
        .Field("MA_rate", &BOSS_1::MA_rate)
        .Field("meleeDamageZone", &BOSS_1::meleeDamageZone)
        .Field("givePlayerDamage", &BOSS_1::givePlayerDamage)
        .Field("MeleePoint", &BOSS_1::MeleePoint)
        .Field("animMeleeAttackTrigger", &BOSS_1::animMeleeAttackTrigger)
        .Field("isMeleeAttacking", &BOSS_1::isMeleeAttacking)
        .Field("disappearSound", &BOSS_1::disappearSound)
        .Field("disappearPointGroup", &BOSS_1::disappearPointGroup)
        .Field("disapearing", &BOSS_1::disapearing)
        .Field("useTrack", &BOSS_1::useTrack)
        .Field("ts_timeToLive", &BOSS_1::ts_timeToLive)
        .Field("Stone", &BOSS_1::Stone)
        .Field("attackPoint", &BOSS_1::attackPoint)
        .Field("speadBullet", &BOSS_1::speadBullet)
        .Field("throwSound", &BOSS_1::throwSound)
        .Field("speedAttackSound", &BOSS_1::speedAttackSound)
        .Field("speedAttackTime", &BOSS_1::speedAttackTime)
        .Field("Speed", &BOSS_1::Speed)
        .Field("speedAttackUseGhostFX", &BOSS_1::speedAttackUseGhostFX)
        .Field("ghostSprite", &BOSS_1::ghostSprite)
        .Field("isAttackSpeed", &BOSS_1::isAttackSpeed)
        .Field("useWaveAnimation", &BOSS_1::useWaveAnimation)
        .Field("SuperAttackBullet", &BOSS_1::SuperAttackBullet)
        .Field("delayPerAttack", &BOSS_1::delayPerAttack)
        .Field("attackTimes", &BOSS_1::attackTimes)
        .Field("superAttackSound", &BOSS_1::superAttackSound)
        .Field("isSuperAttacking", &BOSS_1::isSuperAttacking)
        .Field("numberBulletFA", &BOSS_1::numberBulletFA)
        .Field("delayFA", &BOSS_1::delayFA)
        .Field("speedFA", &BOSS_1::speedFA)
        .Field("spaceFA", &BOSS_1::spaceFA)
        .Field("distancePlayerHeadFA", &BOSS_1::distancePlayerHeadFA)
        .Field("soundBPrepareFA", &BOSS_1::soundBPrepareFA)
        .Field("soundAttackFA", &BOSS_1::soundAttackFA)
        .Field("fallingAttackBullet", &BOSS_1::fallingAttackBullet)
        .Field("layerGround", &BOSS_1::layerGround)
        .Field("isFallingObjectAttack", &BOSS_1::isFallingObjectAttack)
        .Field("flyPointGroup", &BOSS_1::flyPointGroup)
        .Field("fly_speed", &BOSS_1::fly_speed)
        .Field("waitingBeforeAttack", &BOSS_1::waitingBeforeAttack)
        .Field("flyAttackSpeed", &BOSS_1::flyAttackSpeed)
        .Field("flyingAttackDamage", &BOSS_1::flyingAttackDamage)
        .Field("FlyingAttackBeginFX", &BOSS_1::FlyingAttackBeginFX)
        .Field("FlyingAttackEndFX", &BOSS_1::FlyingAttackEndFX)
        .Field("soundFlyingAttackPrepare", &BOSS_1::soundFlyingAttackPrepare)
        .Field("soundFlyingAttackExplosion", &BOSS_1::soundFlyingAttackExplosion)
        .Field("airAttackSound", &BOSS_1::airAttackSound)
        .Field("isFlyingAttackPrepare", &BOSS_1::isFlyingAttackPrepare)
        .Field("spreadBullet", &BOSS_1::spreadBullet)
        .Field("spreadBulletAttackSound", &BOSS_1::spreadBulletAttackSound)
        .Field("isFlyingAttack", &BOSS_1::isFlyingAttack)
        .Field("TA_Trigger", &BOSS_1::TA_Trigger)
        .Field("TA_twoDirection", &BOSS_1::TA_twoDirection)
        .Field("TA_damagePerBullet", &BOSS_1::TA_damagePerBullet)
        .Field("TA_bulletSpeed", &BOSS_1::TA_bulletSpeed)
        .Field("TA_Tornado", &BOSS_1::TA_Tornado)
        .Field("TA_sound", &BOSS_1::TA_sound)
        .Field("TA_numberOfTornado", &BOSS_1::TA_numberOfTornado)
        .Field("TA_timneDelayTornado", &BOSS_1::TA_timneDelayTornado)
        .Field("TA_earthQuakeFX", &BOSS_1::TA_earthQuakeFX)
        .Field("isTornadoAttacking", &BOSS_1::isTornadoAttacking)
        .Field("TA_allowSpawn", &BOSS_1::TA_allowSpawn)
        .Field("BA_bullet", &BOSS_1::BA_bullet)
        .Field("BA_startPoint", &BOSS_1::BA_startPoint)
        .Field("BA_distance", &BOSS_1::BA_distance)
        .Field("BA_bulletSpeed", &BOSS_1::BA_bulletSpeed)
        .Field("BA_soundBegin", &BOSS_1::BA_soundBegin)
        .Field("BA_soundEnd", &BOSS_1::BA_soundEnd)
        .Field("isBoomerangeAttacking", &BOSS_1::isBoomerangeAttacking)
        .Field("allowThrowObject", &BOSS_1::allowThrowObject);
    // FinishMeleeAttack and DisableBoss are also called by these names through Invoke, so a rename
    // has to change both strings. The methods listed take no arguments; FlyingAttackCoAction has
    // two and is reached through StartAttack.
    t.Method("Play", &BOSS_1::Play)
        .Method("AnimMeleeAttack", &BOSS_1::AnimMeleeAttack)
        .Method("AnimThrowAttack", &BOSS_1::AnimThrowAttack)
        .Method("AnimSpreadAttack", &BOSS_1::AnimSpreadAttack)
        .Method("AnimTornatoAttack", &BOSS_1::AnimTornatoAttack)
        .Method("AnimBoomerang", &BOSS_1::AnimBoomerang)
        .Method("FinishMeleeAttack", &BOSS_1::FinishMeleeAttack)
        .Method("DisableBoss", &BOSS_1::DisableBoss)
        .Method("DisappearShowAction", &BOSS_1::DisappearShowAction)
        .Method("ThrowStoneCoAction", &BOSS_1::ThrowStoneCoAction)
        .Method("SpeedAttackCoAction", &BOSS_1::SpeedAttackCoAction)
        .Method("SuperAttackCoAction", &BOSS_1::SuperAttackCoAction)
        .Method("FallingObjectAttackCoAction", &BOSS_1::FallingObjectAttackCoAction)
        .Method("TORNADOAttackCoAction", &BOSS_1::TORNADOAttackCoAction)
        .Method("BoomerangAttackCoAction", &BOSS_1::BoomerangAttackCoAction);
}

// ---- set-up and helpers ---------------------------------------------------------------

std::vector<Vec2> BOSS_1::CollectPoints(GameObject* group) {
    // Gathers the world positions of all descendants of the group, at any depth, using an explicit
    // stack instead of recursion. A missing group gives an empty list, which the attacks handle.
    std::vector<Vec2> points;
    if (!group) return points;
    const Vec2 own = group->transform().position();
    std::vector<Transform*> open{&group->transform()};
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        for (Transform* child : t->children()) {
            // A descendant lying exactly on the group's own position is not taken as a point, but
            // its children are still visited.
            if (child->position() != own) points.push_back(child->position());
            open.push_back(child);
        }
    }
    // Detached, so the points stay where they are in the world while the boss moves.
    group->transform().SetParent(nullptr, true);
    return points;
}

// Caches the components, falls back to the boss's own sprite and ghost components where the fields
// are unset, and refills the health. Missing parts are only logged here; later code checks each
// handle before use.
void BOSS_1::Start() {
    controller_ = GetComponent<Controller2D>();
    checkTarget_ = GetComponent<CheckTargetHelper>();
    anim_ = GetComponent<Animator>();
    // Its own schedule first: with the first one in the scene alone, a second boss or super
    // enemy in the level would run the first one's.
    schedule_ = GetComponent<Boss1AttackOrder>();
    if (!schedule_) schedule_ = scene().FindObjectOfType<Boss1AttackOrder>();
    if (!characterImage) characterImage = GetComponent<SpriteRenderer>();
    // Remembers the tint before any blink can change it; BlinkCo works with this value and Die
    // puts it back.
    if (SpriteRenderer* sr = characterImage.Get()) ownTint_ = sr->materialTint;
    if (!ghostSprite) ghostSprite = GetComponent<GhostSprites>();
    if (GhostSprites* g = ghostSprite.Get()) g->SetAllowGhost(false);
    currentHealth = health;
    // Both groups are read once and detached from the boss, so the stored positions are fixed from
    // here on; moving a point later has no effect on the attacks.
    flyPoints_ = CollectPoints(flyPointGroup.Get());
    disappearPoints_ = CollectPoints(disappearPointGroup.Get());
    random_.seed(LevelRandom::SeedFor(gameObject()));
    if (!controller_) Log::Error(LogPrefix() + ": no Controller2D; the boss cannot move");
    if (!checkTarget_) Log::Error(LogPrefix() + ": no CheckTargetHelper; the boss never sees the player");
    if (!schedule_)
        Log::Warning(LogPrefix() + ": no Boss1AttackOrder in the scene; the boss only walks and punches");
}

// Takes the game manager's player if it really is a Player, else searches the scene. The result
// can be null, and callers test for it.
Player* BOSS_1::ThePlayer() const {
    if (const GameManager* gm = GameManager::Instance.Get())
        if (auto* p = dynamic_cast<Player*>(gm->Player.Get())) return p;
    return scene().FindObjectOfType<Player>();
}

bool BOSS_1::PlayerSkillA() const {
    const Player* p = ThePlayer();
    return p && p->isSkillAWorking;
}

// The point that dives, hits and effects start from. Without a centerPoint it falls back to the
// boss's own position.
Vec2 BOSS_1::Center() const {
    const GameObject* c = centerPoint.Get();
    return c ? c->transform().position() : transform().position();
}

bool BOSS_1::isFacingRight() const {
    return transform().localScale().x > 0;
}

void BOSS_1::Flip() {
    Vec2 s = transform().localScale();
    s.x = -s.x;
    transform().SetLocalScale(s);
}

// Flips only when the hero is strictly on the other side, so a hero at exactly the same x causes
// no flip.
void BOSS_1::FacePlayer() {
    const Player* p = ThePlayer();
    if (!p) return;
    const float px = p->transform().position().x;
    const float x = transform().position().x;
    if ((isFacingRight() && px < x) || (!isFacingRight() && px > x)) Flip();
}

void BOSS_1::Trigger(const std::string& name) {
    if (Animator* a = anim_.Get()) a->SetTrigger(name);
}

void BOSS_1::SetBool(const char* name, bool value) {
    if (Animator* a = anim_.Get()) a->SetBool(name, value);
}

float BOSS_1::RandomRange(float a, float b) {
    return LevelRandom::Range(random_, a, b);
}

// The attacks during which Update keeps the boss from walking and punching. The speed attack is
// left out on purpose of this list's use: it is a faster walk, and counting it here would stop the
// very movement it speeds up.
bool BOSS_1::isBusy() const {
    return isFlyingAttack || isFallingObjectAttack || isSuperAttacking || disapearing || isTornadoAttacking ||
           isBoomerangeAttacking;
}

// Adds the speed attack to the busy ones, for callers that need to know whether a flagged attack
// is still going on. A stone throw from the ground raises no flag and is not reported.
bool BOSS_1::isAttackRunning() const {
    return isBusy() || isAttackSpeed;
}

// Clears the horizontal speed in both directions of the change, so the boss starts walking from
// rest and does not slide on after a stop.
void BOSS_1::SetMoving(bool move) {
    moving = move;
    velocity.x = 0;
}

// ---- the fight ------------------------------------------------------------------------

void BOSS_1::Play() {
    // A second call is ignored; it would otherwise run the entrance twice and start the schedule
    // again.
    if (isPlaying) return;
    isPlaying = true;
    StartRoutine(PlayCo());
}

Routine BOSS_1::PlayCo() {
    // A boss of type BOSS uses the level's shared bar, which is given absolute health; other types
    // get a floating bar over their head. TakeDamage makes the same choice when it updates the
    // bar, so the two must stay in step.
    if (bossType == BOSSTYPE::BOSS) {
        if (BossHealthbar* bar = BossHealthbar::Instance.Get())
            bar->Init(bossIcon, health);
        else
            Log::Warning(LogPrefix() + ": no BossHealthbar in the level; the fight runs without its bar");
    } else {
        floatingBar_ = BossParts::FloatingBar(*this, healthBarOffset);
    }
    Sfx(showupSound);
    Trigger("showup");
    co_await WaitForSeconds{kShowUpTime};
    // Walking and the schedule begin only after the entrance wait. Hits already count during it,
    // since Play has set isPlaying.
    moving = true;
    if (Boss1AttackOrder* s = schedule_.Get()) s->Play();
}

// Decides this frame's velocity in stages: freeze, stand still for an attack, look for the hero,
// punch, then walk and fall. Nothing moves here; LateUpdate does that with the result.
void BOSS_1::Update() {
    if (Animator* a = anim_.Get()) a->SetFloat("speed", std::fabs(velocity.x));
    // While the hero's skill A works, a living boss is frozen with its animation at speed 0. A
    // dead one is exempt, so its death animation plays on.
    const bool frozen = !isDead && PlayerSkillA();
    if (Animator* a = anim_.Get()) a->speed = frozen ? 0.f : 1.f;
    if (frozen) return;

    const Player* player = ThePlayer();
    // Returning here also skips the gravity step below, so a busy boss gains no falling speed.
    // Only the super attack keeps turning towards the hero meanwhile.
    if (isDead || !IsPlaying() || (player && player->isFinish()) || disapearing || isBusy()) {
        velocity.x = 0;
        if (isSuperAttacking && !isDead) FacePlayer();
        return;
    }

    // Reset each frame and taken away below for this frame only, whereas moving lasts until
    // something switches it back.
    walkAllowed_ = true;
    if (moving) {
        GameObject* seen = nullptr;
        // The sensor is the arena's detection area: it is asked in one direction, not mirrored
        // with the boss's turns.
        if (CheckTargetHelper* sensor = checkTarget_.Get()) seen = sensor->CheckTarget(1);
        if (!seen) {
            isPlayerInRange = false;
            walkAllowed_ = false;
        } else {
            isPlayerInRange = true;
            const float dx = seen->transform().position().x - transform().position().x;
            const bool airborne = player && !player->isGrounded();
            // A hero jumping over the boss stops it instead of making it flip back and forth
            // underneath. At dx 0.2 the boss stands if the hero is in the air, but walks on if the
            // hero is on the ground, until dx is 0.1 or less.
            if (std::fabs(dx) < 0.3f && airborne) {
                walkAllowed_ = false;
            } else if (std::fabs(dx) > 0.1f) {
                if ((isFacingRight() && dx < 0) || (!isFacingRight() && dx > 0)) Flip();
            } else {
                walkAllowed_ = false;
            }
        }
    }

    const float now = Time::time();
    // Only a boss whose fight has started punches: one standing in the arena during the
    // entrance must not hit the hero the trigger holds still.
    const bool mayPunch = isPlaying && ((punchType == PUNCHTYPE::Auto && !isBusy()) ||
                                        (punchType == PUNCHTYPE::OnlySpeedAttack && isAttackSpeed));
    // Three conditions gate a punch: the last one is over, more than MA_rate seconds have passed
    // since it began, and the punch type allows it at this moment.
    if (!isMeleeAttacking && now > lastPunch_ + MA_rate && mayPunch) {
        const GameObject* mp = MeleePoint.Get();
        const GameManager* gm = GameManager::Instance.Get();
        // This overlap only decides whether to swing. The damage comes from AnimMeleeAttack, which
        // tests the circle again, so a hero who has left it by then is not hit.
        if (mp && gm &&
            Physics2D::OverlapCircle(scene(), mp->transform().position(), meleeDamageZone, gm->playerLayer)) {
            isMeleeAttacking = true;
            lastPunch_ = now;
            Trigger(animMeleeAttackTrigger);
            // Ends the punch by time and not by an animation event, while the boss stands for a
            // random 1 to 3 seconds.
            Invoke("FinishMeleeAttack", 1);
            StartRoutine(StandStill(RandomRange(1, 3)));
        }
    }

    const float dt = Time::deltaTime();
    if (moving) {
        const bool grounded = controller_ && controller_->collisions.below;
        // The sign comes from the facing: speed 2 with mulSpeed 3 gives a goal of -6 when facing
        // left. The velocity approaches it smoothly, and more slowly in the air than on the
        // ground.
        const float goal = (isFacingRight() ? 1.f : -1.f) * speed * mulSpeed;
        velocity.x = Mathf::SmoothDamp(velocity.x, goal, velocityXSmoothing_, grounded ? 0.1f : 0.2f, dt);
    } else {
        velocity.x = 0;
    }
    velocity.y -= gravity * dt;
    // Applied after the smoothing so that the boss stops at once instead of gliding to a halt.
    if (!walkAllowed_) velocity.x = 0;
}

// Applies the velocity after Update has settled it. Neither a dead boss nor one frozen by the
// hero's skill is moved.
void BOSS_1::LateUpdate() {
    if (isDead || PlayerSkillA()) return;
    // FlyTo sets the position directly during a flying attack; leftover walking or falling speed
    // would pull the boss off that path.
    if (isFlyingAttack) velocity = Vec2{};
    Controller2D* c = controller_.Get();
    if (!c) return;
    c->Move(velocity * Time::deltaTime(), false);
    // Contact above or below clears the vertical speed. Otherwise gravity would pile up while the
    // boss stands, and it would drop at high speed from the next edge.
    if (c->collisions.above || c->collisions.below) velocity.y = 0;
}

// Keeps the boss from walking for the given time, then always lets it walk again, whatever moving
// was before. Used after a punch and during a throw.
Routine BOSS_1::StandStill(float seconds) {
    moving = false;
    co_await WaitForSeconds{seconds};
    moving = true;
}

// ---- melee ---------------------------------------------------------------------------

void BOSS_1::AnimMeleeAttack() {
    const GameObject* mp = MeleePoint.Get();
    const GameManager* gm = GameManager::Instance.Get();
    if (mp && gm)
        if (Collider2D* hit = Physics2D::OverlapCircle(scene(), mp->transform().position(), meleeDamageZone,
                                                       gm->playerLayer))
            if (auto* p = hit->gameObject().GetComponent<Player>())
                p->TakeDamage(givePlayerDamage, kPlayerKnock, &gameObject(),
                              hit->gameObject().transform().position());
    Sfx(attackSound);
}

// ---- the attacks -----------------------------------------------------------------------

bool BOSS_1::StartAttack(int kind) {
    switch (static_cast<Attacks>(kind)) {
        case Attacks::Disappear:
            DisappearShowAction();
            return true;
        case Attacks::ThrowStone:
            ThrowStoneCoAction();
            return true;
        case Attacks::SpeedAttack:
            SpeedAttackCoAction();
            return true;
        case Attacks::SuperAttack:
            SuperAttackCoAction();
            return true;
        case Attacks::FallingObjAttack:
            FallingObjectAttackCoAction();
            return true;
        case Attacks::FlyingAttack:
            FlyingAttackCoAction(false, false);
            return true;
        case Attacks::FlyingThrow:
            FlyingAttackCoAction(true, false);
            return true;
        case Attacks::FlyingSpreadBullet:
            FlyingAttackCoAction(false, true);
            return true;
        case Attacks::TornadoAttack:
            TORNADOAttackCoAction();
            return true;
        case Attacks::Boomerang:
            BoomerangAttackCoAction();
            return true;
        case Attacks::None:
            return false;
    }
    return false;
}

void BOSS_1::DisappearShowAction() {
    disapearing = true;  // at once: the schedule waits on it from this frame
    StartRoutine(DisappearCo());
}

// Hides the sprite for one second, moves the boss, then holds it visible for another second.
// TakeDamage ignores hits for the whole two seconds, as disapearing stays set until the end.
Routine BOSS_1::DisappearCo() {
    disapearing = true;
    Sfx(disappearSound);
    SpriteRenderer* sr = characterImage.Get();
    if (sr) sr->SetEnabled(false);
    co_await WaitForSeconds{1};
    // Without points the boss reappears where it vanished. The check is also needed for the pick:
    // size() - 1 on an empty list would wrap round to a huge index.
    if (!disappearPoints_.empty()) {
        std::uniform_int_distribution<size_t> pick(0, disappearPoints_.size() - 1);
        transform().SetPosition(disappearPoints_[pick(random_)]);
        velocity = Vec2{};
    }
    if (SpriteRenderer* s = characterImage.Get()) s->SetEnabled(true);
    Sfx(disappearSound);
    co_await WaitForSeconds{1};
    disapearing = false;
}

void BOSS_1::ThrowStoneCoAction() {
    StartRoutine(ThrowStoneCo());
}

// Plays the throw and holds the boss still for 0.2 to 1 second. The stones themselves come from
// AnimThrowAttack. FlyingAttackCo awaits this same routine for a throw from the air.
Routine BOSS_1::ThrowStoneCo() {
    Sfx(throwSound);
    Trigger("Throw");
    co_await StandStill(RandomRange(0.2f, 1));
}

void BOSS_1::AnimThrowAttack() {
    // An animation may still reach its throw frame after the boss has died.
    if (isDead) return;
    if (!Stone) {
        Log::Error(LogPrefix() + ": Stone is not set; the throw throws nothing");
        return;
    }
    const GameObject* ap = attackPoint.Get();
    const Vec2 from = ap ? ap->transform().position() : Center();
    for (int i = 0; i < speadBullet; ++i) {
        // Tracking stones are stacked half a unit apart, so three start 0, 0.5 and 1 above the
        // attack point; the others all start at the same place.
        const Vec2 at = from + Vec2{0, useTrack ? static_cast<float>(i) * 0.5f : 0.f};
        GameObject* o = Instantiate(scene(), Stone, at);
        if (!o) continue;
        // The first argument spreads the stones around zero with integer division: three stones
        // get 1, 0 and -1, four get 2, 1, 0 and -1.
        if (auto* s = o->GetComponent<ChasingStone>())
            s->Init(static_cast<float>(speadBullet / 2 - i), 0, useTrack);
        // Limits each stone's life to ts_timeToLive seconds, whatever it meets on its way.
        scene().Destroy(o, ts_timeToLive);
    }
}

void BOSS_1::SpeedAttackCoAction() {
    isAttackSpeed = true;
    StartRoutine(SpeedAttackCo());
}

// Walks with mulSpeed raised to Speed for speedAttackTime seconds. The boss is not busy meanwhile,
// so Update goes on chasing, and a punch type of OnlySpeedAttack may strike only in this window.
Routine BOSS_1::SpeedAttackCo() {
    Sfx(speedAttackSound);
    isAttackSpeed = true;
    mulSpeed = Speed;
    if (GhostSprites* g = ghostSprite.Get()) g->SetAllowGhost(speedAttackUseGhostFX);
    co_await WaitForSeconds{speedAttackTime};
    isAttackSpeed = false;
    mulSpeed = 1;
    if (GhostSprites* g = ghostSprite.Get()) g->SetAllowGhost(false);
}

void BOSS_1::SuperAttackCoAction() {
    isSuperAttacking = true;
    StartRoutine(SuperAttackCo());
}

Routine BOSS_1::SuperAttackCo() {
    int counter = 0;
    isSuperAttacking = true;
    // Stops early when the game leaves its Playing state. Each round ends with its wait, so the
    // flag falls one delay after the last flame: 3 rounds at 0.5 seconds hold the boss for 1.5
    // seconds.
    while (counter < attackTimes && IsPlaying()) {
        if (SuperAttackBullet)
            Instantiate(scene(), SuperAttackBullet);
        else
            Log::Error(LogPrefix() + ": SuperAttackBullet is not set; the super attack shows no flame");
        if (useWaveAnimation) Trigger("SuperAttack");
        Sfx(superAttackSound);
        co_await WaitForSeconds{delayPerAttack};
        ++counter;
    }
    isSuperAttacking = false;
}

void BOSS_1::FallingObjectAttackCoAction() {
    isFallingObjectAttack = true;
    StartRoutine(FallingObjectAttackCo());
}

// Hangs a row of falling objects over the hero's position at this moment; it is not moved here if
// the hero runs on. Without a hero or a prefab nothing is spawned, but the animation and sounds
// still play.
Routine BOSS_1::FallingObjectAttackCo() {
    isFallingObjectAttack = true;
    const Player* p = ThePlayer();
    if (p && fallingAttackBullet) {
        const Vec2 feet = p->transform().position();
        // The ray starts 1 above the feet, while the height is measured from the feet. With
        // distancePlayerHeadFA 5 and a ceiling 4 above the feet, the ray hits at distance 3, so
        // the row hangs at 4 minus kLowCeilingMargin.
        float height = distancePlayerHeadFA;
        // Under a low ceiling the row hangs just below it instead of inside it.
        if (RaycastHit2D hit = Physics2D::Raycast(scene(), feet + Vec2{0, 1}, Vec2::Up(), 100, layerGround))
            if (hit.distance < height) height = Vec2::Distance(feet, hit.point) - kLowCeilingMargin;
        if (GameObject* o = Instantiate(scene(), fallingAttackBullet, feet + Vec2{0, height}))
            if (auto* row = o->GetComponent<FallingProjectileBullet>())
                row->Init(numberBulletFA, delayFA, speedFA, spaceFA);
    } else if (!fallingAttackBullet) {
        Log::Error(LogPrefix() + ": fallingAttackBullet is not set; nothing falls");
    }
    Trigger("fallingAttack");
    Sfx(soundBPrepareFA);
    // The second animation starts 0.1 seconds before the delay given to the row is up: a delayFA
    // of 1 waits 0.9. For a delay under 0.1 the wait is held at 0 and not negative.
    co_await WaitForSeconds{std::max(0.f, delayFA - 0.1f)};
    Trigger("fallingAttackB");
    Sfx(soundAttackFA);
    co_await WaitForSeconds{1};
    isFallingObjectAttack = false;
}

void BOSS_1::FlyingAttackCoAction(bool throwStone, bool throwSpreadBullet) {
    isFlyingAttack = true;
    StartRoutine(FlyingAttackCo(throwStone, throwSpreadBullet));
}

// Moves in a straight line, one step per frame, by setting the position directly and without
// asking the controller for collisions. It ends once the boss is nearer than kArrive to the
// target.
Routine BOSS_1::FlyTo(Vec2 target, float flySpeed) {
    while (Vec2::Distance(transform().position(), target) >= kArrive) {
        FacePlayer();
        const Vec2 from = transform().position();
        const Vec2 offset = target - from;
        const float step = flySpeed * Time::deltaTime();
        const float distance = offset.Length();
        // Never steps past the target. With 10 to go and a step of 2 the boss covers a fifth of
        // the offset; when the rest is no longer than the step it lands exactly on the target.
        transform().SetPosition(distance <= step ? target : from + offset * (step / distance));
        co_await NextFrame{};
    }
}

// Flies to a random fly point, then fires a spread, throws stones or dives, and finally drops back
// to walking. If both flags were set, the spread would win. Without fly points the boss attacks
// from where it is.
Routine BOSS_1::FlyingAttackCo(bool throwStone, bool throwSpreadBullet) {
    isFlyingAttack = true;
    Vec2 point = transform().position();
    if (!flyPoints_.empty()) {
        std::uniform_int_distribution<size_t> pick(0, flyPoints_.size() - 1);
        point = flyPoints_[pick(random_)];
    }
    SetBool("isFlying", true);
    co_await FlyTo(point, fly_speed);

    if (throwSpreadBullet) {
        co_await WaitForSeconds{RandomRange(0.5f, 2)};
        FacePlayer();
        // The bullet is created by AnimSpreadAttack; the wait that follows leaves the animation
        // time to get there before flying ends.
        Trigger("SkillSpread");
        co_await WaitForSeconds{RandomRange(0.5f, 1)};
    } else if (throwStone) {
        co_await WaitForSeconds{RandomRange(0.5f, 2)};
        FacePlayer();
        co_await ThrowStoneCo();
        co_await WaitForSeconds{RandomRange(0.5f, 1)};
    } else {
        // From here to the end of the routine TakeDamage ignores hits, so the boss cannot be hurt
        // while preparing or diving. The spread and throw variants do not set this and leave it
        // open to hits.
        isFlyingAttackPrepare = true;
        Sfx(soundFlyingAttackPrepare, 0.7f);
        if (FlyingAttackBeginFX) Instantiate(scene(), FlyingAttackBeginFX, Center());
        co_await WaitForSeconds{waitingBeforeAttack};
        Player* p = ThePlayer();
        // Checked after the wait, as the hero may have stopped playing meanwhile; the dive is then
        // dropped and the boss simply ends its flight.
        if (p && p->isPlaying()) {
            FacePlayer();
            const GameObject* pc = p->centerPoint.Get();
            const Vec2 playerCentre = pc ? pc->transform().position() : p->transform().position();
            const GameManager* gm = GameManager::Instance.Get();
            // The hero's centre is the target only if the ray finds no ground. Normally the line
            // through the hero is extended to the ground, so the boss dives through that spot and
            // lands. The target is fixed now, which lets the hero step aside.
            diveTarget_ = playerCentre;
            const Vec2 aim = (playerCentre - Center()).Normalized();
            if (gm)
                if (RaycastHit2D hit = Physics2D::Raycast(scene(), Center(), aim, 100, gm->groundLayer))
                    diveTarget_ = hit.point;
            Sfx(airAttackSound);
            SetBool("isFlyingAttack", true);
            co_await FlyTo(diveTarget_, flyAttackSpeed);
            if (FlyingAttackEndFX) Instantiate(scene(), FlyingAttackEndFX, Center());
            Sfx(soundFlyingAttackExplosion);
            // Damage is dealt once, on arrival, to a hero within 1 unit of the boss's centre.
            // Touching the boss on the way down does nothing here.
            if (gm)
                if (Collider2D* hit = Physics2D::OverlapCircle(scene(), Center(), 1, gm->playerLayer))
                    if (auto* hero = hit->gameObject().GetComponent<Player>())
                        hero->TakeDamage(flyingAttackDamage, kPlayerKnock, &gameObject(), Center());
        }
    }
    // Shared end of all three variants. The velocity is cleared so that gravity takes over from
    // rest.
    SetBool("isFlying", false);
    SetBool("isFlyingAttack", false);
    isFlyingAttack = false;
    isFlyingAttackPrepare = false;
    velocity = Vec2{};
}

void BOSS_1::AnimSpreadAttack() {
    Sfx(spreadBulletAttackSound, 0.7f);
    if (!spreadBullet) {
        Log::Error(LogPrefix() + ": spreadBullet is not set; the spread fires nothing");
        return;
    }
    if (GameObject* o = SpawnSystemHelper::GetNextObject(spreadBullet, false)) {
        // Placed before it is activated, so that what starts on activation starts at the boss.
        o->transform().SetPosition(transform().position());
        o->SetActive(true);
    }
}

void BOSS_1::TORNADOAttackCoAction() {
    isTornadoAttacking = true;
    StartRoutine(TornadoCo());
}

Routine BOSS_1::TornadoCo() {
    isTornadoAttacking = true;
    Trigger(TA_Trigger);
    // Waits for AnimTornatoAttack to set TA_allowSpawn, but no longer than kEventTimeout; after
    // that the tornadoes come anyway.
    const float asked = Time::time();
    while (!TA_allowSpawn && Time::time() < asked + kEventTimeout) co_await NextFrame{};
    for (int i = 0; i < TA_numberOfTornado; ++i) {
        if (TA_Tornado) {
            if (GameObject* o = Instantiate(scene(), TA_Tornado, transform().position() + Vec2{0, 0.1f}))
                if (auto* t = o->GetComponent<TornadoBullet>())
                    t->Init(TA_twoDirection, TA_damagePerBullet, TA_bulletSpeed);
        } else {
            Log::Error(LogPrefix() + ": TA_Tornado is not set; no tornado comes");
        }
        // The wait follows each tornado, the last one too. With 2 tornadoes and a delay of 0.5 the
        // boss stays busy for 2 seconds after the first: two delays plus the final second.
        co_await WaitForSeconds{TA_timneDelayTornado};
    }
    co_await WaitForSeconds{1};
    // Lowered again so that the next tornado attack waits for its own event.
    TA_allowSpawn = false;
    isTornadoAttacking = false;
}

// Strike frame of the tornado attack: releases the waiting TornadoCo, and adds the sound and, when
// TA_earthQuakeFX is set, the camera shake.
void BOSS_1::AnimTornatoAttack() {
    TA_allowSpawn = true;
    if (TA_earthQuakeFX) CameraPlay::EarthQuakeShake();
    Sfx(TA_sound);
}

void BOSS_1::BoomerangAttackCoAction() {
    StartRoutine(BoomerangCo());
}

Routine BOSS_1::BoomerangCo() {
    while (PlayerSkillA()) co_await NextFrame{};
    // Raised only once the hero's skill A is over, so the attack does not begin during a freeze.
    isBoomerangeAttacking = true;
    SetBool("boomerangAttack", true);
    velocity.x = 0;
    const float asked = Time::time();
    while (!allowThrowObject && Time::time() < asked + kEventTimeout) co_await NextFrame{};
    // Uses up the permission given by AnimBoomerang, so the next throw waits for a new one.
    allowThrowObject = false;
    Sfx(BA_soundBegin);
    const GameObject* sp = BA_startPoint.Get();
    auto startPoint = [&] { return sp ? sp->transform().position() : Center(); };
    // The far point is fixed at the throw from the facing of that moment, while the start point is
    // read anew each frame, so the boomerang returns to where the hand is then.
    const Vec2 target = startPoint() + Vec2{isFacingRight() ? BA_distance : -BA_distance, 0};
    if (BA_bullet) boomerang_ = Instantiate(scene(), BA_bullet, startPoint());
    float angle = 0;
    // Half a sine wave carries the boomerang out and back: at 30 degrees it is halfway, at 90 at
    // the far point, at 180 back again. BA_bulletSpeed is in degrees per second, so 90 makes the
    // flight last 2 seconds whatever BA_distance is.
    while (angle < 180) {
        co_await NextFrame{};
        // The boomerang hangs in the air while the hero's skill freezes the boss; the angle does
        // not advance.
        if (PlayerSkillA()) continue;
        angle += BA_bulletSpeed * Time::deltaTime();
        // The last step can overshoot 180, where the sine turns negative; the clamp keeps the
        // boomerang at the start point instead of sending it out behind the boss.
        const float t = Mathf::Clamp01(std::sin(angle * Mathf::Deg2Rad));
        if (GameObject* b = boomerang_.Get())
            b->transform().SetPosition(startPoint() + (target - startPoint()) * t);
    }
    if (GameObject* b = boomerang_.Get()) scene().Destroy(b);
    boomerang_.Reset();
    SetBool("boomerangAttack", false);
    Sfx(BA_soundEnd);
    isBoomerangeAttacking = false;
}

void BOSS_1::AnimBoomerang() {
    allowThrowObject = true;
}

// ---- damage and death ------------------------------------------------------------------

void BOSS_1::TakeDamage(int damage, Vec2, GameObject*, Vec2) {
    // Hits are dropped before the fight, after death, while the boss has vanished and during the
    // dive with its preparation.
    if (!isPlaying || isDead || disapearing || isFlyingAttackPrepare) return;
    // Damage below 0 counts as 0, and the wider type keeps the subtraction from overflowing.
    const long long left = static_cast<long long>(currentHealth) - std::max(damage, 0);
    currentHealth = static_cast<int>(std::max<long long>(left, INT_MIN));
    if (currentHealth < 1) isDead = true;
    // The level's bar takes the health itself, the floating one a fraction: 30 of 120 is sent as
    // 0.25. The bar is updated before Die, so it also shows the last hit.
    if (bossType == BOSSTYPE::BOSS) {
        if (BossHealthbar* bar = BossHealthbar::Instance.Get()) bar->UpdateHealth(currentHealth);
    } else if (HealthBarEnemyNew* b = floatingBar_.Get()) {
        b->UpdateValue(health > 0 ? static_cast<float>(currentHealth) / static_cast<float>(health) : 0.f);
    }
    if (isDead) {
        Die();
        return;
    }
    // A boss in the middle of a punch only blinks; the hit animation is left out so as not to cut
    // into the swing.
    if (!isMeleeAttacking) Trigger("hit");
    StartRoutine(BlinkCo());
}

Routine BOSS_1::BlinkCo() {
    return BossParts::Blink(characterImage, whiteMaterial, ownTint_, blinking);
}

// Stops everything in progress first, since the ending below uses a routine or an invoke of its
// own that a later stop would cancel.
void BOSS_1::Die() {
    isDead = true;
    StopAllRoutines();
    CancelInvoke();
    // The stopped routines never reach the lines that lower their flags, so this is done for them
    // here, along with the speed factor and the ghost effect.
    isMeleeAttacking = disapearing = isAttackSpeed = isSuperAttacking = isFallingObjectAttack = false;
    isFlyingAttack = isFlyingAttackPrepare = isTornadoAttacking = TA_allowSpawn = false;
    isBoomerangeAttacking = allowThrowObject = false;
    mulSpeed = 1;
    velocity.x = 0;
    if (GhostSprites* g = ghostSprite.Get()) g->SetAllowGhost(false);
    // Death can come in the middle of a blink, so the sprite gets its own tint back and is made
    // visible for the ending.
    if (SpriteRenderer* sr = characterImage.Get()) {
        sr->materialTint = ownTint_;
        sr->SetEnabled(true);
    }
    // Its routine would have destroyed the boomerang at the end of the flight; with the routine
    // stopped it would stay hanging in the air.
    if (GameObject* b = boomerang_.Get()) scene().Destroy(b);
    boomerang_.Reset();
    SetBool("isDead", true);
    for (BoxCollider2D* c : gameObject().GetComponents<BoxCollider2D>()) c->SetEnabled(false);
    for (CircleCollider2D* c : gameObject().GetComponents<CircleCollider2D>()) c->SetEnabled(false);

    // Only this branch plays deadSound and drops loot from here. The other one leaves the ending
    // to the BossFinale routine.
    if (deadBehavior == DEAD_BEHAIVIOR::None) {
        Trigger("die");
        Invoke("DisableBoss", 2);
        Sfx(deadSound);
        Enemy::SpawnLoot(gameObject());
    } else {
        StartRoutine(BossFinale::Run(*this, Finale(), random_, explosions_));
    }
}

// Called by name 2 seconds after a plain death. It only shows the death effect at the boss's
// position.
void BOSS_1::DisableBoss() {
    if (deadFX) Instantiate(scene(), deadFX, transform().position());
}

// The last value, where ArenaBoss passes its deadSound, is left empty.
BossFinale BOSS_1::Finale() const {
    return BossFinale{dieExplosionFX, dieExplosionSize, dieExplosionSound, _eqTime, _eqSpeed, _eqSize, {}};
}

// Removes a boomerang in flight before stopping the routines, because the routine that would have
// destroyed it does not run on.
void BOSS_1::IGameOver() {
    if (GameObject* b = boomerang_.Get()) scene().Destroy(b);
    boomerang_.Reset();
    StopAllRoutines();
}

}  // namespace ms
