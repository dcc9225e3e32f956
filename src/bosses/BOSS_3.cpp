/*
 * Runs a flyer as a small state machine: Update moves it each frame according to the backup and
 * attack flags, and drifts between random points when neither is set. SwoopRoutine counts down and
 * raises attack; reaching the hero, losing it or taking a hit goes through BackUp, which swaps
 * attack for backup. Arriving at the retreat point clears backup and starts the next countdown,
 * closing the loop.
 */
#include "bosses/BOSS_3.h"

#include <algorithm>
#include <cmath>

#include "bosses/BossParts.h"
#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(BOSS_3)

namespace {

// Limits on the size of each push component; the direction is worked out separately in
// OnPlayerContactStay.
constexpr float kPushMinX = 10, kPushMaxX = 15;
constexpr float kPushMinY = 5, kPushMaxY = 15;

}  // namespace

void BOSS_3::Reflect(TypeBuilder<BOSS_3>& t) {
    t.Field("attackSound", &BOSS_3::attackSound)
        .Field("speedFly", &BOSS_3::speedFly)
        .Field("speedAttack", &BOSS_3::speedAttack)
        .Field("attackMin", &BOSS_3::attackMin)
        .Field("attackMax", &BOSS_3::attackMax)
        .Field("PointBackUps", &BOSS_3::PointBackUps)
        .Field("pointBackUp", &BOSS_3::pointBackUp)
        .Field("currentPatrolPoint", &BOSS_3::currentPatrolPoint)
        .Field("attack", &BOSS_3::attack)
        .Field("backup", &BOSS_3::backup)
        .Field("oldPos", &BOSS_3::oldPos)
        .Field("currentPos", &BOSS_3::currentPos)
        .Field("DamageToPlayer", &BOSS_3::DamageToPlayer)
        .Field("rateDamage", &BOSS_3::rateDamage)
        .Field("nextDamage", &BOSS_3::nextDamage);
    t.Method("BackUp", &BOSS_3::BackUp);
}

void BOSS_3::Start() {
    FixedBoss::Start();
    for (const Handle<GameObject>& h : PointBackUps)
        if (GameObject* p = h.Get(); p && p->transform().IsChildOf(transform()))
            p->transform().SetParent(nullptr, true);
    if (PointBackUps.empty())
        Log::Warning(LogPrefix() + ": PointBackUps is empty; the flyer hovers in place");
    currentPatrolPoint = RandomPoint();
    // Both start at the real x, so the first Update does not take the distance from 0 for movement
    // and turn the flyer.
    oldPos = currentPos = transform().position().x;
}

// Both bounds of the distribution are inclusive, hence size() - 1, which would wrap around on an
// empty list. The same point may come up twice running.
Handle<GameObject> BOSS_3::RandomPoint() {
    if (PointBackUps.empty()) return {};
    std::uniform_int_distribution<size_t> pick(0, PointBackUps.size() - 1);
    return PointBackUps[pick(random_)];
}

void BOSS_3::OnPlay() {
    StartSwoopRoutine();
}

void BOSS_3::StartSwoopRoutine() {
    // One wait at a time: a hit during the wait must not leave two swoops pending.
    StopRoutine(swoopWait_);
    swoopWait_ = StartRoutine(SwoopRoutine());
}

Routine BOSS_3::SwoopRoutine() {
    waiting_ = true;
    // The drawn time includes the warning: a draw of 7 waits 6 s here and 1 s below. A draw under
    // 1 still gets the full warning.
    co_await WaitForSeconds{std::max(RandomRange(attackMin, attackMax) - kSwoopWarning, 0.f)};
    while (!GameIsPlaying()) co_await NextFrame{};
    co_await WaitForSeconds{kSwoopWarning};
    waiting_ = false;
    attack = true;
    BossParts::Sfx(attackSound);
}

void BOSS_3::BackUp() {
    attack = false;
    backup = true;
    pointBackUp = RandomPoint();
}

// The countdown is stopped first, or it could raise attack in the middle of the retreat. A stopped
// routine never reaches its own reset of waiting_, so that is cleared here.
void BOSS_3::OnHit() {
    StopRoutine(swoopWait_);
    waiting_ = false;
    BackUp();
}

bool BOSS_3::MoveTowards(Vec2 target, float step) {
    const Vec2 from = transform().position();
    const Vec2 offset = target - from;
    const float distance = offset.Length();
    // Landing on the target when it is within one step also avoids dividing by a zero distance.
    const Vec2 to = distance <= step ? target : from + offset * (step / distance);
    if (to != from) transform().SetPosition(to);
    return Vec2::Distance(to, target) < kArrive;
}

void BOSS_3::Update() {
    if (isDead) return;
    const float dt = Time::deltaTime();
    if (backup) {
        const GameObject* p = pointBackUp.Get();
        // Without a retreat point the retreat ends at once and the countdown starts where the
        // flyer is.
        if (!p || MoveTowards(p->transform().position(), speedFly * 2 * dt)) {
            backup = false;
            StartSwoopRoutine();
        }
    } else if (attack) {
        const Player* hero = ThePlayer();
        const GameManager* gm = GameManager::Instance.Get();
        const bool heroDead = gm && gm->State == GameManager::GameState::Dead;
        if (!hero || heroDead || MoveTowards(hero->transform().position(), speedAttack * dt)) BackUp();
    } else if (const GameObject* p = currentPatrolPoint.Get()) {
        if (MoveTowards(p->transform().position(), speedFly * 0.5f * dt)) currentPatrolPoint = RandomPoint();
    }

    SetBool("isSwooping", attack);
    SetBool("isReturning", backup);
    currentPos = transform().position().x;
    // An unchanged x keeps the last facing.
    if (currentPos != oldPos) transform().SetLocalScale(currentPos > oldPos ? Vec2{-1, 1} : Vec2{1, 1});
    oldPos = currentPos;
}

void BOSS_3::OnPlayerContactStay() {
    if (isDead) return;
    Player* hero = ThePlayer();
    if (!hero || !hero->isPlaying()) return;
    const float now = Time::time();
    // nextDamage holds the time of the last push: with rateDamage 0.2, a push at 3.0 blocks others
    // until 3.2.
    if (now < nextDamage + rateDamage) return;
    nextDamage = now;
    const Vec2 v = hero->velocity;
    const float side = hero->transform().position().x >= transform().position().x ? 1.f : -1.f;
    const float sign = v.y >= 0 ? 1.f : -1.f;
    // A hero on the right with velocity (3, -8) gets (10, 8); one at rest counts as rising and
    // gets (10, -5).
    hero->SetForce({side * std::clamp(std::fabs(v.x), kPushMinX, kPushMaxX),
                    -sign * std::clamp(std::fabs(v.y), kPushMinY, kPushMaxY)},
                   false);
    if (DamageToPlayer != 0) hero->TakeDamage(DamageToPlayer, Vec2{}, &gameObject(), Vec2{});
}

void BOSS_3::OnDeathBody(Rigidbody2D& body) {
    // Must come before the toss, since a kinematic body does not respond to forces.
    body.isKinematic = false;
    body.AddForce(kDeathToss);
}

}  // namespace ms
