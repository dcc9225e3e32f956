/*
 * Finishes the game when a collider accepted by LevelPlayer::Owning enters the trigger, then plays
 * a sound and removes this component.
 */
#include "level/GameFinishFlag.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "level/LevelPlayer.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(GameFinishFlag)

void GameFinishFlag::Reflect(TypeBuilder<GameFinishFlag>& t) {
    t.Field("sound", &GameFinishFlag::sound);
}

void GameFinishFlag::OnTriggerEnter2D(Collider2D& other) {
    // The first test covers another contact that arrives after Destroy was called below.
    if (IsBeingDestroyed() || !LevelPlayer::Owning(other)) return;
    GameManager* game = GameManager::Instance.Get();
    // A game already in Finish is not finished again, for instance by touching a second flag.
    if (!game || game->State == GameManager::GameState::Finish) return;
    game->GameFinish(0);
    SoundManager::PlaySfx(sound, kSoundVolume);
    scene().Destroy(this);
}

}  // namespace ms
