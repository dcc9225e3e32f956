/*
 * Start launches StartCo, which waits out manual control and the delay, converts the local
 * waypoints to world points and only then sets isPlaying. That flag is the gate for LateUpdate,
 * which takes each frame's step from AdvanceWaypoints and reacts when a point is reached. Settings
 * therefore have to be in place before StartCo gets to read them.
 */
#include "level/SimplePathedMoving.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "level/LevelPlayer.h"
#include "level/WaypointMotion.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(SimplePathedMoving)

namespace {
constexpr float kManualCheck = 0.1f;  // seconds between looks for Play() under manual control
}

void SimplePathedMoving::Reflect(TypeBuilder<SimplePathedMoving>& t) {
    t.Field("use", &SimplePathedMoving::use)
        .Field("manualControl", &SimplePathedMoving::manualControl)
        .Field("delayOnStart", &SimplePathedMoving::delayOnStart)
        .Field("soundNextWaypoint", &SimplePathedMoving::soundNextWaypoint)
        .Field("playSoundWhenPlayerInRange", &SimplePathedMoving::playSoundWhenPlayerInRange)
        .Field("localWaypoints", &SimplePathedMoving::localWaypoints)
        .Field("globalWaypoints", &SimplePathedMoving::globalWaypoints)
        .Field("speed", &SimplePathedMoving::speed)
        .Field("cyclic", &SimplePathedMoving::cyclic)
        .Field("waitTime", &SimplePathedMoving::waitTime)
        .Field("easeAmount", &SimplePathedMoving::easeAmount)
        .Field("fromWaypointIndex", &SimplePathedMoving::fromWaypointIndex)
        .Field("percentBetweenWaypoints", &SimplePathedMoving::percentBetweenWaypoints)
        .Field("nextMoveTime", &SimplePathedMoving::nextMoveTime)
        .Field("loop", &SimplePathedMoving::loop)
        .Field("isPlaying", &SimplePathedMoving::isPlaying);
    t.Method("Play", &SimplePathedMoving::Play);
}

// Only stores the values. StartCo reads the delay and the waypoints once, so a call after that
// point changes neither the wait nor the path already converted.
void SimplePathedMoving::Init(float delay, float newSpeed, const std::vector<Vec2>& newLocalWaypoints,
                              bool newLoop) {
    delayOnStart = delay;
    speed = newSpeed;
    localWaypoints = newLocalWaypoints;
    loop = newLoop;
}

void SimplePathedMoving::Start() {
    if (!use) {
        scene().Destroy(this);
        return;
    }
    StartRoutine(StartCo());
}

// Play() just clears manualControl, so the start follows at the next look, up to about 0.1 s
// later, and delayOnStart counts from there. The position is read after both waits, so the path is
// laid out from where the object stands then.
Routine SimplePathedMoving::StartCo() {
    while (manualControl) co_await WaitForSeconds{kManualCheck};
    if (delayOnStart > 0) co_await WaitForSeconds{delayOnStart};
    // A path needs two points; with fewer, isPlaying stays false and the object keeps still, with
    // the component left in place.
    if (localWaypoints.size() < 2) co_return;
    GlobalWaypointsFrom(localWaypoints, transform().position(), globalWaypoints);
    isPlaying = true;
}

void SimplePathedMoving::LateUpdate() {
    if (!isPlaying) return;
    const WaypointAdvance advance =
        AdvanceWaypoints(*this, transform().position(), Time::time(), Time::deltaTime(), !cyclic && !loop);
    transform().Translate(advance.step);
    if (!advance.reachedPoint) return;
    // Comes before the finished branch, so the last point of a path sounds too.
    if (!soundNextWaypoint.empty())
        if (Player* p = LevelPlayer::Find(scene());
            p &&
            Vec2::Distance(p->transform().position(), transform().position()) <= playSoundWhenPlayerInRange)
            SoundManager::PlaySfx(soundNextWaypoint);
    if (advance.finished) {
        isPlaying = false;
        scene().Destroy(this);  // the object rests at its last point
    }
}

}  // namespace ms
