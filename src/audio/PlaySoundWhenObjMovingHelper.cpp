/*
 * Makes a looping sound audible only while its object moves near the player. Start creates the
 * source, sets it playing at volume 0 and schedules CheckMoving, which from then on changes
 * nothing but the volume. Each check compares the position with the one the previous check left in
 * lastPos_.
 */
#include "audio/PlaySoundWhenObjMovingHelper.h"

#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(PlaySoundWhenObjMovingHelper)

void PlaySoundWhenObjMovingHelper::Reflect(TypeBuilder<PlaySoundWhenObjMovingHelper>& t) {
    t.Field("volume", &PlaySoundWhenObjMovingHelper::volume)
        .Field("movingSound", &PlaySoundWhenObjMovingHelper::movingSound)
        .Field("playDistancePlayer", &PlaySoundWhenObjMovingHelper::playDistancePlayer);
    // InvokeRepeating in Start asks for this method by the same string, so the two must change
    // together.
    t.Method("CheckMoving", &PlaySoundWhenObjMovingHelper::CheckMoving);
}

void PlaySoundWhenObjMovingHelper::Start() {
    AudioSource* source = gameObject().AddComponent<AudioSource>();
    source->clip = movingSound;
    source->pitch = 1;
    source->loop = true;
    source->volume = 0;
    source->Play();
    soundScr_ = source;
    // Taken before the first check, so that the starting position does not itself count as
    // movement.
    lastPos_ = transform().position();
    InvokeRepeating("CheckMoving", 0, kCheckInterval);
}

void PlaySoundWhenObjMovingHelper::CheckMoving() {
    AudioSource* source = soundScr_.Get();
    if (!source) return;
    const Vec2 position = transform().position();
    const bool moved = position != lastPos_;
    // Stored before the player test, so movement made while there is no player is not counted once
    // one appears.
    lastPos_ = position;
    const GameManager* game = GameManager::Instance.Get();
    const Component* player = game ? game->Player.Get() : nullptr;
    if (!player) {
        if (!warnedNoPlayer_)
            Log::Info("PlaySoundWhenObjMovingHelper on '" + name() +
                      "': no player in the scene; the sound stays silent");
        // The flag limits the message to one per component, though the check repeats.
        warnedNoPlayer_ = true;
        source->volume = 0;
        return;
    }
    const bool near = Vec2::Distance(player->transform().position(), position) < playDistancePlayer;
    source->volume = moved && near ? volume : 0.f;
}

}  // namespace ms
