#pragma once
// The plain moving platform: it follows its waypoints (given relative to where it starts)
// at `speed` units per second, pausing `waitTime` seconds at each, back and forth or round
// a closed loop (`cyclic`), and carries whatever of `passengerMask` rides it through the
// riders' own motors (PassengerCarrier.h). It moves in the per-frame step.
//
// With fewer than two waypoints it stands still, and other level pieces may move it with
// MoveBy (the pulley does): riders are carried the same way.
#include <vector>

#include "level/PassengerCarrier.h"
#include "mechanics/RaycastController.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Layers.h"

namespace ms {

class PlatformController : public RaycastController {
    MS_COMPONENT(PlatformController, RaycastController)
  public:
    LayerMask passengerMask;
    std::vector<Vec2> localWaypoints;
    std::vector<Vec2> globalWaypoints;  // world points, computed on the first frame
    float speed = 3;
    bool cyclic = false;
    float waitTime = 1;
    float easeAmount = 0;
    int fromWaypointIndex = 0;
    float percentBetweenWaypoints = 0;
    float nextMoveTime = 0;

    // Translates by `step`, carrying riders; false (and no move) when that would squeeze one.
    bool MoveBy(Vec2 step);
    const PassengerCarrier& carrier() const { return carrier_; }

    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<PlatformController>& t);

  private:
    PassengerCarrier carrier_;
};

}  // namespace ms
