/*
 * Answers a stand-on event by replacing the player's vertical speed with pushUp, then fires the
 * animation trigger and the sound, both of which run even when no player was found.
 */
#include "level/Spring.h"

#include "audio/SoundManager.h"
#include "level/LevelPlayer.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Reflect.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(Spring)

void Spring::Reflect(TypeBuilder<Spring>& t) {
    t.Field("pushUp", &Spring::pushUp)
        .Field("soundEffect", &Spring::soundEffect)
        .Field("soundEffectVolume", &Spring::soundEffectVolume);
}

void Spring::StandOnEvent(GameObject& instigator) {
    Player* player = LevelPlayer::Find(scene());
    // The instigator is only a fallback, for when the scene lookup finds no player.
    if (!player) player = instigator.GetComponent<Player>();
    if (player) player->SetForce({player->velocity.x, pushUp}, true);
    if (Animator* a = GetComponent<Animator>()) a->SetTrigger("push");
    SoundManager::PlaySfx(soundEffect, soundEffectVolume);
}

}  // namespace ms
