#pragma once
// A bridge plank that gives way under the hero. Stood on, it shakes (animation trigger
// "Shake", `soundBridge`) and `delayFalling` seconds later drops: its body turns dynamic
// and its box stops being solid. With `AfterTime` it is back `delayRespawn` seconds after
// that (at its starting place, unturned, solid, kinematic and still, animation trigger
// "reset"); with `PlayerDead` it stays down. The hero never wall-slides on it.
#include "core/INotAWall.h"
#include "core/IStandOnEvent.h"
#include "platform/audio/Audio.h"
#include "platform/math/Vec2.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace ms {

class Bridge : public Component, public IStandOnEvent, public INotAWall {
    MS_COMPONENT(Bridge, Component)
  public:
    enum class RespawnType : int32_t { PlayerDead = 0, AfterTime = 1 };

    RespawnType respawnType = RespawnType::AfterTime;
    float delayRespawn = 1;  // seconds after the fall
    float delayFalling = 0.5f;
    AudioClipRef soundBridge;
    bool isWorking = false;
    Vec2 startPosition;

    void StandOnEvent(GameObject& instigator) override;
    void Start() override;
    static void Reflect(TypeBuilder<Bridge>& t);

  private:
    Routine FallCo();
};

}  // namespace ms
