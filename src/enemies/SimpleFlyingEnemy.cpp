/*
 * Sweeps a flyer through a box by writing its transform directly, hurts the player on trigger
 * contact and takes damage until it dies. Start records the point the box is measured from, the
 * full health and the animation to halt, so it has to run before Update flies. Both trigger
 * callbacks lead to Touch and share one damage timer. TakeDamage leads to Die, which sets dead_;
 * from then on touches and hits are ignored and Update only passes the transform to death_.
 */
#include "enemies/SimpleFlyingEnemy.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundManager.h"
#include "core/GameplayNames.h"
#include "enemies/HealthBarEnemyNew.h"
#include "level/LevelPlayer.h"
#include "platform/animation/Animator.h"
#include "platform/animation/SpriteAnimation.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/time/Time.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(SimpleFlyingEnemy)

void SimpleFlyingEnemy::Reflect(TypeBuilder<SimpleFlyingEnemy>& t) {
    t.Field("dieBehavior", &SimpleFlyingEnemy::dieBehavior)
        .Field("minX", &SimpleFlyingEnemy::minX)
        .Field("maxX", &SimpleFlyingEnemy::maxX)
        .Field("minY", &SimpleFlyingEnemy::minY)
        .Field("maxY", &SimpleFlyingEnemy::maxY)
        .Field("speedY", &SimpleFlyingEnemy::speedY)
        .Field("speedX", &SimpleFlyingEnemy::speedX)
        .Field("isMovingRight", &SimpleFlyingEnemy::isMovingRight)
        .Field("isMovingTop", &SimpleFlyingEnemy::isMovingTop)
        .Field("health", &SimpleFlyingEnemy::health)
        .Field("healthBarOffset", &SimpleFlyingEnemy::healthBarOffset)
        .Field("DestroyEffect", &SimpleFlyingEnemy::DestroyEffect)
        .Field("soundHit", &SimpleFlyingEnemy::soundHit)
        .Field("soundDead", &SimpleFlyingEnemy::soundDead)
        .Field("makeDamage", &SimpleFlyingEnemy::makeDamage)
        .Field("rateDamage", &SimpleFlyingEnemy::rateDamage)
        .Field("isStop", &SimpleFlyingEnemy::isStop);
}

void SimpleFlyingEnemy::Start() {
    start_ = transform().position();
    // At least 1, because TakeDamage divides by it for the health bar.
    maxHealth_ = std::max(health, 1);
    // Its Animator, or else the sprite animation of its body.
    if (Component* a = GetComponent<Animator>())
        anim_ = a;
    else
        anim_ = gameObject().GetComponentInChildren<SpriteAnimation>(true);
    healthBar_ = HealthBarEnemyNew::Create(*this, healthBarOffset);
}

void SimpleFlyingEnemy::Update() {
    const float dt = Time::deltaTime();
    if (dead_) {
        death_.Fall(transform(), dt);
        return;
    }
    if (!isStop) Fly(dt);
}

void SimpleFlyingEnemy::Fly(float dt) {
    Vec2 p = transform().position();
    p.x += (isMovingRight ? speedX : -speedX) * dt;
    // Each end is tested only while flying toward it, so the clamped position cannot turn the
    // flyer twice. With start x 10 and maxX 3, a step to 13.05 is put back to 13 and the next one
    // goes left.
    if (isMovingRight && p.x >= start_.x + maxX) {
        p.x = start_.x + maxX;
        isMovingRight = false;
    } else if (!isMovingRight && p.x <= start_.x - minX) {
        p.x = start_.x - minX;
        isMovingRight = true;
    }
    const float targetY = isMovingTop ? start_.y + maxY : start_.y - minY;
    // The cap at 1 prevents overshoot on a long frame: speedY 3 covers 6% of the rest in 0.02 s,
    // while in 0.5 s the 1.5 becomes 1 and lands on the target.
    p.y += (targetY - p.y) * std::min(speedY * dt, 1.f);
    if (std::fabs(targetY - p.y) < kTargetReached) isMovingTop = !isMovingTop;
    transform().SetPosition(p);
    // The art faces right; the scale mirrors it toward where it flies.
    const Vec2 s = transform().localScale();
    transform().SetLocalScale({isMovingRight ? std::fabs(s.x) : -std::fabs(s.x), s.y});
}

void SimpleFlyingEnemy::Touch(Collider2D& other) {
    if (dead_ || makeDamage == 0) return;
    Player* player = LevelPlayer::Playing(other);
    if (!player || player->GodMode || player->Health() <= 0) return;
    if (player->gameObject().layer() == Layers::NameToLayer(GameplayNames::kHidingZoneLayer)) return;
    const float now = Time::time();
    // hasHit_ lets the first touch hurt at once, even while the clock is still below rateDamage.
    if (hasHit_ && now - lastHit_ < rateDamage) return;
    hasHit_ = true;
    lastHit_ = now;
    player->TakeDamage(makeDamage, Vec2{}, &gameObject(), transform().position());
}

void SimpleFlyingEnemy::TakeDamage(int damage, Vec2, GameObject*, Vec2) {
    if (dead_) return;
    health -= damage;
    if (HealthBarEnemyNew* bar = healthBar_.Get())
        bar->UpdateValue(static_cast<float>(health) / static_cast<float>(maxHealth_));
    if (health >= 1) {
        SoundManager::PlaySfx(soundHit);
        return;
    }
    Die();
}

void SimpleFlyingEnemy::Die() {
    // Set first, so a hit or touch arriving during the steps below returns early and cannot start
    // a second death.
    dead_ = true;
    SoundManager::PlaySfx(soundDead);
    SimpleEnemyDeath::DropLoot(gameObject());
    SimpleEnemyDeath::SilenceColliders(gameObject(), true);
    death_.Begin(dieBehavior, *this, DestroyEffect);
}

void SimpleFlyingEnemy::IOnStopMovingOn() {
    // Only the flight stops: Update looks at dead_ before isStop, so a dead body is still handed
    // to Fall.
    isStop = true;
    if (Component* a = anim_.Get()) a->SetEnabled(false);
}

void SimpleFlyingEnemy::IOnStopMovingOff() {
    isStop = false;
    if (Component* a = anim_.Get()) a->SetEnabled(true);
}

}  // namespace ms
