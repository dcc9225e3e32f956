#pragma once
// Switches far-away level pieces off: from IPlay on, every 0.3 s (the first check at
// once) while the game is Playing, each listed object within distanceActiveContainer of
// the player on both axes is activated and every other one deactivated. IGameOver stops
// the checks. An empty list is filled on the first frame with all descendants of this
// object (not the object itself).
#include <vector>

#include "core/IListener.h"
#include "platform/scene/Component.h"

namespace ms {

class SetActiveObjInRange : public Component, public IListener {
    MS_COMPONENT(SetActiveObjInRange, Component)
  public:
    static constexpr float kCheckInterval = 0.3f;  // seconds

    float distanceActiveContainer = 20;  // world units, on x and on y
    std::vector<Handle<GameObject>> listObj;

    void Start() override;
    void CheckRange();
    void IPlay() override;
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override;
    void IOnRespawn() override {}
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}
    static void Reflect(TypeBuilder<SetActiveObjInRange>& t);

  private:
    void AddDescendants(Transform& t);
};

}  // namespace ms
