#pragma once
// The level's moving platform. It follows its waypoints (from `localWaypoints`, from the
// waypoint objects `objectLocalWaypoints`, or from the active children of `Paths`) and
// carries the riders of `passengerMask` through their motors (PassengerCarrier.h), in the
// step after all per-frame updates, so riders moved by their own input this frame are
// carried from where they ended up.
//
// It starts halted (`isStop`) and "Play" (scheduled `delayStart` seconds after its first
// frame, or sent by a pressure switch) sets it going unless a lever controls it
// (`isManualControl`). `moveWhenPlayer` holds it until a rider is found, then for good.
// A platform that does not loop (`isLoop` false) stops at its last point; it keeps an
// inactive copy of itself from its first frame, swapped in when the player respawns, so
// it is back at its start. A back-and-forth path plays `soundEndPoint` at both ends.
// With `followTarget` it copies that object's motion instead of following waypoints.
//
// A held step (halted, waiting for a rider, or blocked because it would squeeze a rider)
// leaves its path progress exactly as it was.
#include <vector>

#include "core/IListener.h"
#include "level/PassengerCarrier.h"
#include "mechanics/RaycastController.h"
#include "platform/audio/Audio.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Layers.h"

namespace ms {

class AudioSource;

class PlatformControllerNEW : public RaycastController, public IListener {
    MS_COMPONENT(PlatformControllerNEW, RaycastController)
  public:
    bool moveWhenPlayer = false;
    bool autoMove = true;
    bool isLoop = true;
    bool lookAtNextPoint = false;
    float lookAtOffset = 0;  // degrees
    float speedLook = 1;     // share of the turn made per frame, 0..1
    bool isReverseMoving = false;
    Vec2 firstPoint;
    Vec2 lastPoint;
    Handle<GameObject> followTarget;
    float delayStart = 0;
    LayerMask passengerMask;
    bool isStanding = false;
    Handle<GameObject> Paths;
    std::vector<Handle<GameObject>> objectLocalWaypoints;
    std::vector<Vec2> localWaypoints;
    std::vector<Vec2> globalWaypoints;
    float speed = 3;
    bool cyclic = false;
    float waitTime = 1;
    float easeAmount = 0;
    int fromWaypointIndex = 0;
    float percentBetweenWaypoints = 0;
    float nextMoveTime = 0;
    AudioClipRef soundEndPoint;
    Handle<AudioSource> ASource;
    bool isFinishedWays = false;
    bool allowMoving = false;
    bool isStop = true;
    bool isManualControl = false;
    Handle<GameObject> inactiveCopy;
    int toWaypointIndex = 0;
    bool lookTempStop = false;

    void Play();
    void AllowLookAgain() { lookTempStop = false; }
    const PassengerCarrier& carrier() const { return carrier_; }

    void Start() override;
    void LateUpdate() override;
    void IPlay() override {}
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override {}
    void IOnRespawn() override;
    void IOnStopMovingOn() override { isStop = true; }
    void IOnStopMovingOff() override { isStop = false; }
    static void Reflect(TypeBuilder<PlatformControllerNEW>& t);

  private:
    void LookAtNextPoint();
    PassengerCarrier carrier_;
};

}  // namespace ms
