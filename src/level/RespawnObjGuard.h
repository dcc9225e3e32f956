#pragma once
// Puts a level piece back in its first state when the player respawns after a continue.
// On its first frame it makes an inactive copy of its own object (same parent, place and
// name, every field as it is then); on IOnRespawn the copy is activated and this object
// destroyed. The copy carries its own guard, which makes the next copy when it first runs.
#include "core/IListener.h"
#include "platform/scene/Component.h"

namespace ms {

class RespawnObjGuard : public Component, public IListener {
    MS_COMPONENT(RespawnObjGuard, Component)
  public:
    Handle<GameObject> objCopy;  // the inactive copy

    // An inactive copy of `object` (same parent, place and name, every field as it is now)
    // whose components have not woken; other level pieces that start over on a respawn
    // make theirs with it.
    static GameObject* MakeInactiveCopy(GameObject& object);

    void Start() override;
    void IPlay() override {}
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override {}
    void IOnRespawn() override;
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}
    static void Reflect(TypeBuilder<RespawnObjGuard>& t);
};

}  // namespace ms
