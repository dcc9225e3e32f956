/*
 * Advances along the waypoints each frame and hands the resulting step to the carrier. Progress
 * lives in the public waypoint fields, which the WaypointMotion helpers read and change through
 * this object. Since the carrier can refuse a step after progress has advanced, Update saves that
 * progress first and puts it back on refusal.
 */
#include "level/PlatformController.h"

#include "level/WaypointMotion.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(PlatformController)

void PlatformController::Reflect(TypeBuilder<PlatformController>& t) {
    t.Field("passengerMask", &PlatformController::passengerMask)
        .Field("localWaypoints", &PlatformController::localWaypoints)
        .Field("globalWaypoints", &PlatformController::globalWaypoints)
        .Field("speed", &PlatformController::speed)
        .Field("cyclic", &PlatformController::cyclic)
        .Field("waitTime", &PlatformController::waitTime)
        .Field("easeAmount", &PlatformController::easeAmount)
        .Field("fromWaypointIndex", &PlatformController::fromWaypointIndex)
        .Field("percentBetweenWaypoints", &PlatformController::percentBetweenWaypoints)
        .Field("nextMoveTime", &PlatformController::nextMoveTime);
}

void PlatformController::Start() {
    RaycastController::Start();
    // World points are fixed from the starting position, so later movement does not shift the
    // path.
    GlobalWaypointsFrom(localWaypoints, transform().position(), globalWaypoints);
}

void PlatformController::Update() {
    if (globalWaypoints.size() < 2) return;
    const WaypointSnapshot before = SaveWaypoints(*this);
    const WaypointAdvance advance =
        AdvanceWaypoints(*this, transform().position(), Time::time(), Time::deltaTime());
    // Without the restore, the path would run ahead of a blocked platform, which would then have
    // to catch up in one larger step.
    if (!MoveBy(advance.step)) RestoreWaypoints(*this, before, advance);
}

bool PlatformController::MoveBy(Vec2 step) {
    return carrier_.Carry(*this, step, passengerMask);
}

}  // namespace ms
