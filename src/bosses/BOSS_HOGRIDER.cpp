/*
 * A loop of waiting, charging and being stunned, split over three places. ChargeCo chooses the
 * stage and sets direction and `moving`, Update turns these into a velocity, and LateUpdate passes
 * that velocity to the Controller2D. The collision flags from that move then feed back: `below`
 * picks the smoothing in Update, and the side flags let AtWall end the charge. Play starts the
 * routine once, and skill A halts the motion.
 */
#include "bosses/BOSS_HOGRIDER.h"

#include <cmath>

#include "camera/CameraPlay.h"
#include "mechanics/Controller2D.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(BOSS_HOGRIDER)

void BOSS_HOGRIDER::Reflect(TypeBuilder<BOSS_HOGRIDER>& t) {
    t.Field("walkSpeed", &BOSS_HOGRIDER::walkSpeed)
        .Field("runningSpeed", &BOSS_HOGRIDER::runningSpeed)
        .Field("health", &BOSS_HOGRIDER::health)
        .Field("currentHealth", &BOSS_HOGRIDER::currentHealth)
        .Field("gravity", &BOSS_HOGRIDER::gravity)
        .Field("detectSound", &BOSS_HOGRIDER::detectSound)
        .Field("hitWallSound", &BOSS_HOGRIDER::hitWallSound)
        .Field("velocity", &BOSS_HOGRIDER::velocity)
        .Field("velocityXSmoothing", &BOSS_HOGRIDER::velocityXSmoothing)
        .Field("controller", &BOSS_HOGRIDER::controller)
        .Field("moving", &BOSS_HOGRIDER::moving)
        .Field("isRunning", &BOSS_HOGRIDER::isRunning)
        .Field("minDelay", &BOSS_HOGRIDER::minDelay)
        .Field("maxDelay", &BOSS_HOGRIDER::maxDelay)
        .Field("hitWallFX", &BOSS_HOGRIDER::hitWallFX)
        .Field("isWaitingAttack", &BOSS_HOGRIDER::isWaitingAttack);
    t.Method("Play", &BOSS_HOGRIDER::Play);
}

const char* BOSS_HOGRIDER::PhaseName(Phase p) {
    switch (p) {
        case Phase::Idle:
            return "idle";
        case Phase::Waiting:
            return "waiting";
        case Phase::Charging:
            return "charging";
        case Phase::Stunned:
            return "stunned";
        case Phase::Dead:
            return "dead";
    }
    return "";
}

std::string BOSS_HOGRIDER::BossState() const {
    return PhaseName(phase());
}

void BOSS_HOGRIDER::Start() {
    controller = GetComponent<Controller2D>();
    ArenaBoss::Start();
    if (!controller) Log::Error(LogPrefix() + ": no Controller2D; the hog rider cannot move");
}

void BOSS_HOGRIDER::Play() {
    if (isPlaying) return;
    isPlaying = true;
    StartRoutine(ChargeCo());
}

void BOSS_HOGRIDER::Update() {
    // A dead boss is left out, so its animation keeps running even while skill A is active.
    const bool frozen = !isDead && PlayerSkillA();
    SetAnimationRunning(!frozen);
    if (frozen) return;
    if (Animator* a = animator()) a->SetFloat("speed", std::fabs(velocity.x));
    if (isDead || !GameIsPlaying() || PlayerFinished()) {
        // Only x is cleared; the return also skips gravity, so velocity.y keeps its value.
        velocity.x = 0;
        return;
    }
    if (moving) {
        const Controller2D* c = controller.Get();
        const bool grounded = c && c->collisions.below;
        const float target = _direction.x * (isRunning ? runningSpeed : walkSpeed);
        // velocityXSmoothing is SmoothDamp's own memory between frames and must not be reset or
        // shared. In the air the smoothing time doubles, so speed changes more slowly there.
        velocity.x = Mathf::SmoothDamp(velocity.x, target, velocityXSmoothing, grounded ? 0.1f : 0.2f,
                                       Time::deltaTime());
    } else {
        velocity.x = 0;
    }
    // Applied on the ground as well: at gravity 35 and 1/60 s it adds about 0.58 downwards, which
    // gives Move a downward step to meet the floor with.
    velocity.y -= gravity * Time::deltaTime();
}

void BOSS_HOGRIDER::LateUpdate() {
    if (isDead || PlayerSkillA()) return;
    Controller2D* c = controller.Get();
    if (!c) return;
    c->Move(velocity * Time::deltaTime(), false);
    // Without this, gravity would pile up while standing: after one second the boss would leave a
    // ledge already falling at 35 units a second.
    if (c->collisions.above || c->collisions.below) velocity.y = 0;
}

bool BOSS_HOGRIDER::AtWall() const {
    const Controller2D* c = controller.Get();
    // No direction counts as a wall, since a charge that goes nowhere would otherwise never end.
    if (_direction.x == 0) return true;
    if (!c) return false;
    // Only the side being charged at counts, so the wall just hit, now behind the boss, does not
    // end the next charge.
    return (_direction.x > 0 && c->collisions.right) || (_direction.x < 0 && c->collisions.left);
}

Routine BOSS_HOGRIDER::ChargeCo() {
    delay_ = RandomRange(kFirstDelayMin, kFirstDelayMax);
    for (;;) {
        phase_ = Phase::Waiting;
        isWaitingAttack = true;
        // Counted down by hand in a member instead of one long wait, so delayLeft can report the
        // remaining time.
        while (delay_ > 0) {
            co_await NextFrame{};
            delay_ -= Time::deltaTime();
        }
        isWaitingAttack = false;
        co_await NextFrame{};

        phase_ = Phase::Charging;
        // The player may have changed sides during the wait. This has to come before the AtWall
        // loop, which tests the side given by _direction.
        if (LookAtPlayer()) Trigger("turn");
        moving = true;
        isRunning = true;
        Sfx(attackSound);
        while (!AtWall()) co_await NextFrame{};

        phase_ = Phase::Stunned;
        CameraPlay::EarthQuakeShake(_eqTime, _eqSpeed, _eqSize);
        SetBool("isStunning", true);
        SfxAll(hitWallSound);
        ShowStunning(true);
        if (hitWallFX) Instantiate(scene(), hitWallFX, transform().position() + Vec2{0, kWallFXHeight});
        // `moving` stays on: it keeps pressing against the wall while dazed.
        co_await WaitForSeconds{stunningTime};

        Sfx(detectSound);
        SetBool("isStunning", false);
        ShowStunning(false);
        if (LookAtPlayer()) Trigger("turn");
        // Cleared in the same step as the turn above, so Update never gets a frame in which to
        // walk the boss away from the wall.
        moving = false;
        delay_ = RandomRange(minDelay, maxDelay);
    }
}

}  // namespace ms
