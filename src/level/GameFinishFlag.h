#pragma once
// The level's finish flag: the player touching it finishes the level at once
// (GameManager.GameFinish(0)), unless the level is already finished. The component then
// removes itself, so the flag object stays on screen but never finishes twice.
#include "platform/audio/Audio.h"
#include "platform/scene/Component.h"

namespace ms {

class GameFinishFlag : public Component {
    MS_COMPONENT(GameFinishFlag, Component)
  public:
    static constexpr float kSoundVolume = 0.5f;

    AudioClipRef sound;

    void OnTriggerEnter2D(Collider2D& other) override;
    static void Reflect(TypeBuilder<GameFinishFlag>& t);
};

}  // namespace ms
