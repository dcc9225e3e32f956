/*
 * A single trigger handler does the whole pickup, from finding the player who owns the touching
 * collider to removing the item. Colliders that belong to no player are ignored.
 */
#include "level/SpeedItem.h"

#include "audio/SoundManager.h"
#include "core/ILevelPlayer.h"
#include "level/LevelPlayer.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(SpeedItem)

void SpeedItem::Reflect(TypeBuilder<SpeedItem>& t) {
    t.Field("mulSpeed", &SpeedItem::mulSpeed)
        .Field("time", &SpeedItem::time)
        .Field("Effect", &SpeedItem::Effect)
        .Field("sound", &SpeedItem::sound)
        .Field("allowShadowEffect", &SpeedItem::allowShadowEffect)
        .Field("soundVolume", &SpeedItem::soundVolume);
}

void SpeedItem::OnTriggerEnter2D(Collider2D& other) {
    Player* player = LevelPlayer::Owning(other);
    // A player may touch with more than one collider; once removal is under way, further touches
    // give no second boost.
    if (IsBeingDestroyed() || !player) return;
    SoundManager::PlaySfx(sound, soundVolume);
    // Without an operations object the boost is skipped, yet the item is still used up.
    if (ILevelPlayer* ops = LevelPlayer::Operations(*player, *this, "SpeedBoost"))
        ops->SpeedBoost(mulSpeed, time, allowShadowEffect);
    if (Effect) Instantiate(scene(), Effect, transform().position());
    scene().Destroy(&gameObject());
}

}  // namespace ms
