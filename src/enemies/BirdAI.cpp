/*
 * Replaces the base enemy's late update with direct flight while `isChasing` and `isPlaying` are
 * both set. The chase is switched on from outside this class; Dead and OnRespawn switch it off,
 * which hands the late update back to EnemyAI.
 */
#include "enemies/BirdAI.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/time/Time.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(BirdAI)

namespace {

constexpr const char* kNoEvent = "n/a";

// An event left at n/a, or a missing animator, fires no trigger.
void Fire(Animator* a, const std::string& trigger) {
    if (a && trigger != kNoEvent) a->SetTrigger(trigger);
}

}  // namespace

void BirdAI::Reflect(TypeBuilder<BirdAI>& t) {
    t.Field("chasePlayer", &BirdAI::chasePlayer)
        .Field("chaseSpeed", &BirdAI::chaseSpeed)
        .Field("offsetPlayerY", &BirdAI::offsetPlayerY)
        .Field("finishDistance", &BirdAI::finishDistance)
        .Field("animator", &BirdAI::animator)
        .Field("hitEventName", &BirdAI::hitEventName)
        .Field("deadEventName", &BirdAI::deadEventName)
        .Field("isChasing", &BirdAI::isChasing)
        .Field("_directionFace", &BirdAI::_directionFace);
}

void BirdAI::Start() {
    EnemyAI::Start();
    if (!animator) animator = animBase;
}

void BirdAI::LateUpdate() {
    if (!isChasing || !isPlaying) {
        EnemyAI::LateUpdate();
        return;
    }
    if (!Enemy::LevelPlaying() || HeldBySkill()) return;
    const Player* hero = Hero();
    if (!hero) return;
    const Vec2 heroAt = hero->transform().position();
    const Vec2 aim{heroAt.x, heroAt.y + offsetPlayerY};
    const Vec2 at = transform().position();
    if (Vec2::Distance(at, heroAt) > finishDistance) {
        const Vec2 to = aim - at;
        const float step = chaseSpeed * Time::deltaTime();
        const float length = to.Length();
        // At speed 3 and a 0.02 s frame the step is 0.06: with 2 units to go the bird covers 0.03
        // of the gap. Landing on the aim when it is within one step avoids an overshoot and a
        // division by zero.
        transform().SetPosition(length <= step ? aim : at + to * (step / length));
    }
    Vec2 s = transform().localScale();
    // A positive x scale faces left here, so the sign is the reverse of the one in
    // `_directionFace`.
    s.x = std::fabs(s.x) * (heroAt.x < transform().position().x ? 1.f : -1.f);
    transform().SetLocalScale(s);
    _directionFace = {heroAt.x < transform().position().x ? -1.f : 1.f, 0};
}

void BirdAI::HitEvent() {
    EnemyAI::HitEvent();
    if (isDead)
        Dead();
    else
        Fire(animator.Get(), hitEventName);
}

void BirdAI::Dead() {
    Fire(animator.Get(), deadEventName);
    EnemyAI::Dead();
    // These follow EnemyAI::Dead so that the values for the fall are the last ones written.
    gravity = 35;
    isChasing = false;
    velocity = kDeathPop;
    SetMotorCollisions(false);
}

void BirdAI::OnRespawn() {
    isChasing = false;
    gravity = 0;
    SetMotorCollisions(true);
}

}  // namespace ms
