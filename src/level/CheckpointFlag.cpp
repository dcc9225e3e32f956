/*
 * Keeps two scene objects in step with isRaised: Show switches one on and the other off, at the
 * start and again when the player raises the flag.
 */
#include "level/CheckpointFlag.h"

#include "audio/SoundManager.h"
#include "level/LevelPlayer.h"
#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(CheckpointFlag)

void CheckpointFlag::Reflect(TypeBuilder<CheckpointFlag>& t) {
    t.Field("lowered", &CheckpointFlag::lowered)
        .Field("raised", &CheckpointFlag::raised)
        .Field("isRaised", &CheckpointFlag::isRaised);
}

void CheckpointFlag::Start() {
    Show();
}

void CheckpointFlag::Show() {
    if (GameObject* o = lowered.Get()) o->SetActive(!isRaised);
    if (GameObject* o = raised.Get()) o->SetActive(isRaised);
}

void CheckpointFlag::OnTriggerEnter2D(Collider2D& other) {
    // A flag that starts with isRaised true also stops here, so it shows raised without playing
    // the sound.
    if (isRaised || !LevelPlayer::Playing(other)) return;
    isRaised = true;
    Show();
    // Clip and volume belong to the sound manager; with no instance the flag still goes up,
    // silently.
    if (const SoundManager* sound = SoundManager::Instance.Get())
        SoundManager::PlaySfx(sound->soundCheckpoint, sound->soundCheckpointVolume);
}

}  // namespace ms
