/*
 * Takes a block through waiting, shaking, falling and breaking, steered by a few flags. Update
 * polls for the player until isWorked is set; FallCo then counts the delay down and sets isMoving,
 * after which Update advances the block along a two-point path and probes for ground below it.
 * Break hides the block, and ResetObject rewinds flags, path and position, called either by a
 * timer or by the respawn event. isStop holds the countdown and the fall, but does not keep the
 * block from being woken.
 */
#include "level/StandFallingSpikedObject.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "core/GameplayNames.h"
#include "level/LevelPlayer.h"
#include "level/WaypointMotion.h"
#include "mechanics/Controller2D.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "player/Player.h"

MS_ENUM_NAMES(ms::StandFallingSpikedObject::RespawnType, "PlayerDead", "AfterTime")

namespace ms {

MS_REGISTER_COMPONENT(StandFallingSpikedObject)

namespace {
// A block starting at y = 20 gets a path that ends at y = -80.
constexpr float kFallLength = 100;  // units: the path straight down
constexpr float kGroundProbeRadius = 0.2f;
constexpr Vec2 kGroundProbeOffset{0, -1};
}  // namespace

void StandFallingSpikedObject::Reflect(TypeBuilder<StandFallingSpikedObject>& t) {
    t.Field("respawnType", &StandFallingSpikedObject::respawnType)
        .Field("delayRespawn", &StandFallingSpikedObject::delayRespawn)
        .Field("passengerMask", &StandFallingSpikedObject::passengerMask)
        .Field("speed", &StandFallingSpikedObject::speed)
        .Field("destroyFX", &StandFallingSpikedObject::destroyFX)
        .Field("isMoving", &StandFallingSpikedObject::isMoving)
        .Field("fallingDelay", &StandFallingSpikedObject::fallingDelay)
        .Field("detectPlayerDistanceX", &StandFallingSpikedObject::detectPlayerDistanceX)
        .Field("detectPlayerDistanceY", &StandFallingSpikedObject::detectPlayerDistanceY)
        .Field("soundFalling", &StandFallingSpikedObject::soundFalling)
        .Field("soundDestroy", &StandFallingSpikedObject::soundDestroy)
        .Field("isWorked", &StandFallingSpikedObject::isWorked)
        .Field("isStop", &StandFallingSpikedObject::isStop);
    // Break passes this same string to Invoke, so a rename has to change both places.
    t.Method("ResetObject", &StandFallingSpikedObject::ResetObject);
}

void StandFallingSpikedObject::Start() {
    RaycastController::Start();
    // Taken once, so that each reset returns the block here and rebuilds the same path.
    startPosition = transform().position();
    globalWaypoints = {startPosition, startPosition + Vec2{0, -kFallLength}};
}

// Two separate tests: the player's controller reports this very object as the closest hit below
// it, or the player is inside the box under the block. The limits are exclusive. With distances 3
// and 5 and the block at (10, 8), a player at (12, 4) wakes it, but one at (12, 3) does not, since
// 5 is not less than 5.
bool StandFallingSpikedObject::PlayerWakesIt() {
    Player* player = LevelPlayer::Find(scene());
    if (!player) return false;
    if (Controller2D* motor = player->controller.Get())
        if (motor->collisions.below && motor->collisions.ClosestHit.gameObject() == &gameObject())
            return true;
    const Vec2 p = player->transform().position();
    const Vec2 me = transform().position();
    return std::fabs(p.x - me.x) < detectPlayerDistanceX && p.y < me.y && me.y - p.y < detectPlayerDistanceY;
}

void StandFallingSpikedObject::Update() {
    if (!isWorked) {
        if (PlayerWakesIt()) {
            StartRoutine(FallCo());
        }
        return;
    }
    // Covers the shaking delay and also the time after Break, when isWorked is still true and
    // isMoving false, so the hidden block idles here until it is reset.
    if (!isMoving || isStop) return;
    UpdateRaycastOrigins();
    const WaypointAdvance advance =
        AdvanceWaypoints(*this, transform().position(), Time::time(), Time::deltaTime());
    carrier_.Carry(*this, advance.step, passengerMask);

    // The position is read again after Carry, not reused from the start of the frame. The circle
    // covers 0.8 to 1.2 units below it.
    const Vec2 probe = transform().position() + kGroundProbeOffset;
    // One query per layer, ground first, each giving at most one collider. If that collider
    // belongs to another of these blocks, the check ends for this frame, without looking at the
    // remaining layer.
    for (std::string_view layer : {GameplayNames::kGroundLayer, GameplayNames::kPlatformLayer}) {
        const LayerMask mask = Layers::GetMask({layer});
        Collider2D* hit = Physics2D::OverlapCircle(scene(), probe, kGroundProbeRadius, mask);
        if (!hit) continue;
        if (hit->gameObject().GetComponent<StandFallingSpikedObject>()) return;  // another block: fall on
        Break();
        return;
    }
}

void StandFallingSpikedObject::Break() {
    if (destroyFX) Instantiate(scene(), destroyFX, transform().position());
    SoundManager::PlaySfx(soundDestroy);
    StopAllRoutines();
    // isWorked stays true on purpose: a player passing the hidden block cannot wake it before
    // ResetObject has run.
    isMoving = false;
    // Hidden rather than turned off, so the respawn broadcast still reaches it.
    SetShown(false);
    // With PlayerDead nothing is scheduled here, and the block stays hidden until IOnRespawn calls
    // ResetObject.
    if (respawnType == RespawnType::AfterTime) Invoke("ResetObject", delayRespawn);
}

// Showing enables every collider and sprite found, without recalling whether one was off before
// the block was hidden.
void StandFallingSpikedObject::SetShown(bool shown) {
    for (auto* c : gameObject().GetComponentsInChildren<Collider2D>(true)) c->SetEnabled(shown);
    for (auto* r : gameObject().GetComponentsInChildren<SpriteRenderer>(true)) r->SetEnabled(shown);
}

Routine StandFallingSpikedObject::FallCo() {
    // Set before the first wait, so Update stops polling and does not start a second FallCo while
    // this one is paused or shaking.
    isWorked = true;
    while (isStop) co_await NextFrame{};
    if (Animator* a = GetComponent<Animator>()) a->SetTrigger("shake");
    float left = fallingDelay;
    while (left > 0) {
        // Paused frames do not use up the delay. With a delay of 1 s and frames of 0.25 s, four
        // unpaused frames finish it, however many paused ones lie between.
        if (!isStop) left -= Time::deltaTime();
        co_await NextFrame{};
    }
    isMoving = true;
    SoundManager::PlaySfx(soundFalling);
}

void StandFallingSpikedObject::ResetObject() {
    // Comes first so that an unfinished countdown cannot set isMoving after the block is back in
    // place.
    StopAllRoutines();
    transform().SetPosition(startPosition);
    isWorked = false;
    // The path progress is rewound together with the position, so the next fall starts from the
    // first waypoint.
    percentBetweenWaypoints = 0;
    fromWaypointIndex = 0;
    nextMoveTime = 0;
    isMoving = false;
    if (!globalWaypoints.empty()) globalWaypoints = {startPosition, startPosition + Vec2{0, -kFallLength}};
    SetShown(true);
    if (Animator* a = GetComponent<Animator>()) a->SetTrigger("reset");
}

}  // namespace ms
