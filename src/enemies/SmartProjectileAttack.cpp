/*
 * Aims and fires arrows on ballistic arcs and paces the shots. Shoot picks the aim point, clears
 * isAvailable and starts AimAndFire, which runs Search, turns the barrel, launches the arrow and
 * starts Reload. Search tries candidate launches, scores them with ClosestApproach and keeps the
 * best. isAvailable ties the steps together: it stays false from an accepted Shoot until Reload
 * ends, so two shots do not overlap.
 */
#include "enemies/SmartProjectileAttack.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "enemies/ArrowProjectile.h"
#include "enemies/Enemy.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(SmartProjectileAttack)

namespace {

Vec2 UnitOf(float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r)};
}

}  // namespace

void SmartProjectileAttack::Reflect(TypeBuilder<SmartProjectileAttack>& t) {
    t.Field("shootingType", &SmartProjectileAttack::shootingType)
        .Field("shootingTarget", &SmartProjectileAttack::shootingTarget)
        .Field("arrow", &SmartProjectileAttack::arrow)
        .Field("startFX", &SmartProjectileAttack::startFX)
        .Field("shootRate", &SmartProjectileAttack::shootRate)
        .Field("gravityScale", &SmartProjectileAttack::gravityScale)
        .Field("fixedTarget", &SmartProjectileAttack::fixedTarget)
        .Field("stepCheck", &SmartProjectileAttack::stepCheck)
        .Field("onlyShootTargetInFront", &SmartProjectileAttack::onlyShootTargetInFront)
        .Field("headPos", &SmartProjectileAttack::headPos)
        .Field("cannonBody", &SmartProjectileAttack::cannonBody)
        .Field("fixedAngle", &SmartProjectileAttack::fixedAngle)
        .Field("stepForceCheck", &SmartProjectileAttack::stepForceCheck)
        .Field("force", &SmartProjectileAttack::force)
        .Field("stepAngleCheck", &SmartProjectileAttack::stepAngleCheck)
        .Field("soundShootVolume", &SmartProjectileAttack::soundShootVolume)
        .Field("soundShoot", &SmartProjectileAttack::soundShoot)
        .Field("x1", &SmartProjectileAttack::x1)
        .Field("y1", &SmartProjectileAttack::y1)
        .Field("isTargetRight", &SmartProjectileAttack::isTargetRight)
        .Field("lastShoot", &SmartProjectileAttack::lastShoot)
        .Field("isAvailable", &SmartProjectileAttack::isAvailable)
        .Field("anim", &SmartProjectileAttack::anim)
        .Field("forceManualShoot", &SmartProjectileAttack::forceManualShoot)
        .Field("forceManualShootPoint", &SmartProjectileAttack::forceManualShootPoint)
        .Field("firePoint", &SmartProjectileAttack::firePoint);
}

void SmartProjectileAttack::Awake() {
    if (!anim) anim = GetComponent<Animator>();
}

bool SmartProjectileAttack::Shoot(GameObject* target) {
    if (!isAvailable) return false;
    float aimX = 0;
    // The detected target's position is copied here, so the shot goes to where it stood at this
    // moment even if it moves before the arrow leaves. DetectedTarget with a null target falls to
    // the fixed target below.
    if (shootingTarget == ShootingTarget::DetectedTarget && target) {
        forceManualShoot = true;
        forceManualShootPoint = target->transform().position();
        aimX = forceManualShootPoint.x;
    } else {
        forceManualShoot = false;
        if (GameObject* fixed = fixedTarget.Get()) {
            aimX = fixed->transform().position().x;
        } else {
            Log::Error(LogPrefix() + ": fixedTarget is not set; the shot is not fired");
            return false;
        }
    }
    isTargetRight = transform().position().x < aimX;
    isAvailable = false;
    StartRoutine(AimAndFire());
    return true;
}

// Computes each position from the launch values rather than adding to the previous one, so errors
// do not build up along the arc. Sample 0 is the launch point, so the result is at most the
// starting distance.
float SmartProjectileAttack::ClosestApproach(Vec2 from, Vec2 target, float angle, float speed, float g,
                                             float sampleTime, Vec2* lastSample) {
    const Vec2 v = UnitOf(angle) * speed;
    float closest = kNoDistance;
    float previousY = from.y;
    Vec2 p = from;
    for (int i = 0; i < kMaxSamples; ++i) {
        const float t = sampleTime * static_cast<float>(i);
        p = {from.x + v.x * t, from.y + v.y * t + 0.5f * g * t * t};
        closest = std::min(closest, Vec2::Distance(p, target));
        // Both conditions are needed: a rising arc may start below the target, and a falling one
        // above it may still pass it.
        if (p.y < previousY && p.y < target.y) break;
        previousY = p.y;
    }
    if (lastSample) *lastSample = p;
    return closest;
}

SmartProjectileAttack::Aim SmartProjectileAttack::Search(Vec2 from, Vec2 target, float g,
                                                         float sampleTime) const {
    const bool right = from.x < target.x;
    Aim current;
    current.speed = force;
    if (shootingType == ShootingType::FixedAngle) {
        // The fixed angle is an elevation toward the target: mirrored for a target on the
        // left, or a cannon facing left would lob every arrow away from it.
        current.angle = right ? fixedAngle : 180 - fixedAngle;
        // The speed search climbs from 1, whatever force holds: with stepForceCheck 0.5 it tries
        // 1, 1.5, 2 and so on.
        current.speed = 1;
    } else {
        const Vec2 d = target - from;
        // Starts on the straight line to the target; the steps below then raise the aim against
        // gravity. A level target on the right gives 0, 1, 2 degrees, one on the left 180, 179,
        // 178.
        current.angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    }
    Aim best;
    for (int n = 0; n < kMaxCandidates; ++n) {
        current.distance = ClosestApproach(from, target, current.angle, current.speed, g, sampleTime);
        ++best.candidates;
        // Stops at the first candidate that is not strictly closer: distances 5, 3, 4 return the
        // second one, with candidates at 3.
        if (!(current.distance < best.distance)) break;
        // Copying current would reset the count to 0, so it is carried over.
        const int counted = best.candidates;
        best = current;
        best.candidates = counted;
        if (shootingType == ShootingType::FixedAngle)
            current.speed += stepForceCheck;
        else
            current.angle += right ? stepAngleCheck : -stepAngleCheck;
    }
    return best;
}

Vec2 SmartProjectileAttack::FirePosition() {
    GameObject* fp = firePoint.Get();
    return fp ? fp->transform().position() : transform().position();
}

void SmartProjectileAttack::Trigger(const char* name) {
    if (Animator* a = anim.Get()) a->SetTrigger(name);
}

Routine SmartProjectileAttack::AimAndFire() {
    co_await NextFrame{};
    const Vec2 from = FirePosition();
    Vec2 target = forceManualShootPoint;
    if (!forceManualShoot) {
        // Read after the wait, so a fixed target that has moved since Shoot is aimed at where it
        // stands now.
        if (GameObject* fixed = fixedTarget.Get()) target = fixed->transform().position();
    }
    // The arrow gets the same gravityScale in Init; the prediction and the flight must keep using
    // one value.
    const float g = Physics2D::gravity(scene()).y * gravityScale;
    // The prediction is sampled in fractions of the physics step the arrow flies with.
    const Aim aim = Search(from, target, g, stepCheck * Time::fixedDeltaTime());
    Vec2 last;
    // Search returns only the winner's parameters, so its arc is run once more to get the end
    // point for x1 and y1.
    ClosestApproach(from, target, aim.angle, aim.speed, g, stepCheck * Time::fixedDeltaTime(), &last);
    x1 = last.x;
    y1 = last.y;
    if (shootingType == ShootingType::FixedAngle) force = aim.speed;

    if (GameObject* barrel = cannonBody.Get()) barrel->transform().SetRotation(aim.angle);
    co_await NextFrame{};

    Trigger("fire");
    if (arrow) {
        if (GameObject* shot = Instantiate(scene(), arrow, from)) {
            if (auto* a = shot->GetComponent<ArrowProjectile>())
                a->Init(UnitOf(aim.angle) * aim.speed, gravityScale);
            else
                Log::Error(LogPrefix() + ": arrow has no ArrowProjectile; it flies without a launch");
        }
    } else {
        Log::Error(LogPrefix() + ": arrow is not set; nothing is fired");
    }
    SoundManager::PlaySfx(soundShoot, soundShootVolume);
    if (startFX) {
        GameObject* head = headPos.Get();
        Instantiate(scene(), startFX, head ? head->transform().position() : from);
    }
    // Reached even when no arrow was made; otherwise isAvailable would stay false and Shoot would
    // refuse from then on.
    StartRoutine(Reload());
}

Routine SmartProjectileAttack::Reload() {
    isAvailable = false;
    // shootRate counts from here, not from the end of the pause: with 1 s, idle comes about 1 s
    // after the shot and Shoot is accepted again about 0.2 s later. A shootRate below 0.1 is
    // outweighed by the first pause.
    lastShoot = Time::time();
    co_await WaitForSeconds{kReloadPause};
    while (Time::time() < lastShoot + shootRate) co_await NextFrame{};
    Trigger("idle");
    co_await WaitForSeconds{kIdlePause};
    isAvailable = true;
}

}  // namespace ms
