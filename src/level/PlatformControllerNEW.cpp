/*
 * Drives a platform along waypoints or after a target, with halting, waiting for a rider, turning
 * to face its heading and resetting on respawn. Start resolves the path and schedules Play, which
 * lifts the halt. LateUpdate then works out a step, looks for riders, and either commits the step
 * or restores the saved progress. It uses the carrier's two parts directly instead of Carry,
 * because its own hold conditions must be tested between finding riders and moving them.
 */
#include "level/PlatformControllerNEW.h"

#include <cmath>

#include "level/RespawnObjGuard.h"
#include "level/WaypointMotion.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(PlatformControllerNEW)

namespace {
constexpr float kLookPauseAfterTurn = 0.1f;  // seconds the facing holds after a reversal
}

void PlatformControllerNEW::Reflect(TypeBuilder<PlatformControllerNEW>& t) {
    t.Field("moveWhenPlayer", &PlatformControllerNEW::moveWhenPlayer)
        .Field("autoMove", &PlatformControllerNEW::autoMove)
        .Field("isLoop", &PlatformControllerNEW::isLoop)
        .Field("lookAtNextPoint", &PlatformControllerNEW::lookAtNextPoint)
        .Field("lookAtOffset", &PlatformControllerNEW::lookAtOffset)
        .Field("speedLook", &PlatformControllerNEW::speedLook)
        .Field("isReverseMoving", &PlatformControllerNEW::isReverseMoving)
        .Field("firstPoint", &PlatformControllerNEW::firstPoint)
        .Field("lastPoint", &PlatformControllerNEW::lastPoint)
        .Field("followTarget", &PlatformControllerNEW::followTarget)
        .Field("delayStart", &PlatformControllerNEW::delayStart)
        .Field("passengerMask", &PlatformControllerNEW::passengerMask)
        .Field("isStanding", &PlatformControllerNEW::isStanding)
        .Field("Paths", &PlatformControllerNEW::Paths)
        .Field("objectLocalWaypoints", &PlatformControllerNEW::objectLocalWaypoints)
        .Field("localWaypoints", &PlatformControllerNEW::localWaypoints)
        .Field("speed", &PlatformControllerNEW::speed)
        .Field("cyclic", &PlatformControllerNEW::cyclic)
        .Field("waitTime", &PlatformControllerNEW::waitTime)
        .Field("easeAmount", &PlatformControllerNEW::easeAmount)
        .Field("fromWaypointIndex", &PlatformControllerNEW::fromWaypointIndex)
        .Field("percentBetweenWaypoints", &PlatformControllerNEW::percentBetweenWaypoints)
        .Field("nextMoveTime", &PlatformControllerNEW::nextMoveTime)
        .Field("soundEndPoint", &PlatformControllerNEW::soundEndPoint)
        .Field("ASource", &PlatformControllerNEW::ASource)
        .Field("isFinishedWays", &PlatformControllerNEW::isFinishedWays)
        .Field("allowMoving", &PlatformControllerNEW::allowMoving)
        .Field("isStop", &PlatformControllerNEW::isStop)
        .Field("isManualControl", &PlatformControllerNEW::isManualControl);
    // Play and AllowLookAgain are also named as strings in the Invoke calls below, so a rename has
    // to cover both places.
    t.Method("Play", &PlatformControllerNEW::Play)
        .Method("AllowLookAgain", &PlatformControllerNEW::AllowLookAgain)
        .Method("IOnRespawn", &PlatformControllerNEW::IOnRespawn)
        .Method("IOnStopMovingOn", &PlatformControllerNEW::IOnStopMovingOn)
        .Method("IOnStopMovingOff", &PlatformControllerNEW::IOnStopMovingOff);
}

void PlatformControllerNEW::Start() {
    RaycastController::Start();
    // Taken before the path is filled in and before any movement, so the copy stands at the
    // starting point. Looping platforms need none, as IOnRespawn leaves them alone.
    if (!isLoop) inactiveCopy = RespawnObjGuard::MakeInactiveCopy(gameObject());
    allowMoving = autoMove;
    // Paths, when set, replaces the listed point objects; inactive children are left out of the
    // route.
    if (GameObject* paths = Paths.Get()) {
        objectLocalWaypoints.clear();
        for (Transform* child : paths->transform().children())
            if (child->gameObject().activeSelf()) objectLocalWaypoints.push_back(&child->gameObject());
    }
    // With fewer than two point objects, the localWaypoints already set stay in use. The points'
    // local positions are read as offsets from the platform's start.
    if (objectLocalWaypoints.size() >= 2) {
        localWaypoints.clear();
        for (const auto& point : objectLocalWaypoints)
            if (GameObject* p = point.Get()) localWaypoints.push_back(p->transform().localPosition());
    }
    GlobalWaypointsFrom(localWaypoints, transform().position(), globalWaypoints);
    if (!globalWaypoints.empty()) {
        firstPoint = globalWaypoints.front();
        lastPoint = globalWaypoints.back();
    }
    Invoke("Play", delayStart);
}

void PlatformControllerNEW::Play() {
    // A lever-controlled platform ignores the scheduled call too and keeps its current isStop.
    if (isManualControl) return;
    isStop = false;
    // The wait counts from this call: delayStart 2 and waitTime 1 put nextMoveTime about 3 s after
    // Start.
    nextMoveTime = Time::time() + waitTime;
}

void PlatformControllerNEW::LateUpdate() {
    if (!allowMoving) return;
    isStanding = false;
    UpdateRaycastOrigins();
    const Vec2 position = transform().position();
    // Must precede AdvanceWaypoints, which changes the progress fields before it is known whether
    // the platform may move.
    const WaypointSnapshot before = SaveWaypoints(*this);
    WaypointAdvance advance;
    if (GameObject* target = followTarget.Get())
        advance.step = target->transform().position() - position;
    else
        advance = AdvanceWaypoints(*this, position, Time::time(), Time::deltaTime(), !isLoop);
    if (!globalWaypoints.empty())
        toWaypointIndex = (fromWaypointIndex + 1) % static_cast<int>(globalWaypoints.size());

    // The search runs even while the platform is halted, because the planned step is what reveals
    // a waiting rider. A zero step casts no rays, so during a pause isStanding stays false and
    // moveWhenPlayer is kept.
    if (carrier_.CalculatePassengerMovement(*this, advance.step, passengerMask) > 0) {
        isStanding = true;
        moveWhenPlayer = false;  // once ridden, it never waits for a rider again
    }
    bool moved = false;
    // MovePassengers(true) has to come last in this condition: it really moves riders, and the
    // short circuit keeps a held platform from pushing anyone.
    if ((!moveWhenPlayer || isStanding) && !isStop && carrier_.MovePassengers(true)) {
        transform().Translate(advance.step);
        carrier_.MovePassengers(false);
        moved = true;
    }
    if (!moved) {
        RestoreWaypoints(*this, before, advance);
    } else if (advance.finished) {
        isFinishedWays = true;
        SetEnabled(false);  // it rests at its last point until the respawn copy replaces it
    } else if (advance.reversed) {
        if (AudioSource* source = ASource.Get(); source && !soundEndPoint.empty())
            source->PlayOneShot(soundEndPoint, 1);
        // The facing is held from the reversal until AllowLookAgain runs, while isReverseMoving
        // already has its new value for the next turn.
        lookTempStop = true;
        isReverseMoving = !isReverseMoving;
        Invoke("AllowLookAgain", kLookPauseAfterTurn);
    }
    if (lookAtNextPoint && !lookTempStop) LookAtNextPoint();
}

void PlatformControllerNEW::LookAtNextPoint() {
    const int n = static_cast<int>(globalWaypoints.size());
    if (n < 2) return;
    // Adding n before the second remainder keeps a negative index in range: with n = 3, -1 becomes
    // 2.
    const Vec2 from = globalWaypoints[((fromWaypointIndex % n) + n) % n];
    const Vec2 to = globalWaypoints[toWaypointIndex % n];
    // Coinciding points give no heading, so the current rotation stays.
    if (from == to) return;
    const Vec2 d = to - from;
    // Travelling the path backwards the points are reversed, so half a turn keeps the
    // facing. The turn is taken the short way round, so a slow turn (speedLook below 1)
    // settles on the heading instead of spinning.
    const float target =
        std::atan2(d.y, d.x) * Mathf::Rad2Deg + (isReverseMoving ? 180.f : 0.f) + lookAtOffset;
    const float current = transform().rotation();
    // The remainder lies between -360 and 360, so one correction is enough. From 350 to 10 it is
    // -340, which becomes 20; with speedLook 0.5 this frame turns by 10.
    float delta = std::fmod(target - current, 360.f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    transform().SetRotation(current + delta * Mathf::Clamp01(speedLook));
}

void PlatformControllerNEW::IOnRespawn() {
    if (isLoop) return;
    if (GameObject* copy = inactiveCopy.Get()) {
        // The handle is cleared first, so a repeated respawn call cannot activate the same copy
        // again. This object is destroyed even when there is no copy.
        inactiveCopy.Reset();
        copy->SetActive(true);
    }
    scene().Destroy(&gameObject());
}

}  // namespace ms
