/*
 * Starts a sound loop, then polls on a repeating timer, passing the object's current position each
 * time, so the audible zone follows an object that moves.
 */
#include "level/PlaySoundWhenPlayerInRange.h"

#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(PlaySoundWhenPlayerInRange)

void PlaySoundWhenPlayerInRange::Reflect(TypeBuilder<PlaySoundWhenPlayerInRange>& t) {
    t.Field("volume", &PlaySoundWhenPlayerInRange::volume)
        .Field("movingSound", &PlaySoundWhenPlayerInRange::movingSound)
        .Field("playDistancePlayer", &PlaySoundWhenPlayerInRange::playDistancePlayer);
    t.Method("CheckDistance", &PlaySoundWhenPlayerInRange::CheckDistance);
}

void PlaySoundWhenPlayerInRange::Start() {
    loop_.Start(*this, movingSound);
    InvokeRepeating("CheckDistance", 0, kCheckInterval);
}

void PlaySoundWhenPlayerInRange::CheckDistance() {
    // The constant true fills the argument for movement, leaving distance to decide.
    loop_.Check(*this, transform().position(), true, volume, playDistancePlayer);
}

}  // namespace ms
