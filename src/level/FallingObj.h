#pragma once
// Something that hangs still until it is let go (a loose crate, an icicle, a chandelier)
// and comes back after a continue. Its body waits kinematic; Release() (callable by name,
// e.g. from a switch) or the hero passing under it (releaseWidth > 0: within releaseWidth
// sideways and lower than it) makes it dynamic, and it falls. On IOnRespawn it is put back
// where it was on its first frame, unturned and at rest, and waits to be let go again.
// IOnStopMovingOn holds it in the air (kinematic, at rest, remembering it was falling) and
// IOnStopMovingOff lets a held fall go on.
#include "core/IListener.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace ms {

class Rigidbody2D;

class FallingObj : public Component, public IListener {
    MS_COMPONENT(FallingObj, Component)
  public:
    Vec2 originalPos;
    Handle<Rigidbody2D> rb;
    bool isFalling = false;
    // Half the width of the strip under it where the hero lets it go; 0 leaves it to Release.
    float releaseWidth = 0;

    void Release();

    void Start() override;
    void Update() override;
    void IPlay() override {}
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override {}
    void IOnRespawn() override;
    void IOnStopMovingOn() override;
    void IOnStopMovingOff() override;
    static void Reflect(TypeBuilder<FallingObj>& t);

  private:
    bool released_ = false;
};

}  // namespace ms
