#pragma once
// A spiked block hanging over the way. It wakes when the hero stands on it, or walks
// beneath it (within `detectPlayerDistanceX` sideways and `detectPlayerDistanceY` below);
// then it shakes (animation trigger "shake") for `fallingDelay` seconds, falls at `speed`
// units per second carrying whatever rides it (PassengerCarrier.h), and breaks on the
// first ground or platform under it (`destroyFX`, `soundDestroy`) and is gone (hidden and
// not solid). With `AfterTime` it hangs back in its place `delayRespawn` seconds after it
// broke; both kinds are back when the player respawns. The stop-moving events pause it.
#include <cstdint>
#include <vector>

#include "core/IListener.h"
#include "level/PassengerCarrier.h"
#include "mechanics/RaycastController.h"
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/math/Vec2.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Layers.h"

namespace ms {

class StandFallingSpikedObject : public RaycastController, public IListener {
    MS_COMPONENT(StandFallingSpikedObject, RaycastController)
  public:
    enum class RespawnType : int32_t { PlayerDead = 0, AfterTime = 1 };

    RespawnType respawnType = RespawnType::PlayerDead;
    float delayRespawn = 1;
    LayerMask passengerMask;
    float speed = 1;
    PrefabRef destroyFX;
    bool isMoving = false;
    float fallingDelay = 1;
    float detectPlayerDistanceX = 3;
    float detectPlayerDistanceY = 5;
    AudioClipRef soundFalling;
    AudioClipRef soundDestroy;
    Vec2 startPosition;
    bool isWorked = false;
    bool isStop = false;
    std::vector<Vec2> globalWaypoints;
    bool cyclic = false;
    float waitTime = 0;
    float easeAmount = 0;
    int fromWaypointIndex = 0;
    float percentBetweenWaypoints = 0;
    float nextMoveTime = 0;

    void ResetObject();

    void Start() override;
    void Update() override;
    void IPlay() override {}
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override {}
    void IOnRespawn() override { ResetObject(); }
    void IOnStopMovingOn() override { isStop = true; }
    void IOnStopMovingOff() override { isStop = false; }
    static void Reflect(TypeBuilder<StandFallingSpikedObject>& t);

  private:
    Routine FallCo();
    bool PlayerWakesIt();
    void Break();
    void SetShown(bool shown);
    PassengerCarrier carrier_;
};

}  // namespace ms
