#pragma once
// A looping sound audible only near the player: every 0.1 s its volume is `volume` while
// the player is closer than playDistancePlayer, else 0. It sets its own source's volume
// and does not follow the effects switch.
#include "level/NearPlayerLoop.h"
#include "platform/scene/Component.h"

namespace ms {

class PlaySoundWhenPlayerInRange : public Component {
    MS_COMPONENT(PlaySoundWhenPlayerInRange, Component)
  public:
    static constexpr float kCheckInterval = 0.1f;  // seconds

    float volume = 0.6f;
    AudioClipRef movingSound;
    float playDistancePlayer = 6;  // world units

    AudioSource* source() const { return loop_.source(); }

    void Start() override;
    static void Reflect(TypeBuilder<PlaySoundWhenPlayerInRange>& t);

  private:
    void CheckDistance();

    NearPlayerLoop loop_;
};

}  // namespace ms
