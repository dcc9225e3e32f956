#pragma once
// The stone of the player's hiding skill, spawned at the player by the skill. On its
// first frame it takes the player out of the world (the player's whole object is
// deactivated: nothing can see, touch or hurt it) and shows `effect`; it counts `timer`
// seconds down, scaling timerBar to (remaining / timer, 1). When the count runs out, or
// the player ends the skill early (Done), the player comes back at the stone's position
// as it is then, `effect` shows again and the stone is destroyed.
#include "core/IHidingObject.h"
#include "platform/data/Prefab.h"
#include "platform/math/Vec2.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace ms {

class HidingStoneObj : public Component, public IHidingObject {
    MS_COMPONENT(HidingStoneObj, Component)
  public:
    float timer = 10;  // seconds
    PrefabRef effect;
    Vec2 spawnOffset{0, 0.7f};
    Handle<GameObject> timerBar;

    void BeginCountingDown(float newTimer) override;
    void Done() override;
    // Seconds left of the count.
    float remaining() const { return remaining_; }

    void Start() override;
    static void Reflect(TypeBuilder<HidingStoneObj>& t);

  private:
    Routine CountDown();
    void SpawnEffect();

    RoutineHandle counting_;
    float remaining_ = 0;
    bool done_ = false;
};

}  // namespace ms
