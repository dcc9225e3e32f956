/*
 * Runs an enemy that stays hidden until its sensor sees the hero, then rises, plays a throw and
 * hides again. Update starts AttackCo, which times the whole cycle, and isAttacking keeps a second
 * one from starting meanwhile. The projectile itself comes from AnimThrow, called by name. Show
 * sets the state that the colliders and TakeDamage depend on, so hits count only while the enemy
 * is up. Die breaks off the cycle and passes the body to EnemyDeath.
 */
#include "enemies/EnemyHitAndHide.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/EnemyDeath.h"
#include "enemies/HealthBarEnemyNew.h"
#include "level/LevelPlayer.h"
#include "level/LevelRandom.h"
#include "mechanics/Controller2D.h"
#include "mechanics/Projectile.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(EnemyHitAndHide)

void EnemyHitAndHide::Reflect(TypeBuilder<EnemyHitAndHide>& t) {
    t.Field("dieBehavior", &EnemyHitAndHide::dieBehavior)
        .Field("showRandomMin", &EnemyHitAndHide::showRandomMin)
        .Field("showRandomMax", &EnemyHitAndHide::showRandomMax)
        .Field("projectile", &EnemyHitAndHide::projectile)
        .Field("throwPoint", &EnemyHitAndHide::throwPoint)
        .Field("DestroyEffect", &EnemyHitAndHide::DestroyEffect)
        .Field("health", &EnemyHitAndHide::health)
        .Range(1, 1e9)
        .Field("healthBarOffset", &EnemyHitAndHide::healthBarOffset)
        .Field("soundHit", &EnemyHitAndHide::soundHit)
        .Field("soundDead", &EnemyHitAndHide::soundDead)
        .Field("soundThrow", &EnemyHitAndHide::soundThrow)
        .Field("isDead", &EnemyHitAndHide::isDead)
        .Field("isAttacking", &EnemyHitAndHide::isAttacking)
        .Field("velocity", &EnemyHitAndHide::velocity);
    t.Method("AnimThrow", &EnemyHitAndHide::AnimThrow);
}

void EnemyHitAndHide::Start() {
    random_.seed(LevelRandom::SeedFor(gameObject()));
    sensor_ = GetComponent<CheckTargetHelper>();
    motor_ = GetComponent<Controller2D>();
    currentHealth_ = health;
    healthBar_ = HealthBarEnemyNew::Create(*this, healthBarOffset);
    Show(false);
}

void EnemyHitAndHide::Show(bool up) {
    showing_ = up;
    if (Animator* a = GetComponent<Animator>()) a->SetBool("showUp", up);
    for (Collider2D* c : gameObject().GetComponents<Collider2D>()) c->SetEnabled(up);
}

bool EnemyHitAndHide::SeesHero() {
    CheckTargetHelper* sensor = sensor_.Get();
    return sensor && sensor->CheckTarget(1) != nullptr;
}

void EnemyHitAndHide::Update() {
    if (isDead || isAttacking || !Enemy::LevelPlaying()) return;
    if (SeesHero()) StartRoutine(AttackCo());
}

Routine EnemyHitAndHide::AttackCo() {
    // Held until the random pause at the end is over, so that pause is part of the gap between two
    // attacks. Update has just seen the hero, so the loop below usually ends without waiting.
    isAttacking = true;
    while (!SeesHero()) co_await WaitForSeconds{kLookEvery};
    Show(true);
    co_await WaitForSeconds{kRiseTime};
    if (const Player* hero = LevelPlayer::Find(scene())) {
        // Size and sign are set apart: a scale of -2 with the hero to the right becomes 2.
        Vec2 s = transform().localScale();
        s.x = std::fabs(s.x) * (hero->transform().position().x < transform().position().x ? -1.f : 1.f);
        transform().SetLocalScale(s);
    }
    if (Animator* a = GetComponent<Animator>()) a->SetTrigger("throw");
    co_await WaitForSeconds{kShowTime};
    Show(false);
    co_await WaitForSeconds{LevelRandom::Range(random_, showRandomMin, showRandomMax)};
    isAttacking = false;
}

void EnemyHitAndHide::AnimThrow() {
    // Stopping the routines does not stop the animator, so the clip may still send its event after
    // death.
    if (isDead) return;
    SoundManager::PlaySfx(soundThrow);
    if (!projectile) return;
    const GameObject* from = throwPoint.Get();
    const Vec2 at = from ? from->transform().position() : transform().position();
    const Player* hero = LevelPlayer::Find(scene());
    if (!hero) return;
    const GameObject* centre = hero->centerPoint.Get();
    const Vec2 aim = centre ? centre->transform().position() : hero->transform().position();
    const Vec2 to = aim - at;
    // A vector this short has no usable direction to normalize.
    if (to.Length() < 1e-5f) return;
    if (GameObject* shot = Instantiate(scene(), projectile, at))
        if (auto* p = shot->GetComponent<Projectile>())
            p->Initialize(&gameObject(), to.Normalized(), {0, 0}, false, false, -1, -1);
}

void EnemyHitAndHide::LateUpdate() {
    if (isDead || !Enemy::LevelPlaying()) return;
    Controller2D* motor = motor_.Get();
    if (!motor) return;
    const float dt = Time::deltaTime();
    velocity.y -= kGravity * dt;
    motor->Move(velocity * dt, false);
    // Keeps the fall speed from building up while the enemy rests on the ground.
    if (motor->collisions.above || motor->collisions.below) velocity.y = 0;
}

void EnemyHitAndHide::TakeDamage(int damage, Vec2, GameObject*, Vec2) {
    if (isDead || !showing_) return;
    currentHealth_ -= damage;
    // Only the bar's value is clamped: with 30 health a hit of 40 leaves -10 and shows 0. The
    // casts avoid integer division, which would turn 10 / 30 into 0.
    if (HealthBarEnemyNew* b = healthBar_.Get())
        b->UpdateValue(static_cast<float>(std::max(currentHealth_, 0)) / static_cast<float>(health));
    if (currentHealth_ > 0) {
        SoundManager::PlaySfx(soundHit);
        return;
    }
    Die();
}

void EnemyHitAndHide::Die() {
    isDead = true;
    SoundManager::PlaySfx(soundDead);
    // Ends AttackCo wherever it stands, so it cannot hide or raise the body later.
    StopAllRoutines();
    Enemy::SpawnLoot(gameObject());
    // LateUpdate no longer moves a dead enemy, so a dynamic rigidbody takes over the fall; one is
    // added if the object has none.
    auto* body = gameObject().GetComponent<Rigidbody2D>();
    if (!body) body = gameObject().AddComponent<Rigidbody2D>();
    body->bodyType = RigidbodyType2D::Dynamic;
    body->gravityScale = kDeadGravityScale;
    EnemyDeath::DisableColliders(gameObject(), false);
    EnemyDeath::Leave(gameObject(), dieBehavior, DestroyEffect, velocity, motor_.Get(), kNormalLifetime);
    // Has to follow Leave, which writes the pop into velocity; the rigidbody only gets it through
    // this copy.
    if (dieBehavior == DIEBEHAVIOR::FALLOUT) body->velocity = velocity;
}

}  // namespace ms
