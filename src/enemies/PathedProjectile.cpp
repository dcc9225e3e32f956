/*
 * Moves a shot towards its goal frame by frame and ends it by arrival or by a hit. Both ends go
 * through Vanish, whose gone_ flag stops Update and TakeDamage from acting again before the object
 * is removed.
 */
#include "enemies/PathedProjectile.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/IPlayer.h"
#include "enemies/Enemy.h"
#include "mechanics/Projectile.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(PathedProjectile)

void PathedProjectile::Reflect(TypeBuilder<PathedProjectile>& t) {
    t.Field("_destination", &PathedProjectile::_destination)
        .Field("_speed", &PathedProjectile::_speed)
        .Field("canBeKill", &PathedProjectile::canBeKill)
        .Field("DestroyEffect", &PathedProjectile::DestroyEffect)
        .Field("pointToGivePlayer", &PathedProjectile::pointToGivePlayer)
        .Field("soundDestroy", &PathedProjectile::soundDestroy)
        .Field("soundDestroyVolume", &PathedProjectile::soundDestroyVolume);
}

void PathedProjectile::Initalize(GameObject* destination, float speed) {
    _destination = destination;
    _speed = speed;
}

void PathedProjectile::Update() {
    if (gone_) return;
    GameObject* goal = _destination.Get();
    // With its destination gone the shot stays where it is.
    if (!goal) return;
    const Vec2 to = goal->transform().position();
    const Vec2 from = transform().position();
    const Vec2 offset = to - from;
    const float step = _speed * Time::deltaTime();
    const float distance = offset.Length();
    // A step that would overshoot lands on the goal. With _speed at 0 or above this also catches a
    // distance of 0, which must not reach the division.
    transform().SetPosition(distance <= step ? to : from + offset * (step / distance));
    // The limit is 0.1 units, squared: 0.13 away with a step of 0.05 leaves 0.08, and 0.0064
    // counts as arrived.
    if ((to - transform().position()).SqrLength() <= kArrivedSq) Vanish();
}

void PathedProjectile::TakeDamage(int, Vec2, GameObject* instigator, Vec2) {
    if (!canBeKill || gone_) return;
    Vanish();
    if (!soundDestroy.empty()) SoundManager::PlaySfx(soundDestroy, soundDestroyVolume);
    if (pointToGivePlayer == 0 || !instigator) return;
    const Projectile* shot = instigator->GetComponent<Projectile>();
    // Points need a Projectile whose owner is a player; any other instigator destroys the shot
    // without a reward.
    if (!shot || !shot->Owner() || !shot->Owner()->GetComponent<IPlayer>()) return;
    if (GameManager* gm = GameManager::Instance.Get()) gm->AddPoint(pointToGivePlayer);
}

void PathedProjectile::Vanish() {
    gone_ = true;
    Enemy::SpawnPooled(DestroyEffect, transform().position());
    scene().Destroy(&gameObject());
}

}  // namespace ms
