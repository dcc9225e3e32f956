/*
 * Makes a looping sound audible only while the player is within playDistancePlayer. Start creates
 * the source, sets it playing at volume 0 and schedules CheckDistance, which then switches the
 * volume between 0 and the set value. The object need not move for the sound to be heard.
 */
#include "audio/PlaySoundWhenPlayerInRange.h"

#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(PlaySoundWhenPlayerInRange)

void PlaySoundWhenPlayerInRange::Reflect(TypeBuilder<PlaySoundWhenPlayerInRange>& t) {
    t.Field("volume", &PlaySoundWhenPlayerInRange::volume)
        .Field("movingSound", &PlaySoundWhenPlayerInRange::movingSound)
        .Field("playDistancePlayer", &PlaySoundWhenPlayerInRange::playDistancePlayer);
    // The name is the link to InvokeRepeating in Start; renaming one without the other breaks the
    // repeated check.
    t.Method("CheckDistance", &PlaySoundWhenPlayerInRange::CheckDistance);
}

void PlaySoundWhenPlayerInRange::Start() {
    AudioSource* source = gameObject().AddComponent<AudioSource>();
    source->clip = movingSound;
    source->pitch = 1;
    source->loop = true;
    source->volume = 0;
    source->Play();
    soundScr_ = source;
    InvokeRepeating("CheckDistance", 0, kCheckInterval);
}

void PlaySoundWhenPlayerInRange::CheckDistance() {
    // The source is held through a handle, so a check that finds it gone ends here.
    AudioSource* source = soundScr_.Get();
    if (!source) return;
    const GameManager* game = GameManager::Instance.Get();
    const Component* player = game ? game->Player.Get() : nullptr;
    if (!player) {
        if (!warnedNoPlayer_)
            Log::Info("PlaySoundWhenPlayerInRange on '" + name() +
                      "': no player in the scene; the sound stays silent");
        warnedNoPlayer_ = true;
        source->volume = 0;
        return;
    }
    const float distance = Vec2::Distance(player->transform().position(), transform().position());
    // The volume is a switch, not a fade. The comparison is strict, so at exactly
    // playDistancePlayer the sound is silent, and a range of 0 keeps it silent everywhere.
    source->volume = distance < playDistancePlayer ? volume : 0.f;
}

}  // namespace ms
