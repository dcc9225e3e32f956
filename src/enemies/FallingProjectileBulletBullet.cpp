/*
 * Holds a bullet still until Action launches it, then moves it in a straight line until a hit or
 * an attack blows it up. allowMoving gates movement, hits and damage alike, so a waiting bullet
 * ignores them. exploded_ closes the bullet's life: the trigger and TakeDamage both end in
 * Explode, which acts once.
 */
#include "enemies/FallingProjectileBulletBullet.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "enemies/Enemy.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(FallingProjectileBulletBullet)

void FallingProjectileBulletBullet::Reflect(TypeBuilder<FallingProjectileBulletBullet>& t) {
    t.Field("targetLayer", &FallingProjectileBulletBullet::targetLayer)
        .Field("speed", &FallingProjectileBulletBullet::speed)
        .Field("ExplosionFX", &FallingProjectileBulletBullet::ExplosionFX)
        .Field("soundExplosion", &FallingProjectileBulletBullet::soundExplosion)
        .Field("damageToGive", &FallingProjectileBulletBullet::damageToGive)
        .Field("timeDestroy", &FallingProjectileBulletBullet::timeDestroy)
        .Field("direction", &FallingProjectileBulletBullet::direction)
        .Field("Owner", &FallingProjectileBulletBullet::Owner)
        .Field("allowMoving", &FallingProjectileBulletBullet::allowMoving);
}

void FallingProjectileBulletBullet::Start() {
    // A bullet told to fall before its first frame keeps falling.
    if (!acted_) allowMoving = false;
}

void FallingProjectileBulletBullet::Action(Vec2 _direction, float _speed, GameObject* owner) {
    direction = _direction;
    speed = _speed;
    Owner = owner;
    allowMoving = true;
    acted_ = true;
    // Update moves along the right axis, so this turn is what steers the bullet: straight down (0,
    // -1) gives -90 degrees. Only the angle of _direction counts; its length does not change the
    // pace.
    transform().SetRotation(std::atan2(direction.y, direction.x) * Mathf::Rad2Deg);
}

void FallingProjectileBulletBullet::Update() {
    if (allowMoving && !exploded_) transform().Translate(transform().right() * (speed * Time::deltaTime()));
}

void FallingProjectileBulletBullet::OnTriggerEnter2D(Collider2D& other) {
    if (!allowMoving || exploded_) return;
    GameObject& hit = other.gameObject();
    if (!targetLayer.Contains(hit.layer())) return;
    // Bullets of one row share an Owner and may touch each other when `space` is small; without
    // this test they could set each other off.
    if (auto* sibling = hit.GetComponent<FallingProjectileBulletBullet>(); sibling && sibling->Owner == Owner)
        return;
    if (!soundExplosion.empty()) SoundManager::PlaySfx(soundExplosion);
    // The bullet is the instigator: the hero judges its shield, knock-back and god-mode
    // counter-hit by the instigator, which must not be the hero itself.
    if (auto* receiver = hit.GetComponent<ICanTakeDamage>())
        receiver->TakeDamage(damageToGive, Vec2{}, &gameObject(), Vec2{});
    // Comes after the damage, so the receiver is handed a bullet that has not yet been marked for
    // destruction here.
    Explode();
}

void FallingProjectileBulletBullet::TakeDamage(int, Vec2, GameObject*, Vec2) {
    if (allowMoving) Explode();
}

void FallingProjectileBulletBullet::Explode() {
    // The receiver may strike back at the bullet during its TakeDamage, which leads here first;
    // the second call then spawns no second effect.
    if (exploded_) return;
    exploded_ = true;
    Enemy::SpawnPooled(ExplosionFX, transform().position());
    scene().Destroy(&gameObject());
}

}  // namespace ms
