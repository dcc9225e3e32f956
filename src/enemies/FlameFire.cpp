/*
 * Fires a flame at a fixed interval and burns a player who touches it, at most once per firing.
 * Fire arms dangerous_, and either Burn or the animation's call to Stopped disarms it.
 */
#include "enemies/FlameFire.h"

#include "audio/SoundManager.h"
#include "core/GameplayNames.h"
#include "level/LevelPlayer.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(FlameFire)

void FlameFire::Reflect(TypeBuilder<FlameFire>& t) {
    t.Field("fireRate", &FlameFire::fireRate)
        .Field("damageToPlayer", &FlameFire::damageToPlayer)
        .Field("soundFire", &FlameFire::soundFire)
        .Field("hearDistance", &FlameFire::hearDistance);
    t.Method("Fire", &FlameFire::Fire).Method("Stopped", &FlameFire::Stopped);
}

void FlameFire::Start() {
    // The first firing comes after one full interval; at 0 or below the flame fires only when Fire
    // is called.
    if (fireRate > 0) InvokeRepeating("Fire", fireRate, fireRate);
}

void FlameFire::Fire() {
    if (Animator* a = GetComponent<Animator>()) a->SetTrigger("fire");
    dangerous_ = true;
    if (const Player* p = LevelPlayer::Find(scene());
        p && Vec2::Distance(p->transform().position(), transform().position()) < hearDistance)
        SoundManager::PlaySfx(soundFire);
}

void FlameFire::Burn(Collider2D& other) {
    if (!dangerous_) return;
    // Returning here leaves the flame armed, so a player who leaves hiding during the same firing
    // is still burnt. The stay callback catches one who was already inside when it fired.
    Player* player = LevelPlayer::Playing(other);
    if (!player || player->gameObject().layer() == Layers::NameToLayer(GameplayNames::kHidingZoneLayer))
        return;
    dangerous_ = false;
    player->TakeDamage(damageToPlayer, kPush, &gameObject(), transform().position());
}

}  // namespace ms
