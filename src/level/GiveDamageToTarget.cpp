#include "level/GiveDamageToTarget.h"

#include "core/ICanTakeDamage.h"
#include "level/GiveDamageToPlayer.h"
#include "level/LevelPlayer.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(GiveDamageToTarget)

void GiveDamageToTarget::Reflect(TypeBuilder<GiveDamageToTarget>& t) {
    t.Field("deadDamageToPlayer", &GiveDamageToTarget::deadDamageToPlayer)
        .Field("Owner", &GiveDamageToTarget::Owner)
        .Field("Damage", &GiveDamageToTarget::Damage)
        .Field("targetLayer", &GiveDamageToTarget::targetLayer)
        .Field("pushTargetForce", &GiveDamageToTarget::pushTargetForce)
        .Field("repeatDamage", &GiveDamageToTarget::repeatDamage)
        .Field("damageRate", &GiveDamageToTarget::damageRate)
        .Field("isWorked", &GiveDamageToTarget::isWorked);
}

void GiveDamageToTarget::OnEnable() {
    isWorked = false;
}

void GiveDamageToTarget::OnTriggerStay2D(Collider2D& other) {
    if (isWorked || Damage == 0) return;
    GameObject& target = other.gameObject();
    if (!targetLayer.Contains(target.layer())) return;
    auto* receiver = target.GetComponent<ICanTakeDamage>();
    if (!receiver) return;
    Player* hero = LevelPlayer::Owning(other);
    // The rising test belongs to the hero alone: judged on anyone else it would make a
    // falling stone spare an enemy whenever the hero happened to jump.
    if (hero && deadDamageToPlayer == DEALDAMAGETOPLAYER::FallTo && hero->velocity.y > 0) return;

    isWorked = true;
    GameObject* instigator = Owner.Get() ? Owner.Get() : &gameObject();
    receiver->TakeDamage(Damage, {}, instigator, {});
    // No push set means none given: a zero push would stop the hero dead.
    if (hero && (pushTargetForce.x != 0 || pushTargetForce.y != 0))
        hero->SetForce(GiveDamageToPlayer::KnockBack(pushTargetForce, *hero, transform().position()), false);
    if (repeatDamage) StartRoutine(RestCo());
}

Routine GiveDamageToTarget::RestCo() {
    co_await WaitForSeconds{damageRate};
    isWorked = false;
}

}  // namespace ms
