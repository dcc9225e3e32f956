#pragma once
// A spring the player bounces off: every frame the player stands on it, the player is
// pushed up at `pushUp` units per second (keeping its horizontal speed) as a spring push,
// so it leaves at once; blinking or god mode do not stop a spring push.
#include "core/IStandOnEvent.h"
#include "platform/audio/Audio.h"
#include "platform/scene/Component.h"

namespace ms {

class Spring : public Component, public IStandOnEvent {
    MS_COMPONENT(Spring, Component)
  public:
    float pushUp = 0;  // units per second; set per spring
    AudioClipRef soundEffect;
    float soundEffectVolume = 0.5f;

    void StandOnEvent(GameObject& instigator) override;
    static void Reflect(TypeBuilder<Spring>& t);
};

}  // namespace ms
