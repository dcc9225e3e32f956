#pragma once
// A looping sound audible only while its object moves near the player: every 0.1 s its
// volume is `volume` if the object moved since the previous check and the player is
// closer than playDistancePlayer in the plane, else 0 (so it falls silent at the first
// check after the object stops). It does not follow the effects switch.
#include "level/NearPlayerLoop.h"
#include "platform/scene/Component.h"

namespace ms {

class PlaySoundWhenObjMovingHelper : public Component {
    MS_COMPONENT(PlaySoundWhenObjMovingHelper, Component)
  public:
    static constexpr float kCheckInterval = 0.1f;  // seconds

    float volume = 0.6f;
    AudioClipRef movingSound;
    float playDistancePlayer = 6;  // world units

    AudioSource* source() const { return loop_.source(); }

    void Start() override;
    static void Reflect(TypeBuilder<PlaySoundWhenObjMovingHelper>& t);

  private:
    void CheckMoving();

    NearPlayerLoop loop_;
    Vec2 lastPos_{};
};

}  // namespace ms
