/*
 * Turns the physics stay callback, which comes again and again, into hits at a limited rate.
 * OnTriggerStay2D lets only the playing hero through, applies the rate gate kept in hasHit_ and
 * nextDamage, then takes one of two ways: a stomp, judged against HeadHeight, or a hit pushed by
 * KnockBack. KnockBack is static and uses no component state, so GiveDamageToTarget shares it.
 */
#include "level/GiveDamageToPlayer.h"

#include "core/ICanTakeDamage.h"
#include "level/LevelPlayer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(GiveDamageToPlayer)

void GiveDamageToPlayer::Reflect(TypeBuilder<GiveDamageToPlayer>& t) {
    t.Field("isDestroyWhenHitPlayer", &GiveDamageToPlayer::isDestroyWhenHitPlayer)
        .Field("DestroyFx", &GiveDamageToPlayer::DestroyFx)
        .Field("DamageToPlayer", &GiveDamageToPlayer::DamageToPlayer)
        .Field("rateDamage", &GiveDamageToPlayer::rateDamage)
        .Field("pushPlayerBack", &GiveDamageToPlayer::pushPlayerBack)
        .Field("nextDamage", &GiveDamageToPlayer::nextDamage)
        .Field("canBeKillOnHead", &GiveDamageToPlayer::canBeKillOnHead)
        .Field("pushPlayerBeJumpOn", &GiveDamageToPlayer::pushPlayerBeJumpOn)
        .Field("damageOnHead", &GiveDamageToPlayer::damageOnHead)
        .Field("headPoint", &GiveDamageToPlayer::headPoint);
}

// The hero gives only the signs, `push` the sizes. With push {8, 5}, a hero to the left and rising
// gets {-8, -5}; one to the right and falling gets {8, 5}.
Vec2 GiveDamageToPlayer::KnockBack(Vec2 push, const Player& hero, Vec2 from) {
    const float dirX = hero.transform().position().x >= from.x ? 1.f : -1.f;
    const float dirY = hero.velocity.y >= 0 ? 1.f : -1.f;
    return {push.x * dirX, -push.y * dirY};
}

float GiveDamageToPlayer::HeadHeight() const {
    const GameObject* head = headPoint.Get();
    return (head ? head->transform() : transform()).position().y;
}

void GiveDamageToPlayer::OnTriggerStay2D(Collider2D& other) {
    Player* player = LevelPlayer::Playing(other);
    // Without the destroy test, a callback arriving after Destroy could hit a second time.
    if (!player || IsBeingDestroyed()) return;
    const float now = Time::time();
    // The first hit needs no wait: nextDamage starts at 0, which is not a hit.
    if (hasHit_ && now - nextDamage < rateDamage) return;
    hasHit_ = true;
    // Stamped before the outcome is chosen, so a stomp uses up the interval as well: with
    // rateDamage 0.02, a stomp at 1.00 holds off contact damage until 1.02.
    nextDamage = now;

    if (canBeKillOnHead && player->transform().position().y > HeadHeight()) {
        player->SetForce(pushPlayerBeJumpOn, false);
        if (auto* target = GetComponent<ICanTakeDamage>())
            target->TakeDamage(damageOnHead, {}, &gameObject(), {});
        return;
    }
    // Tested after the stomp, so an object with no contact damage can still be jumped on.
    if (DamageToPlayer == 0) return;
    player->SetForce(KnockBack(pushPlayerBack, *player, transform().position()), false);
    player->TakeDamage(DamageToPlayer, {}, &gameObject(), {});
    if (isDestroyWhenHitPlayer) {
        if (DestroyFx) Instantiate(scene(), DestroyFx, transform().position());
        scene().Destroy(&gameObject());
    }
}

}  // namespace ms
