/*
 * Samples the object's position on a repeating timer and tells NearPlayerLoop whether it changed,
 * along with the volume and range.
 */
#include "level/PlaySoundWhenObjMovingHelper.h"

#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(PlaySoundWhenObjMovingHelper)

void PlaySoundWhenObjMovingHelper::Reflect(TypeBuilder<PlaySoundWhenObjMovingHelper>& t) {
    t.Field("volume", &PlaySoundWhenObjMovingHelper::volume)
        .Field("movingSound", &PlaySoundWhenObjMovingHelper::movingSound)
        .Field("playDistancePlayer", &PlaySoundWhenObjMovingHelper::playDistancePlayer);
    // This name must match the string given to InvokeRepeating in Start.
    t.Method("CheckMoving", &PlaySoundWhenObjMovingHelper::CheckMoving);
}

void PlaySoundWhenObjMovingHelper::Start() {
    loop_.Start(*this, movingSound);
    // Set before the first check, so that check does not take the distance from the origin for a
    // movement.
    lastPos_ = transform().position();
    InvokeRepeating("CheckMoving", 0, kCheckInterval);
}

void PlaySoundWhenObjMovingHelper::CheckMoving() {
    const Vec2 position = transform().position();
    const bool moved = position != lastPos_;
    lastPos_ = position;
    loop_.Check(*this, position, moved, volume, playDistancePlayer);
}

}  // namespace ms
