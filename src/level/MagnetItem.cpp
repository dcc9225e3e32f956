/*
 * Handles one touch by the player: feedback first, then the magnet's timer, then its own removal.
 */
#include "level/MagnetItem.h"

#include "audio/SoundManager.h"
#include "level/LevelPlayer.h"
#include "level/Magnet.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(MagnetItem)

void MagnetItem::Reflect(TypeBuilder<MagnetItem>& t) {
    t.Field("timeUse", &MagnetItem::timeUse)
        .Field("Effect", &MagnetItem::Effect)
        .Field("sound", &MagnetItem::sound)
        .Field("soundVolume", &MagnetItem::soundVolume);
}

void MagnetItem::OnTriggerEnter2D(Collider2D& other) {
    // Several contacts can arrive before the object is gone; the destroy check lets just the first
    // one count.
    if (IsBeingDestroyed() || !LevelPlayer::Owning(other)) return;
    SoundManager::PlaySfx(sound, soundVolume);
    if (Effect) Instantiate(scene(), Effect, transform().position(), transform().rotation());
    // Without a Magnet in the level the item is still used up.
    if (Magnet* magnet = Magnet::Instance.Get()) magnet->ActiveMagnet(timeUse);
    scene().Destroy(&gameObject());
}

}  // namespace ms
