/*
 * Kills a fish on its first hit whatever the damage, with dead_ set before Vanish so that the
 * effect, sound and loot come once.
 */
#include "enemies/FishAI.h"

#include "enemies/SimpleEnemyDeath.h"

namespace ms {

MS_REGISTER_COMPONENT(FishAI)

void FishAI::Reflect(TypeBuilder<FishAI>& t) {
    t.Field("DestroyEffect", &FishAI::DestroyEffect)
        .Field("deadSound", &FishAI::deadSound)
        .Field("deadSoundVolume", &FishAI::deadSoundVolume);
}

void FishAI::TakeDamage(int, Vec2, GameObject*, Vec2) {
    if (dead_) return;
    dead_ = true;
    SimpleEnemyDeath::Vanish(*this, DestroyEffect, true, deadSound, deadSoundVolume);
}

}  // namespace ms
